/*
 * Turns a list of draw items into SDL copies, one frame per Render call. Render advances the frame
 * counter, records the output height, clears the target and sends each visible item to the text or
 * the image path. Both paths build a string key and ask one shared cache for the texture, which
 * makes the pixels only on a miss, then tint it and copy it with y flipped from the viewport's
 * upward axis to SDL's downward one. The frame counter stamps each cache use, and a periodic sweep
 * after drawing destroys entries that have gone unused too long.
 */
#include "engine/backend/sdl/SceneRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/FontLibrary.h"
#include "engine/backend/sdl/PngFile.h"
#include "engine/backend/sdl/TextFit.h"
#include "engine/core/Log.h"
#include "engine/graphics/ShapeRasterizer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Sprite.h"

namespace engine::sdl {
namespace {

// Side caps both texture dimensions here; a shape larger on screen is rastered at the cap and
// stretched by the copy.
constexpr int kMaxTextureSide = 2048;

Rgba8 ToRgba(const Color& c) {
    auto ch = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

// Raster scale for a sprite drawn over `item`: screen pixels per sprite pixel, rounded up to
// a step of sqrt(2) so that a scale tween does not redraw the texture every frame.
float RasterScale(const DrawItem& item, const Sprite& sprite, float viewScale) {
    float sx = sprite.width() > 0 ? item.size.x / sprite.width() : 1.0f;
    float sy = sprite.height() > 0 ? item.size.y / sprite.height() : 1.0f;
    // The larger axis decides, so neither is rastered too coarsely. The floor of 1/64 keeps log2
    // away from zero.
    float desired = std::max(viewScale * std::max(sx, sy), 1.0f / 64.0f);
    // For example 1.1 and 1.4 both give 2^(1/2), about 1.414. The small subtraction keeps a value
    // a rounding error above an exact step, such as 1.0, from jumping to the next one.
    return std::exp2(std::ceil(std::log2(desired) * 2.0f - 1e-4f) / 2.0f);
}

// At least 1, so a sprite shrunk below half a pixel still gets a texture.
int Side(float pixels) {
    return std::clamp(static_cast<int>(std::lround(pixels)), 1, kMaxTextureSide);
}

PixelBuffer ShapePixels(const Sprite& sprite, float scale) {
    const ShapeParams& p = sprite.shape();
    int w = Side(sprite.width() * scale), h = Side(sprite.height() * scale);
    Rgba8 fill = ToRgba(p.fill), border = ToRgba(p.border);
    switch (p.kind) {
        case ShapeKind::RoundedRect:
            return ShapeRasterizer::Draw(RoundedRectShape{.width = w,
                                                          .height = h,
                                                          .cornerRadius = p.cornerRadius * scale,
                                                          .borderWidth = p.borderWidth * scale,
                                                          .fill = fill,
                                                          .border = border});
        // Circle, star and ring are drawn in a square of the larger side; the copy in DrawImage
        // then squeezes it into the item's rectangle unless the aspect is preserved.
        case ShapeKind::Circle:
            return ShapeRasterizer::Draw(CircleShape{.diameter = std::max(w, h),
                                                     .borderWidth = p.borderWidth * scale,
                                                     .fill = fill,
                                                     .border = border});
        case ShapeKind::Star:
            return ShapeRasterizer::Draw(StarShape{.size = std::max(w, h),
                                                   .points = p.points,
                                                   .innerRatio = p.innerRatio,
                                                   .borderWidth = p.borderWidth * scale,
                                                   .fill = fill,
                                                   .border = border});
        case ShapeKind::Ring:
            return ShapeRasterizer::Draw(
                RingShape{.size = std::max(w, h), .thickness = p.thickness * scale, .color = fill});
    }
    return {};
}

// Both failures return an empty buffer, which Texture caches as an entry without a texture, so the
// file is not searched for again on every frame.
PixelBuffer PicturePixels(const Sprite& sprite) {
    auto file = Resources::FindFile(sprite.path(), {".png"});
    if (!file) return {};  // logged by Resources
    std::string error;
    auto pixels = PngFile::Load(file->string(), error);
    if (!pixels) {
        Log::Error("sprite " + sprite.name() + ": " + error);
        return {};
    }
    return std::move(*pixels);
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, FontLibrary& fonts)
    : renderer_(renderer), fonts_(fonts) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// SDL_DestroyRenderer also frees the textures of its renderer, so this must run first or the
// cached handles would dangle.
SceneRenderer::~SceneRenderer() {
    for (auto& [key, entry] : textures_) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
}

// The key must name everything that affects the pixels, because `make` runs only on a miss. It
// runs before this returns, so callers may capture locals by reference. The returned reference
// survives later insertions into the unordered_map, but not the entry's removal by Sweep.
const SceneRenderer::Entry& SceneRenderer::Texture(const std::string& key,
                                                   const std::function<PixelBuffer()>& make) {
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        Entry entry;
        PixelBuffer pixels = make();
        if (!pixels.empty()) {
            entry.texture =
                SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                  pixels.width(), pixels.height());
            if (entry.texture) {
                SDL_UpdateTexture(entry.texture, nullptr, pixels.data(), pixels.pitch());
                SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
                entry.width = pixels.width();
                entry.height = pixels.height();
            } else {
                Log::Error("texture for " + key + " cannot be made: " + SDL_GetError());
            }
        }
        // Stored even when the texture is null, so a failure is neither retried nor logged again
        // while the entry lives.
        it = textures_.emplace(key, entry).first;
    }
    it->second.lastUsed = frame_;
    return it->second;
}

void SceneRenderer::Render(const std::vector<DrawItem>& items, const Viewport& viewport,
                           Color background) {
    ++frame_;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    // DrawImage and DrawText flip y with this height, so it is set before any item is drawn.
    screenHeight_ = static_cast<float>(outH);
    Rgba8 bg = ToRgba(background);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);
    for (const DrawItem& item : items) {
        // Besides saving work, dropping empty sizes keeps the aspect division in DrawImage away
        // from a zero height.
        if (item.color.a <= 0.0f || item.size.x <= 0.0f || item.size.y <= 0.0f) continue;
        if (item.kind == DrawKind::Text) {
            DrawText(item, viewport);
        } else {
            DrawImage(item, viewport);
        }
    }
    // With a lifetime of 300, a texture goes 301 to 360 frames after its last use, depending on
    // where that fell between sweeps.
    if (frame_ % 60 == 0) Sweep();
}

