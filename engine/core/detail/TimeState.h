#pragma once

#include <cstdint>
#include <functional>

namespace engine::detail {

/// The clocks of one engine, advanced in frame step 1.
struct TimeState {
    double time = 0.0;          // scaled seconds since the engine started
    double unscaledTime = 0.0;  // unscaled seconds since the engine started
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    std::int64_t frameCount = 0;
    std::function<double()> realtime;  // wall seconds since start; empty: unscaledTime
};

}  // namespace engine::detail
