/*
 * Checks an already open descriptor and words the reasons for refusing it.
 */
#include "engine/files/detail/FileChecks.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>

namespace engine::files_detail {

// A regular file would also get the last text, so ask only about modes that failed S_ISREG.
std::string KindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISLNK(mode)) return "a symbolic link";
    return "not a regular file";
}

// Copied into a string because a later strerror call may overwrite its buffer.
std::string SystemText(int error) {
    return std::strerror(error);
}

// On success `info` stays filled for the caller, which takes the file size from it.
bool RegularAndBlocking(int fd, struct stat& info, std::string& why) {
    if (fstat(fd, &info) != 0) {
        why = SystemText(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        why = "not a regular file (" + KindOf(info.st_mode) + ")";
        return false;
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return true;
}

}  // namespace engine::files_detail
