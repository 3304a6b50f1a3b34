/*
 * Advances the live tweens of one engine once per frame. Of creates the manager and registers two
 * callbacks with the engine: one runs Update, the other tells the idle wait how long nothing will
 * move. Killed tweens and those taken over by a sequence stay in the list until Compact runs at
 * the end of Update, so each walk over the list has to skip them.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/tween/detail/TweenCore.h"

namespace engine {

TweenManager::TweenManager(Engine& engine) : engine_(engine) {}

// Both callbacks hold a reference to this manager, so they must go before it does. An id of 0
// means Of never registered one.
TweenManager::~TweenManager() {
    if (hookId_ != 0) engine_.RemovePhaseHook(hookId_);
    if (wakeId_ != 0) engine_.RemoveWakeSource(wakeId_);
}

TweenManager& TweenManager::Of(Engine& engine) {
    if (auto* existing = engine.Service<TweenManager>()) return *existing;
    auto& m = engine.SetService(std::make_unique<TweenManager>(engine));
    m.hookId_ = engine.AddPhaseHook(FramePhase::Tweens, [&m] { m.Update(); });
    m.wakeId_ = engine.AddWakeSource([&m] { return m.SecondsUntilNextChange(); });
    return m;
}

TweenManager* TweenManager::Current() {
    Engine* e = Engine::Current();
    return e ? &Of(*e) : nullptr;
}

void TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) {
    tween->createdFrame = engine_.time().frameCount;
    tweens_.push_back(std::move(tween));
}

void TweenManager::Update() {
    const auto& clock = engine_.time();
    const std::int64_t frame = clock.frameCount;
    updating_ = true;
    // Tweens made by callbacks during this loop are appended and wait for the next frame.
    const std::size_t count = tweens_.size();
    // Indexed because a callback may add a tween and reallocate the vector, which would invalidate
    // iterators; the shared_ptr copy keeps the current tween alive meanwhile.
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<detail::TweenCore> t = tweens_[i];
        if (t->killed || t->nested) continue;
        if (!t->TargetsAlive()) {
            t->killed = true;  // dropped silently: no callbacks
            continue;
        }
        if (t->paused) continue;
        double dt = 0.0;
        if (t->createdFrame != frame) {
            dt = t->unscaledTime ? clock.unscaledDeltaTime : clock.deltaTime;
        }
        t->Goto(t->Position() + dt);
        // Goto may run callbacks that kill the tween themselves, hence the second check.
        if (t->completed && !t->killed) t->Kill(false);
    }
    updating_ = false;
    Compact();
}

void TweenManager::Compact() {
    std::erase_if(tweens_, [](const auto& t) { return t->killed || t->nested; });
}

int TweenManager::ActiveCount() const {
    int n = 0;
    for (const auto& t : tweens_)
        if (!t->killed && !t->nested) ++n;
    return n;
}

int TweenManager::PlayingCount() const {
    int n = 0;
    for (const auto& t : tweens_)
        if (!t->killed && !t->nested && !t->paused) ++n;
    return n;
}

double TweenManager::SecondsUntilNextChange() const {
    const auto& clock = engine_.time();
    double next = std::numeric_limits<double>::infinity();
    for (const auto& t : tweens_) {
        if (t->killed || t->nested || t->paused) continue;
        // Started, or at the end of its delay: it moves (or completes) in the coming frame.
        const double left = static_cast<double>(t->delay) - t->Position();
        if (t->started || left <= detail::kTimeEpsilon) return 0.0;
        if (t->unscaledTime) {
            next = std::min(next, left);
        } else if (clock.timeScale > 0.0f) {
            // Turns scaled seconds into unscaled ones: 1.5 s of delay left at scale 0.5 takes 3 s.
            // At scale 0 the tween is passed over, which also avoids a division by zero.
            next = std::min(next, left / clock.timeScale);
        }
    }
    return next;
}

}  // namespace engine
