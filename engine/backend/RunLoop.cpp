/*
 * Drives an engine over one platform by repeating a single step: poll events, dispatch them, let
 * the script act, tick, then decide whether to end or pace. Input and quit are posted before the
 * tick, and drawing happens inside it through a render hook, so the pacing that follows can ask
 * whether this frame changed anything. Flags reset at the start of a step record what came in and
 * decide whether the loop may sleep. Quitting takes two stages: a request from any source is
 * remembered, then posted once before a tick, and that tick is the last.
 */
#include "engine/backend/RunLoop.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/App.h"
#include "engine/core/Clipboard.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/input/PointerEventData.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

constexpr int kDefaultFrameRate = 60;

}  // namespace

RunLoop::RunLoop(Engine& engine, Platform& platform, const RunSettings& settings)
    : engine_(engine), platform_(platform), settings_(settings) {
    // Screen::SetSize names no engine, so this one has to be current first.
    engine_.MakeCurrent();
    Screen::SetSize(platform_.pixelWidth(), platform_.pixelHeight());
    renderHook_ = engine_.AddPhaseHook(FramePhase::Render, [this] {
        platform_.Draw(engine_);
        if (platform_.FrameChanged()) ++stats_.drawn;
    });
    Clipboard::Of(engine_).SetWriter(
        [this](const std::string& text) { return platform_.SetClipboardText(text); });
    // Work posted from another thread (or from the main thread between frames) ends a sleep.
    engine_.mainThread().SetWaker([this] { platform_.Wake(); });
    if (!settings_.fixedStep)
        engine_.SetRealtimeSource([this] { return wall_.SecondsSinceStart(); });
}

RunLoop::~RunLoop() {
    engine_.mainThread().SetWaker({});
    engine_.RemovePhaseHook(renderHook_);
    Clipboard::Of(engine_).SetWriter({});
}

void RunLoop::Dispatch(const PlatformEvent& e) {
    using Kind = PlatformEvent::Kind;
    EventSystem& input = EventSystem::Of(engine_);
    switch (e.kind) {
        case Kind::PointerDown:
            input.PostPointerDown({e.x, e.y}, e.pointer);
            // Remembers held pointers so that losing focus can cancel them. Negative ids are not
            // kept here. Releases and cancels erase every entry with their id, so an id listed
            // twice goes at once.
            if (e.pointer >= 0) fingersDown_.push_back(e.pointer);
            inputThisFrame_ = true;
            break;
        case Kind::PointerMove:
            input.PostPointerMove({e.x, e.y}, e.pointer);
            inputThisFrame_ = true;
            break;
        case Kind::PointerUp:
            input.PostPointerUp({e.x, e.y}, e.pointer);
            std::erase(fingersDown_, e.pointer);
            inputThisFrame_ = true;
            break;
        case Kind::PointerCancel:
            input.PostPointerCancel(e.pointer);
            std::erase(fingersDown_, e.pointer);
            inputThisFrame_ = true;
            break;
        case Kind::Key:
            Keyboard::Of(engine_).PostKey(e.key);
            inputThisFrame_ = true;
            break;
        case Kind::Text:
            Keyboard::Of(engine_).PostText(e.key);
            inputThisFrame_ = true;
            break;
        case Kind::Focus:
            if (!e.on) {
                // A press the window will never see released is cancelled, so game code always
                // gets one release or cancel per press.
                if (input.IsPointerDown(kMousePointerId)) input.PostPointerCancel(kMousePointerId);
                for (int finger : fingersDown_) input.PostPointerCancel(finger);
                fingersDown_.clear();
            }
            engine_.PostFocus(e.on);
            inputThisFrame_ = true;
            break;
        case Kind::Pause:
            engine_.PostPause(e.on);
            AudioSystem::Of(engine_).SetPaused(e.on);
            // Stays set even when a resume follows in the same batch of events, so a pause and
            // return between two frames still leads to a checkpoint.
            pausedThisFrame_ = pausedThisFrame_ || e.on;
            inputThisFrame_ = true;
            break;
        case Kind::Quit:
            quitRequested_ = true;
            break;
        case Kind::Resized:
        case Kind::Exposed:
            inputThisFrame_ = true;
            break;
    }
}

