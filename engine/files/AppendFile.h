#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// A file the game appends to (event logs, the log file). It is opened without following a
/// link at its path and only when it is a regular file, so a link or a pipe planted there
/// cannot send the lines elsewhere or block the game. Move-only; closes the file when it ends.
class AppendFile {
  public:
    AppendFile() = default;
    /// Opens (creating it and its folders) the file at `path` for appending; on failure the
    /// object is closed and error() says why ("<path>: <why>").
    explicit AppendFile(const std::filesystem::path& path);
    ~AppendFile();
    AppendFile(AppendFile&& other) noexcept;
    AppendFile& operator=(AppendFile&& other) noexcept;
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    /// True while the file is open.
    bool is_open() const { return fd_ >= 0; }
    /// Appends `bytes` whole; returns false and sets error() when the write fails (disk full).
    bool Write(std::string_view bytes);
    /// Why the last open or write failed; empty when none did.
    const std::string& error() const { return error_; }

  private:
    void Close();

    int fd_ = -1;
    std::string path_;
    std::string error_;
};

}  // namespace engine
