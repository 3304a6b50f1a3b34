#pragma once

namespace engine {

/// How much the tween library writes to the log (accepted for start-up code; it changes
/// nothing: the library logs only real misuse, as warnings).
enum class TweenLogLevel { Verbose, Default, ErrorsOnly };

/// Start-up settings of the tween library, passed to `Tweens::Init`. They are kept and can be
/// read back, but never change behaviour: tweens are not recycled, capacities grow as needed,
/// and tweens of destroyed targets are always dropped silently.
struct TweenSettings {
    /// Tweens expected at once; default 200. No effect.
    int tweenersCapacity = 200;
    /// Sequences expected at once; default 50. No effect.
    int sequencesCapacity = 50;
    /// Reuse finished tweens; default false. No effect (handles of ended tweens stay safe).
    bool recycleAllByDefault = false;
    /// Drop tweens whose target was destroyed; default true. Always on whatever is passed.
    bool useSafeMode = true;
    /// Log level; default Default. No effect.
    TweenLogLevel logLevel = TweenLogLevel::Default;
};

}  // namespace engine
