#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

/// Where a sprite's pixels come from.
enum class SpriteSource {
    Picture,  ///< a picture file of the app resources
    Shape,    ///< a shape drawn once from parameters
    Emoji,    ///< a glyph of the colour emoji font
};

/// The procedural shapes.
enum class ShapeKind {
    RoundedRect,  ///< rectangle with rounded corners and an optional border
    Circle,       ///< filled disc with an optional border
    Star,         ///< star with `points` tips
    Ring,         ///< circle outline of `thickness`
};

/// Parameters of a procedural shape, in the sprite's own pixels.
struct ShapeParams {
    ShapeKind kind = ShapeKind::RoundedRect;  ///< default rounded rectangle
    Color fill = Color::White();              ///< inside colour; default white
    Color border = Color::Clear();            ///< border colour; default none
    float borderWidth = 0.0f;                 ///< pixels; default 0 (no border)
    float cornerRadius = 0.0f;  ///< rounded rectangle corner radius, pixels; default 0
    int points = 5;             ///< star tips; default 5
    float innerRatio = 0.5f;    ///< star inner radius / outer radius; default 0.5
    float thickness = 8.0f;     ///< ring line width, pixels; default 8

    bool operator==(const ShapeParams&) const = default;
};

/// A description of a picture an Image shows: its name, its pixel size and where its pixels
/// come from. The backend turns a description into a texture once and caches it by Key();
/// this class holds no pixels. Immutable; shared as `SpritePtr` (content makes sprites once and
/// hands the same pointer to many images).
class Sprite {
  public:
    /// A picture from the resources at `path` (no extension, e.g. "Sprites/Background"),
    /// `width` x `height` pixels.
    static std::shared_ptr<const Sprite> Picture(std::string name, std::string path, int width,
                                                 int height);
    /// A shape drawn into `width` x `height` pixels.
    static std::shared_ptr<const Sprite> Shape(std::string name, int width, int height,
                                               const ShapeParams& params);
    /// The emoji `glyph` (UTF-8 text, one emoji) drawn into a `size` x `size` square.
    static std::shared_ptr<const Sprite> Emoji(std::string name, std::string glyph, int size);

    /// The sprite's name (as the content gave it).
    const std::string& name() const { return name_; }
    /// Width in pixels.
    int width() const { return width_; }
    /// Height in pixels.
    int height() const { return height_; }
    /// Width and height in pixels.
    Vec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    /// Where the pixels come from.
    SpriteSource source() const { return source_; }
    /// The picture path (Picture sprites; empty otherwise).
    const std::string& path() const { return path_; }
    /// The emoji text (Emoji sprites; empty otherwise).
    const std::string& glyph() const { return glyph_; }
    /// The shape parameters (meaningful for Shape sprites).
    const ShapeParams& shape() const { return shape_; }
    /// A text that is equal for two sprites exactly when they describe the same pixels (the
    /// backend's texture cache key).
    const std::string& Key() const { return key_; }

  private:
    Sprite() = default;
    void MakeKey();

    std::string name_;
    int width_ = 0;
    int height_ = 0;
    SpriteSource source_ = SpriteSource::Picture;
    std::string path_;
    std::string glyph_;
    ShapeParams shape_;
    std::string key_;
};

/// How sprites are passed around: shared, never changed.
using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
