#pragma once

#include <string_view>

namespace tumblix {

/// Writes the removal of ads into the general-state record and asks the data store to save at
/// once. When the store is not ready or holds no such record, or the save throws, it logs
/// "<owner> :: RemoveAds :: ..." and the removal lasts for this run only.
void SaveAdsRemoved(std::string_view owner);

}  // namespace tumblix
