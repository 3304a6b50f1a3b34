#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/Field.h"
#include "game/core/BaseData.h"
#include "game/core/TutorialInfoData.h"
#include "game/core/TutorialType.h"

namespace tumblix {

/// The data store's own record of general state, stored under "CommonData". Flagged for upload.
class CommonData : public BaseData {
  public:
    CommonData() : BaseData(true) {}

    /// Not used by the game; default 0.
    float totalPayment = 0.0f;
    /// Not used by the game; default 0.
    int paymentCount = 0;
    /// App starts; the start-up adds 1 per start. Default 0.
    int sessionCount = 0;
    /// Total play count at which the rating prompt was last offered or closed; default 0.
    int rateUsValue = 0;
    /// True once the first-install grant was paid; default false.
    bool isFirstInstall = false;
    /// Sound switched on; default true.
    bool isSoundEnabled = true;
    /// Ads removed; default false.
    bool isAdsRemoved = false;
    /// App version in which the player chose to rate; default absent.
    std::optional<std::string> lastRatedVersion;
    /// App version recorded by the data version check; default absent.
    std::optional<std::string> Version;
    /// Not used by the game; default false.
    bool isStoryPassed = false;
    /// Not used by the game; default false.
    bool isFriendInvited = false;
    /// Not used by the game; default false.
    bool isSharedOnFacebook = false;
    /// Not used by the game; default false.
    bool isLikedOnFacebook = false;
    /// Not used by the game; default 0.
    int lastShareDate = 0;
    /// Not used by the game; default false.
    bool isPlayerNameChanged = false;
    /// Tutorials seen, at most one entry per type; default empty.
    std::vector<TutorialInfoData> tutorialInfoList;

    /// True when an entry for `tutorialType` exists and is completed.
    bool IsTutorialCompleted(TutorialType tutorialType) const;
    /// Marks `tutorialType` completed, adding its entry when there is none.
    void CompleteTutorial(TutorialType tutorialType);

    /// The persisted (or read) fields, with their JSON keys, in order.

    static constexpr auto Fields() {
        return std::tuple{ENGINE_JSON_FIELD(CommonData, totalPayment),
                          ENGINE_JSON_FIELD(CommonData, paymentCount),
                          ENGINE_JSON_FIELD(CommonData, sessionCount),
                          ENGINE_JSON_FIELD(CommonData, rateUsValue),
                          ENGINE_JSON_FIELD(CommonData, isFirstInstall),
                          ENGINE_JSON_FIELD(CommonData, isSoundEnabled),
                          ENGINE_JSON_FIELD(CommonData, isAdsRemoved),
                          ENGINE_JSON_FIELD(CommonData, lastRatedVersion),
                          ENGINE_JSON_FIELD(CommonData, Version),
                          ENGINE_JSON_FIELD(CommonData, isStoryPassed),
                          ENGINE_JSON_FIELD(CommonData, isFriendInvited),
                          ENGINE_JSON_FIELD(CommonData, isSharedOnFacebook),
                          ENGINE_JSON_FIELD(CommonData, isLikedOnFacebook),
                          ENGINE_JSON_FIELD(CommonData, lastShareDate),
                          ENGINE_JSON_FIELD(CommonData, isPlayerNameChanged),
                          ENGINE_JSON_FIELD(CommonData, tutorialInfoList)};
    }

  private:
    TutorialInfoData* GetTutorialInfo(TutorialType tutorialType);
    const TutorialInfoData* GetTutorialInfo(TutorialType tutorialType) const;
};

}  // namespace tumblix
