#pragma once

namespace tumblix {

/// The player's reduce-motion switch, stored under its own preferences key. When on, decorative
/// motion is calmer: pop-ups open with a plain grow to full size instead of the overshoot and
/// bounce back. Game timings (win routine, drag and drop, hint, ads) never read it.
class MotionSettings {
  public:
    /// Preferences key of the switch: 1 on, 0 or absent off.
    static constexpr const char* kReduceMotionKey = "ReduceMotion";
    /// Length of the plain pop-up grow while the switch is on, seconds.
    static constexpr float kCalmOpeningDuration = 0.15f;

    /// Whether the switch is on.
    static bool IsReduced();
    /// Turns the switch on or off and saves the preferences.
    static void SetReduced(bool reduced);
};

}  // namespace tumblix
