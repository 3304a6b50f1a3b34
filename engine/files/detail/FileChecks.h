#pragma once

#include <sys/stat.h>

#include <string>

namespace engine::files_detail {

/// What the file of `mode` is, for an error: "a named pipe", "a device", "a folder", ...
std::string KindOf(mode_t mode);
/// The system's text for `error` (an errno value).
std::string SystemText(int error);
/// Clears O_NONBLOCK on `fd` (opened with it so that a pipe could not block the open) and
/// checks that it is a regular file; sets `why` and returns false when it is not.
bool RegularAndBlocking(int fd, struct stat& info, std::string& why);

}  // namespace engine::files_detail
