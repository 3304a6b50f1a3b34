#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/files/AppendFile.h"

namespace engine {

/// How large an appended file may grow.
struct RotatingFileSettings {
    /// Bytes the file may hold before it is rotated; default 1 MiB.
    std::uintmax_t maxBytes = std::uintmax_t{1} << 20;
    /// Earlier files kept beside it, `<path>.1` the newest to `<path>.N` the oldest; default 2.
    int keptFiles = 2;
};

/// A file that lines are appended to, kept to a bounded total size: when a line would take the
/// file past `maxBytes`, the file becomes `<path>.1` (the earlier `.1` becomes `.2`, and so on;
/// the oldest is removed) and a fresh file starts. The newest lines are always kept; the files
/// together hold at most (keptFiles + 1) x maxBytes (plus one line longer than that, which is
/// written whole). A file already too large when it is opened (from a build that never
/// rotated) is rotated first. Each file is opened as an engine::AppendFile: never through a link,
/// only when it is a regular file. Not thread-safe.
class RotatingFile {
  public:
    /// Opens `path` for appending (its folders are created); check ok().
    explicit RotatingFile(std::filesystem::path path, RotatingFileSettings settings = {});

    /// True while the file is open for writing.
    bool ok() const { return out_.is_open(); }
    /// Appends `line` and a line break and flushes them, rotating first when the line would not
    /// fit; false when the write failed.
    bool AppendLine(std::string_view line);
    /// The file lines are appended to.
    const std::filesystem::path& path() const { return path_; }
    /// Why the last open or write failed ("<path>: <why>"); empty when none did.
    const std::string& error() const { return out_.error(); }

  private:
    void Open();
    void Rotate();

    std::filesystem::path path_;
    RotatingFileSettings settings_;
    AppendFile out_;
    std::uintmax_t size_ = 0;
};

}  // namespace engine
