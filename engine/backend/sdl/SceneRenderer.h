#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/graphics/PixelBuffer.h"
#include "engine/ui/DrawItem.h"
#include "engine/ui/Viewport.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

class FontLibrary;

/// Draws the ordered draw items of a scene onto one SDL renderer (the window's, or an offscreen
/// software renderer for screenshots: the same code either way). Sprites become textures once:
/// shapes and emoji are drawn at the size they appear on screen for the current window, pictures
/// are loaded from the resources; texts are drawn line by line. Textures live in a cache keyed
/// by what they show and are dropped when unused for a while.
class SceneRenderer {
  public:
    /// Draws onto `renderer` (not owned; must outlive this) with the fonts of `fonts`.
    SceneRenderer(SDL_Renderer* renderer, FontLibrary& fonts);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Clears to `background`, then draws `items` back to front mapped through `viewport`.
    /// Does not present.
    void Render(const std::vector<DrawItem>& items, const Viewport& viewport, Color background);

    /// What the window shows where nothing is drawn when the scene has no camera: black.
    static constexpr Color kNoCameraBackground{0.0f, 0.0f, 0.0f, 1.0f};

    /// Number of textures held.
    std::size_t TextureCount() const { return textures_.size(); }
    /// Frames a texture may stay unused before it is dropped; default 300.
    void SetTextureLifetime(int frames) { lifetime_ = frames; }

  private:
    struct Entry {
        SDL_Texture* texture = nullptr;  // null: the pixels could not be made (logged once)
        int width = 0, height = 0;
        std::int64_t lastUsed = 0;
    };
    const Entry& Texture(const std::string& key, const std::function<PixelBuffer()>& make);
    void DrawImage(const DrawItem& item, const Viewport& vp);
    void DrawText(const DrawItem& item, const Viewport& vp);
    void Sweep();

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    std::unordered_map<std::string, Entry> textures_;
    std::int64_t frame_ = 0;
    int lifetime_ = 300;
    float screenHeight_ = 0;
};

}  // namespace engine::sdl
