/*
 * Takes the ad ids from the settings and checks the form of each once, at construction, so that a
 * mistyped id shows up in the log before an ad is requested with it.
 */
#include "game/ads/AdmobHelper.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "game/core/ServiceSettings.h"
#include "services/ads/AdIdForm.h"

namespace tumblix {

namespace {

using services::ads::AdIdForm;

// Only logs and never throws, so one bad id does not stop the checks after it; four malformed ids
// give four error lines.
void CheckForm(bool ok, const char* key, const std::string& value, const char* form) {
    if (ok) return;
    engine::Log::Error(std::string("AdmobHelper --> the setting AdMob.") + key + " of " +
                       ServiceSettings::kResourcePath + " is \"" + value + "\", not " + form);
}

}  // namespace

AdmobHelper::AdmobHelper() : AdmobHelper(ServiceSettings::Load().admob) {}

// The default constructor delegates here, so both ways in run the same checks. They read
// settings_, because the parameter has already been moved from.
AdmobHelper::AdmobHelper(services::ads::AdmobSettings settings) : settings_(std::move(settings)) {
    constexpr const char* kAppForm = "a publisher id, a tilde and ten digits";
    constexpr const char* kUnitForm = "a publisher id, a slash and ten digits";
    CheckForm(AdIdForm::IsAppId(settings_.appId), "appId", settings_.appId, kAppForm);
    CheckForm(AdIdForm::IsUnitId(settings_.bannerId), "bannerId", settings_.bannerId, kUnitForm);
    CheckForm(AdIdForm::IsUnitId(settings_.interstitialId), "interstitialId",
              settings_.interstitialId, kUnitForm);
    CheckForm(AdIdForm::IsUnitId(settings_.rewardedVideoId), "rewardedVideoId",
              settings_.rewardedVideoId, kUnitForm);
}

}  // namespace tumblix
