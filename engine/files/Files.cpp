/*
 * Reads a file whole into memory, and replaces a file whole through a temporary neighbour. Reading
 * opens first and then checks the open descriptor rather than the path, so what was checked is
 * what gets read. Replacing writes, syncs, closes and renames in that order, and the target keeps
 * its old content until the rename. Failures come back as text that starts with the path.
 */
#include "engine/files/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <system_error>

#include "engine/files/detail/FileChecks.h"

namespace engine {

namespace fs = std::filesystem;
using files_detail::RegularAndBlocking;
using files_detail::SystemText;

namespace {

// Closes a descriptor when the scope ends.
struct Descriptor {
    // -1 means no file is owned, so a failed open needs no cleanup.
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    // Gives up ownership: the caller must close the returned number, and the destructor will not
    // close it again.
    int Release() {
        const int kept = fd;
        fd = -1;
        return kept;
    }
};

// write may take fewer bytes than offered: of 10 bytes it may take 4, and the loop then offers the
// other 6. Empty input succeeds without a call, and `error` is set only on failure.
bool WriteAll(int fd, std::string_view bytes, int& error) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A name beside `path` no other writer of this process or another one picks: the process id,
// a counter and the clock.
fs::path TemporaryName(const fs::path& path) {
    static std::atomic<unsigned> counter{0};
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    fs::path name = path;
    // += extends the last name without a separator, so a.txt becomes something like
    // a.txt.tmp-412-0-77. Staying in the same folder matters because rename cannot cross file
    // systems.
    name += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
            std::to_string(static_cast<unsigned long long>(ticks) % 1000000007ULL);
    return name;
}

}  // namespace

FileText Files::Read(const fs::path& path, std::size_t limit) {
    FileText out;
    const std::string where = path.string() + ": ";
    // O_NONBLOCK: opening a named pipe for reading would otherwise wait for a writer.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0) {
        const int error = errno;
        // ENOTDIR means that a parent in the path is not a folder, so no file can be there. Other
        // errors, such as a denied permission, are Refused.
        out.status = error == ENOENT || error == ENOTDIR ? FileText::Status::Missing
                                                         : FileText::Status::Refused;
        out.error = where + SystemText(error);
        return out;
    }
    // Set ahead so that every early return below carries it; only the end turns it into Read.
    out.status = FileText::Status::Refused;
    struct stat info {};
    std::string why;
    if (!RegularAndBlocking(file.fd, info, why)) {
        out.error = where + why;
        return out;
    }
    const auto tooLarge = [&] {
        out.error = where + "larger than the limit of " + std::to_string(limit) + " bytes";
        return out;
    };
    if (static_cast<std::uintmax_t>(info.st_size) > limit) return tooLarge();
    std::string text(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t have = 0;
    // Read up to one byte past the limit: a file that grew since fstat is refused too.
    while (true) {
        // A full buffer does not prove the end of the file, only a read of 0 does. A 100-byte file
        // fills its 100 bytes, the buffer grows to 4096, the next read gives 0 and the text is cut
        // back to 100.
        if (have == text.size()) {
            if (text.size() > limit) return tooLarge();
            text.resize(std::min(limit + 1, std::max<std::size_t>(text.size() * 2, 4096)));
        }
        const ssize_t n = ::read(file.fd, text.data() + have, text.size() - have);
        if (n < 0) {
            if (errno == EINTR) continue;
            out.error = where + SystemText(errno);
            return out;
        }
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    if (have > limit) return tooLarge();
    text.resize(have);
    out.status = FileText::Status::Read;
    out.text = std::move(text);
    return out;
}

bool Files::Replace(const fs::path& path, std::string_view bytes, std::string& error) {
    const std::string where = path.string() + ": ";
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    fs::path temporary;
    Descriptor file;
    // O_EXCL with O_NOFOLLOW: the new file is always a fresh one of ours, never a link's target.
    for (int attempt = 0; attempt < 8 && file.fd < 0; ++attempt) {
        temporary = TemporaryName(path);
        file.fd =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        // Only a name already taken is worth another try, as the counter gives a new one each
        // time.
        if (file.fd < 0 && errno != EEXIST) break;
    }
    if (file.fd < 0) {
        error = where + "cannot create a new file beside it: " + SystemText(errno);
        return false;
    }
    int failure = 0;
    const char* step = nullptr;
    // Each step runs only if the one before it succeeded. The sync comes before the rename so that
    // `path` does not come to name data still unwritten, and close is checked because it can
    // report a late write error.
    if (!WriteAll(file.fd, bytes, failure)) {
        step = "cannot write";
    } else if (::fsync(file.fd) != 0) {
        failure = errno;
        step = "cannot write";
    } else if (::close(file.Release()) != 0) {
        failure = errno;
        step = "cannot write";
    } else if (::rename(temporary.c_str(), path.c_str()) != 0) {
        failure = errno;
        step = "cannot replace it";
    }
    if (step) {
        // Still open only when the write or the sync failed; Release has already set it to -1
        // otherwise.
        if (file.fd >= 0) ::close(file.Release());
        ::unlink(temporary.c_str());
        error = where + step + ": " + SystemText(failure);
        return false;
    }
    return true;
}

}  // namespace engine