void SceneRenderer::DrawImage(const DrawItem& item, const Viewport& vp) {
    const float scale = vp.Scale();
    const Entry* entry = nullptr;
    bool fitAspect = item.preserveAspect;
    // An item without a sprite is a plain rectangle: one white pixel stretched to its size and
    // coloured by the tint.
    if (!item.sprite) {
        entry = &Texture("white", [] {
            PixelBuffer px(1, 1);
            px.Set(0, 0, {255, 255, 255, 255});
            return px;
        });
    } else {
        const Sprite& sprite = *item.sprite;
        switch (sprite.source()) {
            case SpriteSource::Shape: {
                float k = RasterScale(item, sprite, scale);
                // The stepped scale is part of the key, so a growing shape adds one texture per
                // step instead of one per frame.
                entry = &Texture(sprite.Key() + "@" + std::to_string(k),
                                 [&] { return ShapePixels(sprite, k); });
                break;
            }
            case SpriteSource::Emoji: {
                float k = RasterScale(item, sprite, scale);
                int px = Side(sprite.height() * k);
                entry = &Texture(sprite.Key() + "@" + std::to_string(px),
                                 [&] { return fonts_.RenderEmoji(sprite.glyph(), px); });
                fitAspect = true;  // an emoji never stretches
                break;
            }
            case SpriteSource::Picture:
                // No scale in the key: a picture has one texture at its file's size, and the copy
                // does the scaling.
                entry = &Texture(sprite.Key(), [&] { return PicturePixels(sprite); });
                break;
        }
    }
    if (!entry || !entry->texture) return;

    Vec3 c = vp.WorldToScreen(Vec3(item.center));
    float w = item.size.x * scale, h = item.size.y * scale;
    if (fitAspect && entry->width > 0 && entry->height > 0) {
        float aspect = static_cast<float>(entry->width) / entry->height;
        // Shrinks the side that is too long: a square texture in a 200 by 100 box is drawn 100 by
        // 100, centred.
        if (w / h > aspect) {
            w = h * aspect;
        } else {
            h = w / aspect;
        }
    }
    float fill = std::clamp(item.fillAmount, 0.0f, 1.0f);
    if (fill <= 0.0f) return;
    // SDL draws with y down from the top-left corner.
    SDL_FRect dst{c.x - w / 2, screenHeight_ - c.y - h / 2, w, h};
    SDL_Rect src{0, 0, entry->width, entry->height};
    SDL_FPoint pivot{w / 2, h / 2};
    if (fill < 1.0f) {
        // Filling from the bottom up: keep the lower part of the picture and of the rectangle,
        // rotating about the centre of the whole rectangle.
        int srcH = std::max(1, static_cast<int>(std::lround(entry->height * fill)));
        src.y = entry->height - srcH;
        src.h = srcH;
        float cut = h * (1.0f - fill);
        dst.y += cut;
        dst.h -= cut;
        // The pivot is relative to the top of the cut rectangle. With h 50 and fill 0.25 the cut
        // is 37.5, so the pivot moves from 25 to -12.5, above what is drawn.
        pivot.y -= cut;
    }
    Rgba8 col = ToRgba(item.color);
    // Tint and alpha are state of the cached texture, which other items may share, so they are set
    // before every copy.
    SDL_SetTextureColorMod(entry->texture, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(entry->texture, col.a);
    // SDL turns clockwise for positive angles, hence the minus sign.
    SDL_RenderCopyExF(renderer_, entry->texture, &src, &dst, -item.rotation, &pivot, SDL_FLIP_NONE);
}

void SceneRenderer::DrawText(const DrawItem& item, const Viewport& vp) {
    if (item.text.empty()) return;
    const FittedText fit = FitText(fonts_, item, vp.Scale());
    const int px = fit.pixelSize, lineHeight = fit.lineHeight;
    const std::vector<std::string>& lines = fit.lines;
    const float boxW = fit.boxWidth, boxH = fit.boxHeight;
    const float total = static_cast<float>(lineHeight) * static_cast<float>(lines.size());

    Vec3 c = vp.WorldToScreen(Vec3(item.center));
    float cx = c.x, cy = screenHeight_ - c.y;
    // With a box 100 high centred at 300 and 40 of text, fractions 1, 0.5 and 0 put the top at
    // 250, 280 and 310.
    float top = cy - boxH / 2 + (1.0f - VerticalFraction(item.alignment)) * (boxH - total);
    float hx = HorizontalFraction(item.alignment);
    float rad = item.rotation * Mathf::Deg2Rad;
    float cs = std::cos(rad), sn = std::sin(rad);
    Rgba8 col = ToRgba(item.color);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A blank line draws nothing but still takes its height, since the position comes from the
        // index.
        if (lines[i].empty()) continue;
        const std::string& line = lines[i];
        // Colour is left out of the key because it is applied as a tint, so equal lines in
        // different colours share a texture.
        const Entry& entry = Texture("text:" + std::to_string(px) + (item.bold ? "b:" : ":") + line,
                                     [&] { return fonts_.RenderLine(line, px, item.bold); });
        if (!entry.texture) continue;
        float w = static_cast<float>(entry.width), h = static_cast<float>(entry.height);
        float lx = cx - boxW / 2 + hx * (boxW - w) + w / 2;
        float ly = top + static_cast<float>(i) * lineHeight + lineHeight / 2.0f;
        // Turn the line's centre about the box centre (counter-clockwise on screen).
        float dx = lx - cx, dy = ly - cy;
        float rx = cx + dx * cs + dy * sn;
        float ry = cy - dx * sn + dy * cs;
        SDL_FRect dst{rx - w / 2, ry - h / 2, w, h};
        SDL_SetTextureColorMod(entry.texture, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(entry.texture, col.a);
        // The null pivot turns the line about its own centre, which has already been moved to its
        // turned place.
        SDL_RenderCopyExF(renderer_, entry.texture, nullptr, &dst, -item.rotation, nullptr,
                          SDL_FLIP_NONE);
    }
}

// Must not run while a reference from Texture is in use. Entries without a texture expire too,
// after which the next draw tries to make them again.
void SceneRenderer::Sweep() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > lifetime_) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::sdl
