#pragma once

namespace engine {

/// Easing curves of a tween: how the fraction of elapsed time maps to the fraction of the change.
/// `OutQuad` is the library default. In*/Out*/InOut* follow the usual curve families.
enum class Ease {
    Unset,  ///< use the default ease (out-quad)
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The ease used when a tween sets none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// Eased fraction for a time fraction `t` in [0, 1] (values outside are clamped).
/// Every curve gives exactly 0 at t = 0 and exactly 1 at t = 1; back and elastic curves overshoot
/// in between.
float EaseValue(Ease ease, float t);

/// The curve's name as written in code ("OutQuad"); "Unknown" for a value outside the enum.
const char* EaseName(Ease ease);

}  // namespace engine
