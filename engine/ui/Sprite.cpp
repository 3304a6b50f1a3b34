/*
 * Builds sprite descriptions through three factories, one per pixel source. Each fills in the
 * fields its source needs, raises negative sizes to 0 and finishes with MakeKey, after which the
 * sprite is handed out as const. The name stays out of the key, so equal pictures with different
 * names share one.
 */
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

// Four decimals are finer than one step of an 8-bit channel, about 0.0039, so such colours keep
// distinct keys.
std::string ColorKey(const Color& c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f,%.4f,%.4f,%.4f", c.r, c.g, c.b, c.a);
    return buf;
}

// Rounds to thousandths: 2.0004 and 2 both become "2.000".
std::string NumberKey(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}

}  // namespace

std::shared_ptr<const Sprite> Sprite::Picture(std::string name, std::string path, int width,
                                              int height) {
    // std::make_shared cannot reach the private constructor, hence the plain new.
    auto s = std::shared_ptr<Sprite>(new Sprite());
    s->name_ = std::move(name);
    s->path_ = std::move(path);
    s->width_ = std::max(width, 0);
    s->height_ = std::max(height, 0);
    s->source_ = SpriteSource::Picture;
    // Must come after the fields are set, because the key is computed once from their current
    // values.
    s->MakeKey();
    return s;
}

std::shared_ptr<const Sprite> Sprite::Shape(std::string name, int width, int height,
                                            const ShapeParams& params) {
    auto s = std::shared_ptr<Sprite>(new Sprite());
    s->name_ = std::move(name);
    s->width_ = std::max(width, 0);
    s->height_ = std::max(height, 0);
    s->source_ = SpriteSource::Shape;
    s->shape_ = params;
    s->MakeKey();
    return s;
}

std::shared_ptr<const Sprite> Sprite::Emoji(std::string name, std::string glyph, int size) {
    auto s = std::shared_ptr<Sprite>(new Sprite());
    s->name_ = std::move(name);
    s->glyph_ = std::move(glyph);
    s->width_ = s->height_ = std::max(size, 0);
    s->source_ = SpriteSource::Emoji;
    s->MakeKey();
    return s;
}

// The source prefix keeps the three kinds apart, and the clamped size is part of every key. A
// picture gives, for example, "picture:Sprites/Background:1080x1920".
void Sprite::MakeKey() {
    const std::string size = std::to_string(width_) + "x" + std::to_string(height_);
    switch (source_) {
        case SpriteSource::Picture:
            key_ = "picture:" + path_ + ":" + size;
            break;
        case SpriteSource::Emoji:
            key_ = "emoji:" + glyph_ + ":" + size;
            break;
        // Each shape parameter goes in whatever the kind. A field added to ShapeParams has to be
        // added here too, or shapes that differ only in it would share a key.
        case SpriteSource::Shape:
            key_ = "shape:" + std::to_string(static_cast<int>(shape_.kind)) + ":" + size + ":" +
                   ColorKey(shape_.fill) + ":" + ColorKey(shape_.border) + ":" +
                   NumberKey(shape_.borderWidth) + ":" + NumberKey(shape_.cornerRadius) + ":" +
                   std::to_string(shape_.points) + ":" + NumberKey(shape_.innerRatio) + ":" +
                   NumberKey(shape_.thickness);
            break;
    }
}

}  // namespace engine
