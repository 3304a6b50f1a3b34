/*
 * Puts the removal of ads on record for both ad managers and turns a missing store or a standard
 * exception into a log entry, so that the caller's remaining removal steps still run.
 */
#include "game/ads/AdsRemovalStore.h"

#include <exception>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "game/core/CommonData.h"
#include "game/core/DataManager.h"

namespace tumblix {

void SaveAdsRemoved(std::string_view owner) {
    const std::string prefix = std::string(owner) + " :: RemoveAds :: ";
    try {
        // Instance() is asked only when a manager is active; otherwise the null store leads to the
        // error branch.
        DataManager* store = DataManager::IsManagerActive() ? DataManager::Instance() : nullptr;
        const std::shared_ptr<CommonData> common =
            store && store->IsReady() ? store->GetData<CommonData>() : nullptr;
        if (common) {
            // Set before saving, as the save is meant to include it; if the save throws, the
            // record in memory keeps true.
            common->isAdsRemoved = true;
            store->SaveImmediate();
        } else {
            engine::Log::Error(prefix +
                               "no general-state record to save the removal in; ads stay "
                               "removed for this run only");
        }
    } catch (const std::exception& e) {
        engine::Log::Exception(owner, "RemoveAds", e.what());
    }
}

}  // namespace tumblix
