#pragma once

#include <chrono>
#include <string>

namespace services::notifications {

/// One notification to show at a fixed moment.
struct LocalNotification {
    std::string title{};                               ///< the notification's title
    std::string text{};                                ///< the notification's body text
    std::string smallIcon{};                           ///< icon resource name for the status bar
    std::string largeIcon{};                           ///< icon resource name shown beside the text
    std::chrono::system_clock::time_point fireTime{};  ///< when it is to be shown
    int number = 1;                                    ///< badge count; default 1
};

/// A notification the service holds: its id, its channel and what it shows.
struct ScheduledNotification {
    int id = 0;
    std::string channelId{};
    LocalNotification notification{};
};

}  // namespace services::notifications
