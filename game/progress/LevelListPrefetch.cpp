/*
 * Reads the level file in the background and hands the outcome over once. Start finds the file and
 * registers the object as an engine service, the constructor launches the task, and Take matches
 * the path, waits for the future and removes the service. An unreadable file comes back as
 * nullopt, a parsing exception inside the result.
 */
#include "game/progress/LevelListPrefetch.h"

#include <algorithm>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"

namespace tumblix {

namespace {

// The reading thread and at most three more for the levels' rules.
unsigned ReadingThreads() {
    // hardware_concurrency may return 0 when the count is unknown; the clamp makes that 1, and
    // turns 16 into 4.
    return std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
}

}  // namespace

LevelListPrefetch::LevelListPrefetch(std::string path, std::filesystem::path file)
    : path_(std::move(path)) {
    // The task owns its copies of both paths, so it touches no member from the other thread.
    result_ = std::async(std::launch::async,
                         [file = std::move(file), shown = path_]() -> std::optional<Result> {
                             std::optional<std::string> text = engine::Resources::ReadText(file);
                             if (!text) return std::nullopt;
                             Result result;
                             try {
                                 result.read =
                                     LevelFile::ReadPlayable(*text, shown, ReadingThreads());
                             } catch (...) {
                                 result.error = std::current_exception();
                             }
                             return result;
                         });
}

LevelListPrefetch::~LevelListPrefetch() {
    // Take's get() leaves the future invalid, and waiting on an invalid future is undefined.
    if (result_.valid()) result_.wait();
}

void LevelListPrefetch::Start(std::string_view path) {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return;
    std::optional<std::filesystem::path> file =
        engine::Resources::TryFindFile(path, {".json", ".txt", ""});
    if (!file) return;
    engine->SetService(std::make_unique<LevelListPrefetch>(std::string(path), std::move(*file)));
}

std::optional<LevelListPrefetch::Result> LevelListPrefetch::Take(std::string_view path) {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return std::nullopt;
    LevelListPrefetch* prefetch = engine->Service<LevelListPrefetch>();
    if (!prefetch || prefetch->path_ != path || !prefetch->result_.valid()) return std::nullopt;
    std::optional<Result> result = prefetch->result_.get();
    engine->RemoveService<LevelListPrefetch>();
    return result;
}

}  // namespace tumblix
