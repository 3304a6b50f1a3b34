/*
 * Appends lines to one file and shifts it to numbered names when it is full. The constructor
 * rotates an already full file and opens the path; afterwards AppendLine measures each line
 * against size_, a running count Open takes from disk. Rotate leaves nothing open, so Open has to
 * follow it.
 */
#include "engine/core/RotatingFile.h"

#include <string>
#include <system_error>
#include <utility>

namespace engine {

namespace {

std::filesystem::path Numbered(const std::filesystem::path& path, int n) {
    return std::filesystem::path(path.string() + "." + std::to_string(n));
}

}  // namespace

RotatingFile::RotatingFile(std::filesystem::path path, RotatingFileSettings settings)
    : path_(std::move(path)), settings_(settings) {
    std::error_code ec;
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
    const std::uintmax_t existing = std::filesystem::file_size(path_, ec);
    if (!ec && existing >= settings_.maxBytes) Rotate();
    Open();
}

void RotatingFile::Open() {
    out_ = AppendFile(path_);
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path_, ec);
    size_ = ec ? 0 : size;
}

void RotatingFile::Rotate() {
    out_ = AppendFile();
    std::error_code ec;
    if (settings_.keptFiles <= 0) {
        std::filesystem::remove(path_, ec);
        return;
    }
    std::filesystem::remove(Numbered(path_, settings_.keptFiles), ec);
    // Runs from the highest number down so each rename lands on a name just vacated. With
    // keptFiles 2, `.2` is removed, `.1` becomes `.2`, then the file becomes `.1`.
    for (int n = settings_.keptFiles - 1; n >= 1; --n)
        std::filesystem::rename(Numbered(path_, n), Numbered(path_, n + 1), ec);
    std::filesystem::rename(path_, Numbered(path_, 1), ec);
}

bool RotatingFile::AppendLine(std::string_view line) {
    const std::uintmax_t bytes = line.size() + 1;
    // An empty file is never rotated, so an overlong line is written whole. With maxBytes 100 and
    // size_ 95, four characters plus the break still fit; five rotate.
    if (size_ > 0 && size_ + bytes > settings_.maxBytes) {
        Rotate();
        Open();
    }
    if (!out_.is_open()) return false;
    std::string text;
    text.reserve(bytes);
    text.append(line);
    text.push_back('\n');
    if (!out_.Write(text)) return false;
    size_ += bytes;
    return true;
}

}  // namespace engine
