// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_PLATFORM_PRIVATEDIRECTORYPLACES_UNIX_H
#define QT_RAVLIN_PLATFORM_PRIVATEDIRECTORYPLACES_UNIX_H

#include <string>
#include <sys/stat.h>

namespace qt_ravlin_kernel {

// Where the private directory (privatedirectory_unix.h) may be: the
// candidates in the order they are tried, each a parent directory opened
// and checked on its descriptor, and the directory's name in it.

// Where the directory is to be: an open parent and the name in it.
struct Place
{
    int parent = -1;
    std::string parentPath;
    std::string name;
};

// The candidates, in the order they are tried. What picks one is the user id
// and the sandbox's own record; the Snap's name, from the environment, only
// where the runtime directory cannot be written (see snapInstanceName()):
// 1. "/run/user/<uid>/app/<app-id>/qt-ravlin" inside a Flatpak application,
//    whose every instance shares that parent (the user's, closed to others);
// 2. "/run/user/<uid>/qt-ravlin";
// 3. "/run/user/<uid>/snap.<instance>/qt-ravlin" inside a Snap;
// 4. "<home>/.qt-ravlin-<host>".
enum class Candidate { FlatpakApplication, Runtime, Snap, Home };
constexpr Candidate candidates[]
    = { Candidate::FlatpakApplication, Candidate::Runtime, Candidate::Snap, Candidate::Home };

// Why the runtime directory and the home did not do, put into words only
// when nothing did: strerror reads the system's message catalogues.
struct ParentProblems
{
    // -1 while the runtime directory was not found unfit, 0 when it was
    // unfit, else the error of its open.
    int runtimeError = -1;
    std::string home;
};

// The open parent of a candidate and the directory's name in it; parent -1
// when the candidate does not apply or its parent is missing or unfit.
Place candidatePlace(Candidate candidate, ParentProblems *problems);

// Why no candidate had a parent fit to hold the directory, in one sentence.
std::string parentProblem(const ParentProblems &problems);

// The place of a directory given by its path, for tests; parent -1 with
// errno set when the parent cannot be opened.
Place testingPlace(const std::string &path);

// A directory owned by the effective user with no access for group and
// others.
bool ownedAndClosed(const struct stat &info);

std::string errorText(int cause);

} // namespace qt_ravlin_kernel

#endif
