#pragma once

#include <string>

namespace tumblix {

/// A migration of stored data for an app update.
class IVersionUpdater {
  public:
    virtual ~IVersionUpdater() = default;
    /// Decides from the app version recorded before (`lastVersion`) whether this change applies
    /// (and, in a concrete updater, makes it); true when it applies.
    virtual bool CheckVersionUpdate(const std::string& lastVersion) = 0;
};

}  // namespace tumblix
