#pragma once

#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/tween/TweenSettings.h"

namespace engine {

class Engine;
namespace detail {
class TweenCore;
}

/// The per-engine driver of the tween library: keeps the playing tweens and advances them in
/// the engine's Tweens phase. Hung on the engine as a service the first time a tween is made
/// (`Of`), so each Engine (each test) has its own. Game code uses `Tweens`; the engine's idle
/// wait asks `SecondsUntilNextChange()` (a wake source) when anything moves next.
class TweenManager {
  public:
    explicit TweenManager(Engine& engine);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// The manager of `engine`, made and hooked into its frame on first use.
    static TweenManager& Of(Engine& engine);
    /// The manager of the current engine, or nullptr when no engine lives.
    static TweenManager* Current();

    /// Registers a new top-level tween; it advances from the next tween phase on (by zero in
    /// the frame it was made).
    void Add(std::shared_ptr<detail::TweenCore> tween);
    /// Advances every tween by the frame's scaled or unscaled delta (the Tweens phase).
    void Update();

    /// Kills the tweens for which `match` holds; returns how many.
    template <class F>
    int KillIf(F&& match, bool complete);
    /// Calls `fn` on every active top-level tween.
    template <class F>
    void ForEach(F&& fn) const;

    /// Active top-level tweens (paused ones included).
    int ActiveCount() const;
    /// Active top-level tweens not paused.
    int PlayingCount() const;
    /// Unscaled seconds until a playing tween changes what it drives: 0 when one is past its
    /// delay (it moves every frame), else the shortest delay left (scaled ones at the time
    /// scale; they stand still at scale 0); infinity when none plays. A wake source of the
    /// engine, so a window sleeps through a delay.
    double SecondsUntilNextChange() const;

    /// Settings given to Tweens::Init (kept; they change nothing).
    TweenSettings settings;
    /// The generator of shake directions (fixed seed: shakes repeat run to run).
    RandomState random{0x7ee7};

  private:
    void Compact();

    Engine& engine_;
    int hookId_ = 0;
    int wakeId_ = 0;
    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
    bool updating_ = false;
};

}  // namespace engine

#include "engine/tween/detail/TweenCore.h"

namespace engine {

template <class F>
int TweenManager::KillIf(F&& match, bool complete) {
    // Copy first: completing a tween runs callbacks that may make or kill others.
    const auto snapshot = tweens_;
    int n = 0;
    for (const auto& t : snapshot) {
        if (t->killed || t->nested || !match(*t)) continue;
        t->Kill(complete);
        ++n;
    }
    return n;
}

template <class F>
void TweenManager::ForEach(F&& fn) const {
    for (const auto& t : tweens_)
        if (!t->killed && !t->nested) fn(*t);
}

}  // namespace engine
