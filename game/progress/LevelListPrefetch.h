#pragma once

#include <exception>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <string_view>

#include "game/levels/LevelFile.h"

namespace tumblix {

/// Reads and checks the level file on a thread of its own from the start of a run, while the
/// engine opens the store, the services and the first scenes, so that the first frame of the
/// board does not wait for the whole file. LevelManager takes the result in place of its own
/// reading; its log lines and errors are then exactly those of that reading, given on the main
/// thread when it is taken. Lives as a service of the engine; a prefetch never taken is
/// waited for when the engine ends.
class LevelListPrefetch {
  public:
    /// What the reading of the file gave: the playable levels and the skipped levels' lines,
    /// or the error the reading threw.
    struct Result {
        LevelFile::PlayableLevels read;
        std::exception_ptr error;
    };

    /// Starts reading the resource `path` (e.g. "Json/Levels") of the current engine's resources
    /// when it names a file there; otherwise nothing is started, and the reading at the level
    /// manager's start reports the missing file as before.
    static void Start(std::string_view path);

    /// The result of the prefetch of `path` on the current engine, waiting for it; nullopt
    /// when none was started for that path or the file could not be read on the thread (the
    /// caller then reads it itself). A result is taken once.
    static std::optional<Result> Take(std::string_view path);

    LevelListPrefetch(std::string path, std::filesystem::path file);
    ~LevelListPrefetch();
    LevelListPrefetch(const LevelListPrefetch&) = delete;
    LevelListPrefetch& operator=(const LevelListPrefetch&) = delete;

  private:
    std::string path_;
    std::future<std::optional<Result>> result_;
};

}  // namespace tumblix
