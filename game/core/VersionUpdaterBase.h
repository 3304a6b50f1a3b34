#pragma once

#include <string>
#include <utility>

#include "game/core/IVersionUpdater.h"

namespace tumblix {

/// Base of the updaters: applies when the version recorded before is less than `version`.
/// A concrete updater overrides CheckVersionUpdate, calls the base and makes its change when
/// the base answers true.
class VersionUpdaterBase : public IVersionUpdater {
  public:
    /// The app version from which this updater's change applies; empty for none.
    std::string version;

    VersionUpdaterBase() = default;
    explicit VersionUpdaterBase(std::string fromVersion) : version(std::move(fromVersion)) {}

    /// True when `lastVersion` is less than `version` (false when either is not a version).
    bool CheckVersionUpdate(const std::string& lastVersion) override;
};

}  // namespace tumblix
