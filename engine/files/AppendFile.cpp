/*
 * Appends bytes to a file through a POSIX descriptor owned by one object at a time. A failed open,
 * a refused file, Close or a move leaves fd_ at -1, and Write then returns false; error_ keeps the
 * text of a failure.
 */
#include "engine/files/AppendFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "engine/files/detail/FileChecks.h"

namespace engine {

using files_detail::RegularAndBlocking;
using files_detail::SystemText;

AppendFile::AppendFile(const std::filesystem::path& path) : path_(path.string()) {
    std::error_code ec;
    // The result in ec is not read: if a needed directory is missing, the open below fails and
    // supplies the reason.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // No link is followed at the path, and a pipe there fails at once (no reader) or is refused
    // below instead of blocking the open.
    fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                 0644);
    if (fd_ < 0) {
        error_ = path_ + ": " + (errno == ELOOP ? "a symbolic link" : SystemText(errno));
        return;
    }
    struct stat info {};
    std::string why;
    if (!RegularAndBlocking(fd_, info, why)) {
        error_ = path_ + ": " + why;
        Close();
    }
}

AppendFile::~AppendFile() {
    Close();
}

AppendFile::AppendFile(AppendFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      path_(std::move(other.path_)),
      error_(std::move(other.error_)) {}

AppendFile& AppendFile::operator=(AppendFile&& other) noexcept {
    if (this != &other) {
        // The descriptor held so far is closed first, or overwriting fd_ would leak it.
        Close();
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
        error_ = std::move(other.error_);
    }
    return *this;
}

void AppendFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool AppendFile::Write(std::string_view bytes) {
    if (fd_ < 0) return false;
    // A write may take only part: if 4 of 10 bytes go out, the loop continues with the other 6.
    // After an error, bytes already written stay in the file.
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            // Interrupted before anything was written, so trying again repeats no bytes.
            if (errno == EINTR) continue;
            error_ = path_ + ": cannot write: " + SystemText(errno);
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace engine
