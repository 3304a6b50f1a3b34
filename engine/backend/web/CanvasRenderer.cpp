#include "engine/backend/web/CanvasRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/web/WebBridge.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"

namespace engine::web {
namespace {

// Emoji glyphs are drawn once per size into a cached picture; sizes go up in steps of sqrt(2)
// so that a scale tween reuses a few pictures instead of drawing the glyph every frame.
int EmojiPixels(float screenSide) {
    float desired = std::max(screenSide, 1.0f);
    float stepped = std::exp2(std::ceil(std::log2(desired) * 2.0f - 1e-4f) / 2.0f);
    return std::clamp(static_cast<int>(std::lround(stepped)), 1, 1024);
}

// The smallest line height a shrinking text is drawn with, canvas pixels: the smallest label a
// player can read (Text::kMinShrunkPoints), as the desktop renderer has it.
int ShrinkFloorPixels() {
    return std::max(8,
                    static_cast<int>(std::lround(Text::kMinShrunkPoints * Screen::dpi() / 96.0f)));
}

int ShapeCode(ShapeKind kind) {
    switch (kind) {
        case ShapeKind::RoundedRect:
            return 0;
        case ShapeKind::Circle:
            return 1;
        case ShapeKind::Star:
            return 2;
        case ShapeKind::Ring:
            return 3;
    }
    return 0;
}

}  // namespace

void CanvasRenderer::Render(const std::vector<DrawItem>& items, const Viewport& viewport,
                            Color background, float heightPixels) {
    height_ = heightPixels;
    tw_begin(background.r, background.g, background.b);
    for (const DrawItem& item : items) {
        if (item.color.a <= 0.0f) continue;
        if (item.size.x <= 0.0f || item.size.y <= 0.0f) {
            // An emoji at scale 0 is about to grow in: its glyph is drawn ahead.
            if (item.kind == DrawKind::Image && item.sprite &&
                item.sprite->source() == SpriteSource::Emoji) {
                const std::string& glyph = item.sprite->glyph();
                tw_emoji_warm(glyph.data(), static_cast<int>(glyph.size()));
            }
            continue;
        }
        if (item.kind == DrawKind::Text) {
            DrawText(item, viewport);
        } else {
            DrawImage(item, viewport);
        }
    }
    tw_end();
}

void CanvasRenderer::DrawImage(const DrawItem& item, const Viewport& vp) {
    const float scale = vp.Scale();
    const float fill = std::clamp(item.fillAmount, 0.0f, 1.0f);
    if (fill <= 0.0f) return;
    Vec3 c = vp.WorldToScreen(Vec3(item.center));
    const float x = c.x, y = height_ - c.y;
    float w = item.size.x * scale, h = item.size.y * scale;
    const Color& tint = item.color;
    if (!item.sprite) {
        tw_rect(x, y, w, h, item.rotation, tint.r, tint.g, tint.b, tint.a, fill);
        return;
    }
    const Sprite& sprite = *item.sprite;
    switch (sprite.source()) {
        case SpriteSource::Shape: {
            const ShapeParams& p = sprite.shape();
            // Shape lengths are in sprite pixels: scale them as the sprite is stretched.
            float sx = sprite.width() > 0 ? w / static_cast<float>(sprite.width()) : 1.0f;
            float sy = sprite.height() > 0 ? h / static_cast<float>(sprite.height()) : 1.0f;
            float k = std::min(sx, sy);
            if (item.preserveAspect && sprite.width() > 0 && sprite.height() > 0) {
                w = static_cast<float>(sprite.width()) * k;
                h = static_cast<float>(sprite.height()) * k;
            }
            // The tint's colour is baked into the shape's picture, its alpha applied when drawn
            // (so a fade reuses the picture).
            tw_shape(ShapeCode(p.kind), x, y, w, h, item.rotation, p.fill.r * tint.r,
                     p.fill.g * tint.g, p.fill.b * tint.b, p.fill.a, p.border.r * tint.r,
                     p.border.g * tint.g, p.border.b * tint.b, p.border.a, p.borderWidth * k,
                     p.cornerRadius * k, p.points, p.innerRatio, p.thickness * k, fill, tint.a);
            break;
        }
        case SpriteSource::Emoji: {
            // An emoji never stretches: it fits the smaller side.
            const std::string& glyph = sprite.glyph();
            tw_emoji(glyph.data(), static_cast<int>(glyph.size()), x, y, w, h, item.rotation,
                     tint.a, fill, EmojiPixels(std::min(w, h)));
            break;
        }
        case SpriteSource::Picture: {
            auto file = Resources::FindFile(sprite.path(), {".png"});
            if (!file) return;  // logged by Resources
            const std::string path = file->string();
            tw_picture(path.data(), static_cast<int>(path.size()), x, y, w, h, item.rotation,
                       tint.a, fill, item.preserveAspect ? 1 : 0);
            break;
        }
    }
}

void CanvasRenderer::DrawText(const DrawItem& item, const Viewport& vp) {
    if (item.text.empty()) return;
    const float scale = vp.Scale();
    Vec3 c = vp.WorldToScreen(Vec3(item.center));
    const Color& col = item.color;
    tw_text(item.text.data(), static_cast<int>(item.text.size()), c.x, height_ - c.y,
            item.size.x * scale, item.size.y * scale, item.rotation, col.r, col.g, col.b, col.a,
            std::max(1.0f, item.fontSize * scale), HorizontalFraction(item.alignment),
            VerticalFraction(item.alignment), item.wrap ? 1 : 0, item.bold ? 1 : 0,
            item.shrinkToFit ? ShrinkFloorPixels() : 0);
}

}  // namespace engine::web
