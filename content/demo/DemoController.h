#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace tumblix {

/// The demonstration scene's behaviour: a click on its button (or the key B) makes the balls
/// hop out of the tube and bounce back one after another, punches the button and counts the
/// bounces in the label. The count is kept in the preferences store under kBouncesKey and
/// saved when the app pauses or quits.
class DemoController : public engine::Component {
  public:
    /// Preferences key of the bounce count.
    static constexpr const char* kBouncesKey = "DemoBounces";
    /// Hop height of a ball, reference pixels.
    static constexpr float kHop = 150.0f;
    /// Seconds up and seconds down of one hop.
    static constexpr float kHopUp = 0.22f, kHopDown = 0.45f;
    /// Seconds between the starts of two balls' hops.
    static constexpr float kStagger = 0.07f;

    /// The balls in the tube, bottom first.
    std::vector<engine::Ref<engine::SceneObject>> balls;
    /// The button object (punched on a click).
    engine::Ref<engine::SceneObject> button;
    /// The label that counts bounces.
    engine::Ref<engine::Text> label;

    /// Starts the hops (balls already hopping are finished first).
    void Bounce();
    /// Bounces so far.
    int bounces() const { return bounces_; }

  protected:
    void OnCreate() override;
    void OnStart() override;
    void OnPause(bool paused) override;
    void OnQuit() override;
    void OnDestroy() override;

  private:
    int bounces_ = 0;
    int keyListener_ = 0;
};

}  // namespace tumblix
