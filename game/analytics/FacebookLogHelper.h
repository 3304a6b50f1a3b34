#pragma once

#include <memory>

#include "game/analytics/LoggerBase.h"
#include "services/facebook/IFacebookAppEvents.h"

namespace tumblix {

/// Logger for Facebook app events (name "Facebook"): custom events become app events with their
/// parameters, purchases purchase events, achieved levels and unlocked achievements the
/// standard app events.
class FacebookLogHelper final : public LoggerBase {
  public:
    /// Logger name.
    static constexpr const char* kName = "Facebook";
    /// App event of an achieved level.
    static constexpr const char* kLevelAchieved = "fb_mobile_level_achieved";
    /// App event of an unlocked achievement.
    static constexpr const char* kAchievementUnlocked = "fb_mobile_achievement_unlocked";
    /// Purchase parameter naming the item.
    static constexpr const char* kPackageName = "PackageName";

    /// Uses the installed app-events service.
    FacebookLogHelper();
    /// Uses `service` (may be null: every call then fails).
    explicit FacebookLogHelper(std::shared_ptr<services::facebook::IFacebookAppEvents> service);

    /// App event "fb_mobile_level_achieved" with `logDict` ({"Level": level}).
    void LogAchieveLevel(std::string_view level, const LogParameters* logDict) override;
    /// App event `eventName`, no value to sum, with the parameters (none stays none).
    void LogCustom(std::string_view eventName, const LogParameters* parameters) override;
    /// Purchase of the price as a float in `currency` with {"PackageName": itemId}. An absent
    /// price throws.
    void LogPurchase(std::optional<Decimal> price, std::string_view currency, bool success,
                     std::string_view itemId) override;
    /// App event "fb_mobile_achievement_unlocked" with `logDict` ({"Description": id}).
    void LogUnlockAchievement(std::string_view achievement, const LogParameters* logDict) override;

  private:
    void AppEvent(std::string_view name, const LogParameters* parameters);
    services::facebook::IFacebookAppEvents& Service() const;

    std::shared_ptr<services::facebook::IFacebookAppEvents> service_;
};

}  // namespace tumblix
