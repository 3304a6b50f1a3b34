#include "game/progress/LevelListPrefetch.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <system_error>
#include <thread>

#if defined(__linux__)
#include <sys/resource.h>
#endif

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"

namespace tumblix {

namespace {

#if defined(__linux__)
// Nice value of the thread that reads the rest of a large file (Linux gives each thread its
// own): the lowest, so the start-up's threads come first.
constexpr int kBackgroundNice = 19;
#endif

// The reading thread and at most three more for the levels' rules.
unsigned ReadingThreads() {
    // hardware_concurrency may return 0 when the count is unknown; the clamp makes that 1, and
    // turns 16 into 4.
    return std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
}

// Gives the calling thread the lowest priority, where the system has one per thread.
void YieldToTheStart() {
#if defined(__linux__)
    setpriority(PRIO_PROCESS, 0, kBackgroundNice);
#endif
}

// The early part of `file`: its first kEarlyBytes cut just before the last level that starts
// a line there, read and checked; nullopt when the file is shorter (the whole reading is as
// quick) or that start is not in the plain form.
std::optional<LevelFile::PlayableLevels> ReadEarly(const std::filesystem::path& file,
                                                   std::string_view shown) {
    // Only a regular file (a pipe would block this read): anything else is the whole
    // reading's to judge.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::string head(LevelListPrefetch::kEarlyBytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    if (static_cast<std::size_t>(in.gcount()) < head.size()) return std::nullopt;
    std::string_view start(head);
    if (start.starts_with("\xEF\xBB\xBF")) start.remove_prefix(3);  // dropped as the reading does
    const std::size_t cut = start.rfind("\n{");
    if (cut == std::string::npos) return std::nullopt;
    return LevelFile::ReadPlayablePrefix(start.substr(0, cut + 1), shown);
}

}  // namespace

LevelListPrefetch::LevelListPrefetch(std::string path, std::filesystem::path file)
    : path_(std::move(path)), early_(earlyPromise_.get_future()) {
    result_ = std::async(
        std::launch::async,
        [this, file = std::move(file), shown = path_]() -> std::optional<Result> {
            bool earlySet = false;
            try {
                if (std::optional<LevelFile::PlayableLevels> early = ReadEarly(file, shown)) {
                    earlyPromise_.set_value(Early{
                        .result = {.read = std::move(*early), .error = {}}, .complete = false});
                    earlySet = true;
                }
            } catch (...) {
                // The whole reading below gives the error, or the levels, as it always has.
            }
            // Once the first levels are in, nothing waits for the rest: it is read at the lowest
            // priority (its helper threads inherit it), once the first board is up (ReleaseRest,
            // or kRestDelay at the latest), so that its reading never slows that board down. A
            // lookup past the early levels lets it begin at once.
            if (earlySet) {
                YieldToTheStart();
                std::unique_lock lock(restMutex_);
                restGo_.wait_for(lock, kRestDelay, [this] { return restReleased_ || cancelled_; });
                if (cancelled_) return std::nullopt;
            }
            std::optional<std::string> text = engine::Resources::ReadText(file);
            std::optional<Result> result;
            if (text) {
                result.emplace();
                try {
                    result->read = LevelFile::ReadPlayable(*text, shown, ReadingThreads());
                } catch (...) {
                    result->error = std::current_exception();
                }
            }
            if (!earlySet)
                earlyPromise_.set_value(
                    result ? std::optional<Early>(Early{.result = *result, .complete = true})
                           : std::nullopt);
            return result;
        });
}

LevelListPrefetch::~LevelListPrefetch() {
    {
        // A rest not begun yet is not read for nothing.
        std::lock_guard lock(restMutex_);
        cancelled_ = true;
    }
    restGo_.notify_all();
    if (result_.valid()) result_.wait();
}

void LevelListPrefetch::ReleaseRest(std::string_view path) {
    LevelListPrefetch* prefetch = Find(path);
    if (!prefetch) return;
    {
        std::lock_guard lock(prefetch->restMutex_);
        prefetch->restReleased_ = true;
    }
    prefetch->restGo_.notify_all();
}

void LevelListPrefetch::Start(std::string_view path) {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return;
    std::optional<std::filesystem::path> file =
        engine::Resources::TryFindFile(path, {".json", ".txt", ""});
    if (!file) return;
    engine->SetService(std::make_unique<LevelListPrefetch>(std::string(path), std::move(*file)));
}

LevelListPrefetch* LevelListPrefetch::Find(std::string_view path) {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return nullptr;
    LevelListPrefetch* prefetch = engine->Service<LevelListPrefetch>();
    if (!prefetch || prefetch->path_ != path || !prefetch->result_.valid()) return nullptr;
    return prefetch;
}

std::optional<LevelListPrefetch::Result> LevelListPrefetch::Take(std::string_view path) {
    return TakeRest(path, true);
}

std::optional<LevelListPrefetch::Early> LevelListPrefetch::TakeEarly(std::string_view path) {
    LevelListPrefetch* prefetch = Find(path);
    if (!prefetch || prefetch->earlyTaken_) return std::nullopt;
    prefetch->earlyTaken_ = true;
    std::optional<Early> early = prefetch->early_.get();
    if (!early || early->complete) {
        prefetch->result_.wait();
        engine::Engine::Current()->RemoveService<LevelListPrefetch>();
    }
    return early;
}

std::optional<LevelListPrefetch::Result> LevelListPrefetch::TakeRest(std::string_view path,
                                                                     bool wait) {
    LevelListPrefetch* prefetch = Find(path);
    if (!prefetch) return std::nullopt;
    if (wait) ReleaseRest(path);
    if (!wait && prefetch->result_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return std::nullopt;
    std::optional<Result> result = prefetch->result_.get();
    engine::Engine::Current()->RemoveService<LevelListPrefetch>();
    return result;
}

}  // namespace tumblix
