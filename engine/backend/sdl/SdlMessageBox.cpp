#include "engine/backend/sdl/SdlMessageBox.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/backend/sdl/FontLibrary.h"
#include "engine/backend/sdl/TextFit.h"
#include "engine/core/Log.h"

namespace engine::sdl {
namespace {

// The game's own message window: the size, margins and fonts of a small dialog, in the dark
// violet and warm white of the game's screens.
constexpr int kWidth = 460;
constexpr int kMargin = 24;
constexpr int kTitlePixels = 22;
constexpr int kTextPixels = 16;
constexpr int kHintPixels = 13;
constexpr SDL_Color kBackground{36, 30, 62, 255};
constexpr SDL_Color kTitleColor{255, 214, 102, 255};
constexpr SDL_Color kTextColor{245, 240, 255, 255};
constexpr SDL_Color kHintColor{170, 160, 205, 255};
constexpr const char* kCloseHint = "Click or press a key to close";

// One line drawn to a texture, with where it goes.
struct DrawnLine {
    SDL_Texture* texture = nullptr;
    SDL_Rect place{};
};

// Draws `message` under `title` in a window of the program's own with its own fonts, for a
// display where SDL finds no message box of its own to use (no fonts for its X11 box, no
// helper program). Stays until a click, a key, the window's close or `seconds`.
bool ShowOwnMessageWindow(const std::string& title, const std::string& message, double seconds) {
    std::string error;
    std::unique_ptr<FontLibrary> fonts = FontLibrary::Open(error);
    if (!fonts) {
        Log::Warning("SdlMessageBox :: ShowOwnMessageWindow :: no fonts: " + error);
        return false;
    }
    // The lines first: they decide the window's height.
    const int textWidth = kWidth - 2 * kMargin;
    struct Line {
        std::string text;
        int pixels;
        bool bold;
        SDL_Color color;
        int gapAfter;
    };
    std::vector<Line> lines{{title, kTitlePixels, true, kTitleColor, 12}};
    auto width = [&](int pixels, bool bold) {
        return [&fonts, pixels, bold](std::string_view s) {
            return fonts->Measure(s, pixels, bold).first;
        };
    };
    for (const std::string& line :
         LayoutLines(message, true, static_cast<float>(textWidth), width(kTextPixels, false)))
        lines.push_back({line, kTextPixels, false, kTextColor, 4});
    lines.back().gapAfter = 18;
    lines.push_back({kCloseHint, kHintPixels, false, kHintColor, 0});
    int height = 2 * kMargin;
    for (const Line& line : lines)
        height += fonts->LineHeight(line.pixels, line.bold) + line.gapAfter;

    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, kWidth, height, SDL_WINDOW_SHOWN);
    if (!window) {
        Log::Warning(std::string("SdlMessageBox :: ShowOwnMessageWindow :: no window: ") +
                     SDL_GetError());
        return false;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        Log::Warning(std::string("SdlMessageBox :: ShowOwnMessageWindow :: no renderer: ") +
                     SDL_GetError());
        SDL_DestroyWindow(window);
        return false;
    }
    std::vector<DrawnLine> drawn;
    int y = kMargin;
    for (const Line& line : lines) {
        const int lineHeight = fonts->LineHeight(line.pixels, line.bold);
        const PixelBuffer pixels = fonts->RenderLine(line.text, line.pixels, line.bold);
        if (!pixels.empty()) {
            SDL_Texture* texture =
                SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                  pixels.width(), pixels.height());
            if (texture) {
                SDL_UpdateTexture(texture, nullptr, pixels.data(), pixels.pitch());
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureColorMod(texture, line.color.r, line.color.g, line.color.b);
                drawn.push_back({texture,
                                 {kMargin, y + (lineHeight - pixels.height()) / 2, pixels.width(),
                                  pixels.height()}});
            }
        }
        y += lineHeight + line.gapAfter;
    }
    auto draw = [&] {
        SDL_SetRenderDrawColor(renderer, kBackground.r, kBackground.g, kBackground.b, 255);
        SDL_RenderClear(renderer);
        for (const DrawnLine& line : drawn)
            SDL_RenderCopy(renderer, line.texture, nullptr, &line.place);
        SDL_RenderPresent(renderer);
    };
    draw();
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000.0);
    bool open = true;
    while (open && SDL_GetTicks64() < end) {
        SDL_Event event;
        if (!SDL_WaitEventTimeout(&event, 100)) continue;
        switch (event.type) {
            case SDL_QUIT:
            case SDL_KEYDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_FINGERUP:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED) draw();
                break;
            default:
                break;
        }
    }
    for (const DrawnLine& line : drawn) SDL_DestroyTexture(line.texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    return true;
}

}  // namespace

bool ShowErrorMessageBox(const std::string& title, const std::string& message) {
    // The video subsystem draws the box itself; without it SDL would look for a helper program.
    const bool video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    bool shown = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(),
                                          nullptr) == 0;
    if (!shown) {
        const std::string why = SDL_GetError();
        // A display where SDL's own box cannot draw (no fonts, no helper) still shows a window.
        shown = video && ShowOwnMessageWindow(title, message, kOwnWindowSeconds);
        if (!shown) Log::Warning("SdlMessageBox :: ShowErrorMessageBox :: no message box: " + why);
    }
    if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return shown;
}

}  // namespace engine::sdl
