#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Button;
class SceneObject;
class Image;
class Text;
}  // namespace engine

namespace tumblix {

/// The common part of every pop-up: the standard OK and cancel buttons close it, the opening
/// effect grows the window in and then dims the board behind it, and closing destroys the
/// pop-up or hands it back to the pop-up manager's idle pool. Fields are set by the template.
class PopUpBase : public engine::Component {
  public:
    /// The opening effect: 1.2 at 0.3 s, 0.9 0.1 s later, 1 0.05 s later, then the dim.
    static constexpr float kOvershootScale = 1.2f;
    static constexpr float kOvershootDuration = 0.3f;
    static constexpr float kUndershootScale = 0.9f;
    static constexpr float kUndershootDuration = 0.1f;
    static constexpr float kSettleDuration = 0.05f;
    static constexpr float kDimDuration = 0.2f;

    /// Play the opening effect when the pop-up starts.
    bool activateEffect = true;
    /// The dimming background; its alpha on the template is the final dim level.
    engine::Ref<engine::Image> transparentBG;
    /// The message text, if the pop-up shows one.
    engine::Ref<engine::Text> messageLabel;
    /// The standard confirm and cancel buttons (may be absent); both close the pop-up.
    engine::Ref<engine::Button> okButton;
    engine::Ref<engine::Button> cancelButton;
    /// On close, hand the pop-up back to the manager's idle pool instead of destroying it.
    bool isPoolable = false;
    /// The idle-pool key: the template path the pop-up was taken under.
    std::string popUpName;
    /// Not read by any operation.
    bool enableAudio = false;
    /// The object the opening effect scales; the root when unset. Templates point it at their
    /// window so that the dimming layer covers the screen, and takes the pointer, from the
    /// first frame on.
    engine::Ref<engine::SceneObject> effectTarget;

    /// Connects the standard buttons to closing (once) and plays the opening effect when
    /// `activateEffect` is on.
    virtual void Init();
    /// Closes the pop-up at once: released to the idle pool when poolable, else destroyed at
    /// the end of the frame. Failures are dropped.
    virtual void ClosePopUp();
    /// True when Escape closes this pop-up while it is the topmost one; the pop-ups whose way
    /// on is one of their own buttons (or that listen to the keys themselves) say false.
    virtual bool ClosesOnEscape() const { return true; }
    /// Called when the pop-up is taken from the idle pool: marks it poolable.
    virtual void ResetPopUp();
    /// Called when the pop-up enters the idle pool; the base does nothing.
    virtual void ReleasePopUp();

    /// Sets the text of `messageLabel` (nothing without one).
    void SetMessage(const std::string& message);
    /// Adds `action` as a further click listener of the button; an absent button is ignored.
    void SetCallBackForButton(engine::Button* button, std::function<void()> action);
    void SetCallBackForOkButton(std::function<void()> action);
    void SetCallBackForCancelButton(std::function<void()> action);

    /// The running opening effect (inactive once it has played).
    const engine::Sequence& openingEffect() const { return effect_; }

  protected:
    /// Runs Init(); derived pop-ups that override it call this first.
    void OnStart() override;

  private:
    void PlayOpeningEffect();

    bool buttonsConnected_ = false;
    float dimAlpha_ = -1.0f;  // the template's alpha, read on the first effect
    engine::Sequence effect_;
};

}  // namespace tumblix
