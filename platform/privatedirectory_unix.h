#ifndef QT_RAVLIN_PLATFORM_PRIVATEDIRECTORY_UNIX_H
#define QT_RAVLIN_PLATFORM_PRIVATEDIRECTORY_UNIX_H

namespace qt_ravlin_kernel {

// A descriptor of the per-user directory that holds the named mutexes, or -1
// (errno set) when no safe directory is available. The directory is
// "$XDG_RUNTIME_DIR/qt-ravlin" when the runtime directory is a directory of
// this user closed to others, "/tmp/qt-ravlin-<uid>" otherwise; it must be a
// real directory (not a symlink) owned by the effective user with no access for
// group or others. The descriptor stays open for the life of the process.
int privateDirectory();

} // namespace qt_ravlin_kernel

#endif
