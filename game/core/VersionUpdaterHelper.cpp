/*
 * Keeps a list of updaters as a service of the current engine. When the stored app version is not
 * empty, it passes that version to each updater and then overwrites it with the running app's
 * version. AddVersionUpdaters therefore has to run before CheckVersionUpdate, as an updater added
 * later misses the old version.
 */
#include "game/core/VersionUpdaterHelper.h"

#include "engine/core/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/CommonData.h"
#include "game/core/DataManager.h"

namespace tumblix {

namespace {

// The engine's slot for the list.
struct UpdaterList {
    std::vector<std::shared_ptr<IVersionUpdater>> updaters;
};

}  // namespace

std::vector<std::shared_ptr<IVersionUpdater>>& VersionUpdaterHelper::versionUpdaterList() {
    engine::Engine* current = engine::Engine::Current();
    if (current == nullptr) {
        // No engine: an empty list that nothing keeps.
        thread_local std::vector<std::shared_ptr<IVersionUpdater>> none;
        // The vector outlives the call, so entries pushed by an earlier call without an engine are
        // dropped here.
        none.clear();
        return none;
    }
    return current->GetOrAddService<UpdaterList>().updaters;
}

void VersionUpdaterHelper::AddVersionUpdaters(
    const std::vector<std::shared_ptr<IVersionUpdater>>& updaterList) {
    auto& list = versionUpdaterList();
    for (const auto& updater : updaterList)
        if (updater) list.push_back(updater);
}

void VersionUpdaterHelper::CheckVersionUpdate() {
    DataManager* store = DataManager::Instance();
    const std::shared_ptr<CommonData> common = store ? store->GetData<CommonData>() : nullptr;
    if (!common) {
        engine::Log::Error(
            "VersionUpdaterHelper --> no general-state record; versions not checked");
        return;
    }
    if (common->Version && !common->Version->empty()) {
        const std::string last = *common->Version;
        // A copy: an updater may register others while the check runs.
        const auto updaters = versionUpdaterList();
        for (const auto& updater : updaters) updater->CheckVersionUpdate(last);
    }
    // Written after the loop, so an updater that reads the record still finds the old version
    // there.
    common->Version = engine::App::Version();
}

}  // namespace tumblix
