#pragma once

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "services/ads/HouseAdSettings.h"
#include "services/ads/detail/HouseFullScreenAd.h"

namespace engine {
class Engine;
}

namespace services::ads::detail {

/// What the local service and its ad objects share. The ads hold it weakly, so an ad that
/// outlives its service goes quiet instead of touching a dead one.
struct HouseAdState {
    /// The engine the cards are built in and the timers run on; outlives the service.
    engine::Engine* engine = nullptr;
    /// Sanitized settings.
    HouseAdSettings settings{};
    /// The fill draw, seeded from the settings.
    std::mt19937 fillDraw{};
    /// Initialize() ran.
    bool initialized = false;
    /// The app id of the last Initialize().
    std::string appId{};
    /// Full-window ads wait for an answer instead of counting down by themselves.
    bool answeredByScript = false;
    /// The full-window ad on screen (kept alive while it is up), or null.
    std::shared_ptr<HouseFullScreenAd> onScreen{};
    /// Loads asked for so far.
    int loadCount = 0;

    /// The outcome of a load asked for now: empty when an ad fills it, else the error message.
    std::string DecideLoad(std::string_view unitId);
    /// Runs `event` on the main thread after `seconds` of unscaled time, through the engine's
    /// main-thread queue (so it never runs inside the call that caused it).
    void DeliverAfter(float seconds, std::function<void()> event);
    /// Runs `event` through the main-thread queue in the next frame.
    void Deliver(std::function<void()> event);
};

}  // namespace services::ads::detail
