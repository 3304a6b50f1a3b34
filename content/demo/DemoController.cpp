/*
 * Counts bounces and plays the demo's animations. Bounce() serves the key listener and outside
 * callers: it writes the count to the preferences at once, while Save() waits for a pause or quit.
 * OnStart reads the count back, so a stored one shows before the first new bounce.
 */
#include "content/demo/DemoController.h"

#include "engine/input/Keyboard.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tweens.h"

namespace tumblix {

void DemoController::OnCreate() {
    keyListener_ = engine::Keyboard::AddListener([this](const std::string& key) {
        if (key == "B") Bounce();
    });
}

void DemoController::OnStart() {
    bounces_ = engine::Prefs::GetInt(kBouncesKey, 0);
    if (label && bounces_ > 0) label->SetText("Bounces: " + std::to_string(bounces_));
}

void DemoController::OnPause(bool paused) {
    if (paused) engine::Prefs::Save();
}

void DemoController::OnQuit() {
    engine::Prefs::Save();
}

void DemoController::OnDestroy() {
    // The listener captured a raw this, so it must not outlive the component.
    engine::Keyboard::RemoveListener(keyListener_);
}

void DemoController::Bounce() {
    ++bounces_;
    engine::Prefs::SetInt(kBouncesKey, bounces_);
    if (label) label->SetText("Bounces: " + std::to_string(bounces_));
    if (button) {
        engine::Tweens::Kill(button.get(), true);
        engine::Tweens::PunchScale(button.get(), {0.12f, 0.12f, 0.0f}, 0.4f, 8, 0.8f);
    }
    for (std::size_t i = 0; i < balls.size(); ++i) {
        engine::SceneObject* ball = balls[i].get();
        if (!ball) continue;
        engine::Tweens::Kill(ball, true);  // back on its slot before hopping again
        // Read only after the Kill: a height taken in mid-hop would become the new rest position.
        float rest = ball->localPosition().y;
        // Ball 3 waits 0.21 s, rises for 0.22 s and lands at 0.88 s.
        engine::Tweens::NewSequence()
            .AppendInterval(kStagger * static_cast<float>(i))
            .Append(engine::Tweens::LocalMoveY(ball, rest + kHop, kHopUp)
                        .SetEase(engine::Ease::OutQuad))
            .Append(
                engine::Tweens::LocalMoveY(ball, rest, kHopDown).SetEase(engine::Ease::OutBounce));
    }
}

}  // namespace tumblix