// `timeout` is written only once the earlier checks pass, and may be set even when the result is
// false. With a deadline 0.5 s away and no idle limit it is 0.5 and the loop may sleep; at 0.01 s,
// below 1/60 (about 0.0167), it draws on.
bool RunLoop::ShouldIdle(double& timeout) const {
    if (settings_.fixedStep || !platform_.windowed() || script_) return false;
    if (inputThisFrame_ || quitRequested_ || platform_.FrameChanged()) return false;
    if (Scenes::LoadPending()) return false;
    const EventSystem* input = engine_.Service<EventSystem>();
    if (input && input->pendingCount() > 0) return false;
    // Routines, tweens (through their wake source), timers and posted work.
    timeout = std::min(engine_.SecondsUntilNextWake(), settings_.idleWakeLimit);
    // Waking within a frame is not worth a sleep: draw on as usual.
    return timeout > 1.0 / kDefaultFrameRate;
}

void RunLoop::Pace() {
    if (!platform_.windowed() || platform_.hostPaced()) return;
    double timeout = 0;
    if (ShouldIdle(timeout)) {
        ++stats_.idleWaits;
        // The next frame's delta spans the sleep, so the game's clocks reach the deadline.
        wall_.AllowSleep(timeout);
        platform_.Wait(timeout);
        return;
    }
    // A target of zero or less counts as unset and gives 60.
    int fps = App::TargetFrameRate() > 0 ? App::TargetFrameRate() : kDefaultFrameRate;
    wall_.SleepUntilNextFrame(fps);
}

bool RunLoop::Step() {
    if (ended_) return false;
    engine_.MakeCurrent();
    inputThisFrame_ = false;
    pausedThisFrame_ = false;

    events_.clear();
    platform_.Poll(events_);
    for (const PlatformEvent& e : events_) Dispatch(e);
    if (script_) {
        // A failure only sets the exit status here; the frame is still ticked, and the failed()
        // check further down asks for the quit.
        if (!script_->BeforeFrame(*this)) status_ = 1;
        inputThisFrame_ = true;
    }
    if (App::QuitRequested()) quitRequested_ = true;
    // Posted before the tick so that this same frame delivers it; the flag keeps later requests
    // from posting it twice.
    if (quitRequested_ && !quitDelivered_) {
        engine_.PostQuit();
        quitDelivered_ = true;
    }

    float dt = settings_.fixedStep ? static_cast<float>(settings_.step) : wall_.NextDelta();
    engine_.Tick(dt);
    ++stats_.frames;
    // Fold the store's write-ahead log into its file once the game has saved for the pause.
    if (pausedThisFrame_) Prefs::Checkpoint();

    // Comes before the end check, so a screenshot asked for in the closing frame is still written.
    if (script_ && !script_->AfterFrame(platform_)) status_ = 1;

    if (quitDelivered_) {
        ended_ = true;
        return false;
    }
    // With a limit of 3, the third step takes the picture and requests the quit; the fourth posts
    // it, ticks and returns false above, never reaching this test again.
    if (settings_.frames >= 0 && stats_.frames == settings_.frames) {
        if (!settings_.screenshotPath.empty()) {
            std::string error;
            if (platform_.Screenshot(engine_, settings_.screenshotPath, error)) {
                Log::Info("screenshot of frame " + std::to_string(stats_.frames) + " written to " +
                          settings_.screenshotPath);
            } else {
                Log::Error(error);
                status_ = 1;
            }
        }
        quitRequested_ = true;  // the game still gets its OnQuit in one more frame
    }
    // A window stays open after its script has finished.
    if (script_ && script_->finished() && !platform_.windowed()) quitRequested_ = true;
    if (script_ && script_->failed()) quitRequested_ = true;
    // Runs after the quit checks, because a pending quit stops ShouldIdle from sleeping before the
    // last frame.
    Pace();
    return true;
}

int RunLoop::Run() {
    while (Step()) {
    }
    return status_;
}

}  // namespace engine
