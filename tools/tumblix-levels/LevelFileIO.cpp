/*
 * Loads and saves level files as whole strings. Reading passes the raw bytes on to the parser,
 * while writing completes a temporary file before it takes the target's name.
 */
#include "tools/tumblix-levels/LevelFileIO.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "game/levels/LevelFile.h"

namespace tumblix::levels {

std::string LevelFileIO::ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw LevelFileError("Level file \"" + path + "\" cannot be read: " + std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets only the fail bit of `text`, not `in`, so it passes here and yields an
    // empty string.
    if (in.bad())
        throw LevelFileError("Level file \"" + path + "\" cannot be read: " + std::strerror(errno));
    return text.str();
}

std::vector<LevelInfo> LevelFileIO::Read(const std::string& path) {
    return LevelFile::Parse(ReadText(path), path);
}

void LevelFileIO::WriteText(const std::string& path, const std::string& text) {
    // Same directory as the target, so the rename stays within one file system.
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            throw std::runtime_error("cannot write \"" + temporary + "\": " + std::strerror(errno));
        out << text;
        // Forces buffered bytes out now, so that a full disk fails the check below, before the
        // rename.
        out.flush();
        if (!out)
            throw std::runtime_error("cannot write \"" + temporary + "\": " + std::strerror(errno));
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error)
        throw std::runtime_error("cannot rename \"" + temporary + "\" to \"" + path +
                                 "\": " + error.message());
}

}  // namespace tumblix::levels
