/*
 * Turns one read of the settings file into the ad ids and the interstitial pacing that the
 * provider hands out. Construction runs as a chain: the default constructor loads the file, the
 * private one takes the ids and the pacing from it, and the last one stores both and checks the
 * ids. A malformed id or pacing section is logged and construction goes on.
 */
#include "game/ads/AdmobHelper.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/json/Records.h"
#include "game/core/ServiceSettings.h"
#include "services/ads/AdIdForm.h"

namespace tumblix {

namespace {

using services::ads::AdIdForm;

constexpr const char* kPacingSection = "AdPacing";

void CheckForm(bool ok, const char* key, const std::string& value, const char* form) {
    if (ok) return;
    engine::Log::Error(std::string("AdmobHelper --> the setting AdMob.") + key + " of " +
                       ServiceSettings::kResourcePath + " is \"" + value + "\", not " + form);
}

/// The object "AdPacing" of the settings file; the game's defaults without one, or with one
/// that does not read (logged).
InterstitialPacingSettings ReadPacing(const ServiceSettings& file) {
    InterstitialPacingSettings pacing;
    if (!file.document.is_object()) return pacing;
    for (const auto& [key, value] : file.document.items()) {
        if (key != kPacingSection) continue;
        try {
            engine::json::ReadInto(value, pacing,
                                   engine::json::ReadOptions{.source = kPacingSection});
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("AdmobHelper --> the setting ") + kPacingSection +
                               " of " + ServiceSettings::kResourcePath +
                               " does not read; the game's pacing holds: " + e.what());
            // If the read had set some fields before it threw, they would stay mixed with the
            // defaults; the reset makes the outcome all or nothing.
            pacing = {};
        }
    }
    return pacing;
}

}  // namespace

AdmobHelper::AdmobHelper(const ServiceSettings& file) : AdmobHelper(file.admob, ReadPacing(file)) {}

// The loaded settings are a temporary that lives until the delegated constructor returns, by which
// time the ids and the pacing have been copied out of it.
AdmobHelper::AdmobHelper() : AdmobHelper(ServiceSettings::Load()) {}

AdmobHelper::AdmobHelper(services::ads::AdmobSettings settings, InterstitialPacingSettings pacing)
    : settings_(std::move(settings)), pacing_(pacing) {
    constexpr const char* kAppForm = "a publisher id, a tilde and ten digits";
    constexpr const char* kUnitForm = "a publisher id, a slash and ten digits";
    // The checks read the member because the parameter has been moved from.
    CheckForm(AdIdForm::IsAppId(settings_.appId), "appId", settings_.appId, kAppForm);
    CheckForm(AdIdForm::IsUnitId(settings_.bannerId), "bannerId", settings_.bannerId, kUnitForm);
    CheckForm(AdIdForm::IsUnitId(settings_.interstitialId), "interstitialId",
              settings_.interstitialId, kUnitForm);
    CheckForm(AdIdForm::IsUnitId(settings_.rewardedVideoId), "rewardedVideoId",
              settings_.rewardedVideoId, kUnitForm);
}

}  // namespace tumblix
