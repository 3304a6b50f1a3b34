#pragma once

#include <chrono>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "game/levels/LevelFile.h"

namespace tumblix {

/// Reads and checks the level file on a thread of its own from the start of a run, while the
/// engine opens the store, the services and the first scenes, so that the first frame of the
/// board does not wait for the whole file. LevelManager takes the result in place of its own
/// reading; its log lines and errors are then exactly those of that reading, given on the main
/// thread when it is taken. A large file's first levels are ready first (TakeEarly), so that
/// the first board does not wait for the rest, which the level manager takes when it is in
/// (TakeRest). Lives as a service of the engine; a prefetch never taken is waited for when the
/// engine ends.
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

    /// The first levels of a large file, read and checked as soon as its first
    /// kEarlyBytes are in, so that the first board waits for them only.
    struct Early {
        /// The early levels and their lines, or (complete) the whole file's result.
        Result result;
        /// True when `result` is the whole file's (a small file, or a start not in the plain
        /// form); false when the rest follows (TakeRest).
        bool complete = false;
    };
    /// Bytes of a file's start read and checked first.
    static constexpr std::size_t kEarlyBytes = 64 * 1024;
    /// The early levels of the prefetch of `path`, waiting for them only; nullopt as for Take.
    /// Complete, the prefetch is taken; otherwise its whole result follows from TakeRest, and
    /// its levels and lines begin with the early ones.
    static std::optional<Early> TakeEarly(std::string_view path);
    /// The whole file's result after TakeEarly gave only the early levels: waiting for it when
    /// `wait`, else nullopt while it is not ready yet (or none is to come). Taken once.
    static std::optional<Result> TakeRest(std::string_view path, bool wait);
    /// Lets the reading of the rest begin (the first board is up); it begins by itself
    /// kRestDelay after the early levels at the latest, and at once for a TakeRest that waits.
    static void ReleaseRest(std::string_view path);
    /// Longest wait of the rest's reading for ReleaseRest.
    static constexpr std::chrono::milliseconds kRestDelay{2000};

    LevelListPrefetch(std::string path, std::filesystem::path file);
    ~LevelListPrefetch();
    LevelListPrefetch(const LevelListPrefetch&) = delete;
    LevelListPrefetch& operator=(const LevelListPrefetch&) = delete;

  private:
    static LevelListPrefetch* Find(std::string_view path);

    std::string path_;
    std::promise<std::optional<Early>> earlyPromise_;
    std::future<std::optional<Early>> early_;
    bool earlyTaken_ = false;
    std::future<std::optional<Result>> result_;
    std::mutex restMutex_;
    std::condition_variable restGo_;
    bool restReleased_ = false;
    bool cancelled_ = false;
};

}  // namespace tumblix
