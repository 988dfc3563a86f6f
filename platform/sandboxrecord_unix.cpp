// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "sandboxrecord_unix.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qt_ravlin_kernel {

namespace {

// Far more than the few lines flatpak writes.
constexpr off_t maximumRecordSize = 64 * 1024;

// The id becomes one component of the path that candidatePlace() builds below the runtime
// directory, so a slash must not get through. "org.demo.App" passes; "a/b", ".app" and "a..b" do
// not.
bool plainApplicationId(const std::string &id)
{
    if (id.empty() || id.size() > 255 || id.front() == '.')
        return false;
    for (const char c : id) {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.'
            || c == '-' || c == '_';
        if (!kept)
            return false;
    }
    return id.find("..") == std::string::npos;
}

std::string readRecord()
{
    // Only whoever can write the root directory can have made the record.
    struct stat root;
    // A root that group or others can write (mode bits 022) yields no record, which callers see as
    // being outside Flatpak.
    if (::lstat("/", &root) != 0 || !S_ISDIR(root.st_mode) || (root.st_mode & 022) != 0)
        return std::string();
    // O_NONBLOCK keeps the open from hanging on a FIFO, since the file type is only checked
    // afterwards on the descriptor.
    const int fd = ::open("/.flatpak-info", O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return std::string();
    struct stat info;
    std::string text;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 022) == 0
        && info.st_size <= maximumRecordSize) {
        text.resize(std::size_t(info.st_size));
        const ssize_t got = ::pread(fd, &text[0], text.size(), 0);
        // A read may give less than fstat announced, or fail with -1; the text keeps only the
        // bytes that came.
        text.resize(got > 0 ? std::size_t(got) : 0);
    }
    ::close(fd);
    return text;
}

std::string trimmed(const std::string &text)
{
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    // The second search cannot fail once a first character was found. For "  name " first is 2 and
    // the last is 5, so 4 characters are kept.
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

} // namespace

std::string flatpakApplicationId()
{
    const std::string record = readRecord();
    bool inApplication = false;
    std::size_t start = 0;
    while (start < record.size()) {
        std::size_t end = record.find('\n', start);
        if (end == std::string::npos)
            end = record.size();
        const std::string line = trimmed(record.substr(start, end - start));
        start = end + 1;
        if (!line.empty() && line.front() == '[') {
            // Each group header sets the flag anew, so a "name" key in another group is not taken
            // for the id.
            inApplication = line == "[Application]";
            continue;
        }
        const std::size_t equals = line.find('=');
        if (inApplication && equals != std::string::npos && trimmed(line.substr(0, equals)) == "name") {
            const std::string id = trimmed(line.substr(equals + 1));
            // The first "name" in the group decides: an unfit id ends the search with an empty
            // result.
            return plainApplicationId(id) ? id : std::string();
        }
    }
    return std::string();
}

std::string snapInstanceName()
{
    const char *value = std::getenv("SNAP_INSTANCE_NAME");
    if (!value)
        return std::string();
    const std::string name = value;
    // Without a '_' key is npos, so the loop allows '-' at every position and no '_' at all. In
    // "foo_bar1" key is 3: a '-' or a second '_' after it fails.
    const std::size_t key = name.find('_');
    if (name.empty() || name.size() > 64 || key == 0 || name.front() == '-')
        return std::string();
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool kept
            = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || (c == '-' && i < key) || (c == '_' && i == key);
        if (!kept)
            return std::string();
    }
    // Refuses a name that ends in its '_', such as "foo_", where key is 3 and the size 4.
    return key == name.size() - 1 ? std::string() : name;
}

} // namespace qt_ravlin_kernel
