#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/UiKit.h"

namespace engine {
class Button;
class Engine;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace tumblix {

/// Small builders for the UI of the scenes: placed and stretched rectangles, labels and rounded
/// shapes (`Placed`, `Stretched`, `AddLabel`, `AddRoundedShape`, from engine::UiKit) and the
/// game's buttons, in reference pixels of the 1080 x 1920 canvas.
class UiParts : public engine::UiKit {
  public:
    /// Font size of a button's caption, reference pixels.
    static constexpr int kButtonCaptionSize = 44;

    /// A rounded button of `size` at `anchor` + `offset` with `caption` (of `captionSize`
    /// pixels, shrunk to fit a long translation) and an emoji `icon` (UTF-8; empty for none)
    /// left of it; `onClick` is its listener.
    static engine::Button* AddButton(engine::Engine& engine, const std::string& name,
                                     engine::SceneObject* parent, engine::Vec2 anchor,
                                     engine::Vec2 size, engine::Vec2 offset,
                                     const std::string& caption, const std::string& icon,
                                     engine::Color color, std::function<void()> onClick,
                                     int captionSize = kButtonCaptionSize);
    /// Makes `button` play the click every button of the game plays (through the audio
    /// manager, when it runs). AddButton's buttons have it already.
    static void AddClickSound(engine::Button* button);
    /// Where the caption of a button of `height` with an icon begins, from its left edge, in
    /// reference pixels: the icon's square, its insets and a gap.
    static float CaptionLeft(float height);
    /// The width of the caption of a button of `size` with an icon, reference pixels: what the
    /// icon leaves, clear of the button's rounded right end.
    static float CaptionWidthBesideIcon(engine::Vec2 size);
    /// Gives a button made by AddButton a new `size`, its icon and caption placed to match.
    static void ResizeButton(engine::SceneObject* button, engine::Vec2 size);
};

}  // namespace tumblix
