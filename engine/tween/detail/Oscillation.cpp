/*
 * Builds the keyframe lists that a PathTween follows for punches and shakes. A list begins and
 * ends with a zero offset and has one keyframe per swing between them, so n swings give n + 2
 * entries.
 */
#include "engine/tween/detail/Oscillation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::detail {
namespace {

// Rounds to whole swings: 0.25 s at vibrato 10 gives 2.5, hence 3. Negative inputs count as zero,
// which leaves `minimum`.
int SwingCount(float duration, int vibrato, int minimum) {
    const float n = std::round(static_cast<float>(std::max(vibrato, 0)) * std::max(duration, 0.0f));
    return std::max(minimum, static_cast<int>(n));
}

}  // namespace

std::vector<TweenValue> PunchOffsets(const TweenValue& punch, float duration, int vibrato,
                                     float elasticity) {
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    const int swings = SwingCount(duration, vibrato, 1);
    std::vector<TweenValue> out;
    out.reserve(static_cast<std::size_t>(swings) + 2);
    out.push_back(TweenValue{});
    for (int k = 0; k < swings; ++k) {
        const float size = 1.0f - static_cast<float>(k) / static_cast<float>(swings);
        // With 4 swings and elasticity 0.5 the sides are 1, -0.375, 0.5 and -0.125.
        const float side = k % 2 == 0 ? size : -size * elasticity;
        TweenValue v{};
        for (int c = 0; c < 4; ++c) v[c] = punch[c] * side;
        out.push_back(v);
    }
    out.push_back(TweenValue{});
    return out;
}

std::vector<TweenValue> ShakeOffsets(const TweenValue& strength, float duration, int vibrato,
                                     float randomness, bool fadeOut, RandomState& random) {
    constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    const int jolts = SwingCount(duration, vibrato, 2);
    std::vector<TweenValue> out;
    out.reserve(static_cast<std::size_t>(jolts) + 2);
    out.push_back(TweenValue{});
    float angle = random.Range(0.0f, 360.0f);
    for (int k = 0; k < jolts; ++k) {
        // The divisor is the full count, so the last fading jolt still has size 1 / jolts; only
        // the closing keyframe is zero.
        const float size =
            fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(jolts) : 1.0f;
        // With randomness 0 each jolt points exactly opposite to the last, so the shake stays on
        // one line.
        if (k > 0) angle += 180.0f + random.Range(-randomness, randomness);
        const float zSide = random.Value() < 0.5f ? -1.0f : 1.0f;
        TweenValue v{};
        v[0] = strength[0] * size * std::cos(angle * kDegToRad);
        v[1] = strength[1] * size * std::sin(angle * kDegToRad);
        v[2] = strength[2] * size * zSide;
        out.push_back(v);
    }
    out.push_back(TweenValue{});
    return out;
}

}  // namespace engine::detail
