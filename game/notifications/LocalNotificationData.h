#pragma once

#include <string>
#include <tuple>

#include "engine/json/Field.h"

namespace tumblix {

/// One reminder of the reminder list "Json/LocalNotifications".
struct LocalNotificationData {
    /// The reminder's number in the file; not used when scheduling.
    int Id = 0;
    /// The notification's title.
    std::string Title;
    /// The notification's text.
    std::string Description;
    /// Delay in whole hours, counted from the moment of scheduling.
    int FireTime = 0;

    static constexpr auto Fields() {
        return std::tuple{engine::json::Field{"Id", &LocalNotificationData::Id},
                          engine::json::Field{"Title", &LocalNotificationData::Title},
                          engine::json::Field{"Description", &LocalNotificationData::Description},
                          engine::json::Field{"FireTime", &LocalNotificationData::FireTime}};
    }
};

}  // namespace tumblix
