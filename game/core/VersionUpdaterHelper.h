#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/IVersionUpdater.h"

namespace tumblix {

/// The registered data updaters and the version check that runs them. The game registers
/// none and does not run the check at start-up; both are there for later app versions. The
/// list belongs to the current engine (a new engine starts with none). Main thread only.
class VersionUpdaterHelper : public engine::Component {
  public:
    /// The updaters registered on the current engine, in order (empty without an engine).
    static std::vector<std::shared_ptr<IVersionUpdater>>& versionUpdaterList();
    /// Appends every updater of `updaterList`, in order (null entries are skipped).
    static void AddVersionUpdaters(
        const std::vector<std::shared_ptr<IVersionUpdater>>& updaterList);
    /// The version check: with a recorded `Version` of CommonData that is not empty, asks every
    /// updater in order (their answers are not used); in every case records the app's current
    /// version (written with the next save). Must run after the data store is ready; without a
    /// general-state record it logs and does nothing.
    static void CheckVersionUpdate();
};

}  // namespace tumblix
