#pragma once

#include <string>
#include <vector>

namespace services::notifications {

/// A notification channel as the game registers it: where its notifications are shown and how
/// loudly. Importance uses the service's numbering: none 0, low 2, default 3, high 4.
struct NotificationChannel {
    std::string id{};              ///< the channel id notifications are sent on
    std::string title{};           ///< the channel's name shown in the system settings
    std::string description{};     ///< the channel's description shown in the system settings
    int importance = 3;            ///< default 3 (default importance)
    bool canBypassDnd = false;     ///< may break through do-not-disturb; default off
    bool canShowBadge = false;     ///< shows a badge on the app icon; default off
    bool enableLights = false;     ///< blinks the notification light; default off
    bool enableVibration = false;  ///< vibrates; default off
    int lockScreenVisibility = 0;  ///< lock-screen visibility; default 0
    std::vector<long> vibrationPattern{};  ///< milliseconds on/off; default none
};

}  // namespace services::notifications
