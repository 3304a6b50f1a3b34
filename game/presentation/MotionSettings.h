#pragma once

namespace tumblix {

/// The player's reduce-motion switch, stored under its own preferences key, and the one place
/// that turns a normal motion into its calm form. Animations pass their normal value and take
/// back what to play: with the switch off every value comes back unchanged. With it on, pop-ups
/// open with a plain grow, balls travel in a shorter tween, a completed tube hops once and low,
/// floating texts fade in place, and pulses, shakes and breathing are a quarter of their size;
/// rotating decorations stand still. Only looks change: game timings (polls, the win routine's
/// waits, the hint replay, entrance and tutorial waits) never read the switch.
class MotionSettings {
  public:
    /// Preferences key of the switch: 1 on, 0 or absent off.
    static constexpr const char* kReduceMotionKey = "ReduceMotion";
    /// Length of the plain pop-up grow while the switch is on, seconds.
    static constexpr float kCalmOpeningDuration = 0.15f;
    /// Share of a ball's lift or fall tween (and of a refused tube's shake) kept while the
    /// switch is on: a quarter-second fall becomes 0.1 s.
    static constexpr float kCalmTravelShare = 0.4f;
    /// Share of a pulse, shake, breath, pointer nudge or bounce height kept while on.
    static constexpr float kCalmAmplitudeShare = 0.25f;
    /// Hops of a completed tube while the switch is on (three with it off).
    static constexpr int kCalmBounceCount = 1;

    /// Whether the switch is on.
    static bool IsReduced();
    /// Turns the switch on or off and saves the preferences.
    static void SetReduced(bool reduced);

    /// Length of a ball's lift above its tube or fall into a slot, or of a refused tube's
    /// shake, seconds: `normal` when off, shortened when on.
    static float TravelDuration(float normal);
    /// Size of a pulse, shake, breath, pointer nudge or bounce (any unit): `normal` when off,
    /// a quarter of it when on.
    static float Amplitude(float normal);
    /// Rise of a floating text (world units): `normal` when off, 0 when on (it fades in place).
    static float FloatingRise(float normal);
    /// Number of hops of a completed tube's bounce: `normal` when off, one when on.
    static int BounceCount(int normal);
    /// Whether decorations turn (a pop-up's rotating flare): true when off, false when on.
    static bool DecorationsTurn();
};

}  // namespace tumblix
