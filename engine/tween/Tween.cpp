/*
 * Adjusts and queries the shared core behind a tween handle; nothing here advances time by a
 * frame. Copies share the core, so a change through one handle shows in the others, while an empty
 * handle ignores setters and answers false or zero. Delay and loops are fixed once the tween has
 * started.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/detail/TweenCore.h"

namespace engine {

Tween& Tween::SetEase(Ease ease) {
    if (core_) core_->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (core_ && !core_->started) core_->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (!core_) return *this;
    if (core_->started) {
        Log::Warning("Tween :: SetLoops :: the tween has already started; loops unchanged");
        return *this;
    }
    // Any negative count means endless and zero is raised to one: -5 becomes -1, 0 becomes 1, 3
    // stays 3.
    core_->loops = loops < 0 ? -1 : std::max(loops, 1);
    core_->loopType = type;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (core_) core_->unscaledTime = unscaledTime;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (core_) core_->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> fn) {
    if (core_) core_->onStepComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
    if (core_) core_->onKill = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!core_ || core_->killed) return;
    // A nested step is driven by its sequence, so it cannot be ended through its own handle; the
    // pause calls below skip it too, but without a warning.
    if (core_->nested) {
        Log::Warning("Tween :: Kill :: a step of a sequence ends with its sequence");
        return;
    }
    core_->Kill(complete);
}

void Tween::Pause() {
    if (core_ && !core_->nested) core_->paused = true;
}

void Tween::Play() {
    if (core_ && !core_->nested) core_->paused = false;
}

void Tween::TogglePause() {
    if (core_ && !core_->nested) core_->paused = !core_->paused;
}

bool Tween::IsActive() const {
    return core_ && !core_->killed;
}

bool Tween::IsPlaying() const {
    return IsActive() && !core_->paused;
}

bool Tween::IsComplete() const {
    return core_ && core_->completed;
}

float Tween::Duration(bool includeLoops) const {
    if (!core_) return 0.0f;
    return static_cast<float>(includeLoops ? core_->Span() : core_->LoopDuration());
}

float Tween::Elapsed() const {
    return core_ ? static_cast<float>(core_->Position()) : 0.0f;
}

// The index of the running repetition equals the number finished before it. At completion the last
// one must be added: three loops end at index 2, giving 3. A negative index counts as none
// finished.
int Tween::CompletedLoops() const {
    if (!core_ || core_->LoopIndex() < 0) return 0;
    return core_->LoopIndex() + (core_->completed ? 1 : 0);
}

}  // namespace engine
