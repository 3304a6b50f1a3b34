#pragma once

#include <vector>

#include "engine/core/Random.h"
#include "engine/tween/detail/TweenCore.h"

namespace engine::detail {

/// Keyframe offsets of a punch: out by `punch`, then ever smaller swings to and fro (the swings
/// to the far side scaled by `elasticity`, 0..1), back to zero. `vibrato` swings per second of
/// `duration`, at least one.
std::vector<TweenValue> PunchOffsets(const TweenValue& punch, float duration, int vibrato,
                                     float elasticity);

/// Keyframe offsets of a shake: `vibrato` jolts per second (at least two), each up to
/// `strength` per axis in a direction that turns about 180 degrees from the last, give or take
/// up to `randomness` degrees; with `fadeOut` the jolts shrink linearly. Starts and ends at zero.
std::vector<TweenValue> ShakeOffsets(const TweenValue& strength, float duration, int vibrato,
                                     float randomness, bool fadeOut, RandomState& random);

}  // namespace engine::detail
