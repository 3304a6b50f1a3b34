#pragma once

#include <string>
#include <vector>

#include "game/rules/LevelInfo.h"

namespace tumblix::levels {

/// The level file on disk, for the tool (the game reads it through the engine's resources).
class LevelFileIO {
  public:
    /// Reads and parses the file at `path`. Throws LevelFileError naming the file when it
    /// cannot be read or is not a JSON array of level objects.
    static std::vector<LevelInfo> Read(const std::string& path);
    /// The raw bytes of the file at `path`; throws LevelFileError naming it when unreadable.
    static std::string ReadText(const std::string& path);
    /// Writes `text` to `path` through a temporary file renamed into place, so a failed run
    /// never leaves half a file. Throws std::runtime_error naming the path on failure.
    static void WriteText(const std::string& path, const std::string& text);
};

}  // namespace tumblix::levels
