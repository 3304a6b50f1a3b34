#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Button;
class Engine;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace tumblix {

class PopUpBase;

/// What every pop-up template is built from, in reference pixels of the 1080 x 1920 canvas:
/// the frame (the stretched root, the dimming layer that takes the pointer, the window the
/// opening effect scales), texts (plain or from the translation tables), shapes, emoji, stars
/// and the window's buttons. Colours come from Palette; sizes are the template's own.
class PopUpKit {
  public:
    /// The window's border, reference pixels: our own choice, the same for every pop-up.
    static constexpr float kWindowBorderWidth = 8.0f;
    /// The window's corner radius, reference pixels.
    static constexpr float kWindowCornerRadius = 56.0f;

    /// A text of the translation tables: its key, and the English the label shows until the
    /// LocalizedUI it gets writes the active language.
    struct Localized {
        const char* key;
        std::string english;
    };

    /// The frame of a pop-up on its template root: the root stretched over its parent, the
    /// dimming layer "Dim" (popUp->transparentBG) and the bordered window "Window" of
    /// `windowSize` (popUp->effectTarget), drawn from the sprite `windowSprite` (empty:
    /// "PopUpWindow<w>x<h>"). Returns the window.
    static engine::SceneObject* AddFrame(engine::SceneObject& root, PopUpBase* popUp,
                                         engine::Vec2 windowSize,
                                         const std::string& windowSprite = {});
    /// A shape of `size` drawn from `sprite` in `color` on `object`; lets the pointer through.
    static engine::Image* AddShape(engine::SceneObject* object, const std::string& sprite,
                                   engine::Vec2 size, engine::ShapeParams params,
                                   engine::Color color);
    /// The five-pointed star of the ratings.
    static engine::ShapeParams StarShape();
    /// A star of `size` in `color` on `object` (AddShape with StarShape()).
    static engine::Image* AddStar(engine::SceneObject* object, const std::string& sprite,
                                  engine::Vec2 size, engine::Color color);
    /// An emoji `glyph` of `size` centred under `parent`, moved by `offset`.
    static engine::Image* AddEmoji(engine::Engine& engine, engine::SceneObject* parent,
                                   const std::string& name, const char* glyph, float size,
                                   engine::Vec2 offset);
    /// A label of `size` centred under `parent`, moved by `offset`; its font is `fontSize`, or
    /// larger where this window would show it too small to read (ScreenLayout::Font).
    static engine::Text* AddText(engine::Engine& engine, engine::SceneObject* parent,
                                 const std::string& name, const std::string& text, int fontSize,
                                 engine::Color color, engine::Vec2 size, engine::Vec2 offset,
                                 bool bold = true);
    /// The same with a text of the translation tables.
    static engine::Text* AddText(engine::Engine& engine, engine::SceneObject* parent,
                                 const std::string& name, const Localized& text, int fontSize,
                                 engine::Color color, engine::Vec2 size, engine::Vec2 offset,
                                 bool bold = true);
    /// A window button of `size` centred under `parent`, moved by `offset`, with a caption of the
    /// translation tables and an emoji `icon` (null for none); as tall and its caption as large
    /// as this window needs for a comfortable tap.
    static engine::Button* AddButton(engine::Engine& engine, const std::string& name,
                                     engine::SceneObject* parent, engine::Vec2 size,
                                     engine::Vec2 offset, const Localized& caption,
                                     const char* icon, engine::Color color,
                                     std::function<void()> onClick);
};

}  // namespace tumblix
