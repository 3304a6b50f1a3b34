/*
 * Turns UTF-8 lines into pixels using several fonts. Split decodes a line and cuts it into runs
 * that each need one font; Measure adds up the run widths, and RenderLine draws the runs
 * separately and blends them side by side. Text faces are opened on first use and cached by size
 * and weight, while the emoji font is opened once and its output scaled. Open must succeed first,
 * since the other methods rely on the emoji font and font paths it sets.
 */
#include "engine/backend/sdl/FontLibrary.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/backend/sdl/FontLocator.h"
#include "engine/backend/sdl/SurfacePixels.h"
#include "engine/core/Log.h"

namespace engine::sdl {
namespace {

// Decodes one UTF-8 code point at `i` and advances; malformed bytes read as U+FFFD.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    // Plain char may be signed, which would break the shifts and comparisons below.
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    // The lead byte's top bits give the number of bytes that follow: 0xE2 shifted right by 4 is
    // 14, so 2. Continuation bytes and 0xF8 upwards give -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // Also catches a sequence cut off by the end of the line. Only one byte is skipped, so
    // decoding resumes at the very next one.
    if (extra < 0 || i + extra >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    // Keeps the payload bits of the lead byte. For E2 82 AC that is 2, then 0x82 after the second
    // byte and 0x20AC after the third.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return cp;
}

bool IsJoiner(char32_t cp) {
    // Zero-width joiner, emoji variation selector, enclosing keycap, skin tones and tag
    // characters. Skin tones also lie in the pictograph range, so Split has to test for joiners
    // first.
    return cp == 0x200D || cp == 0xFE0F || cp == 0x20E3 || (cp >= 0x1F3FB && cp <= 0x1F3FF) ||
           (cp >= 0xE0020 && cp <= 0xE007F);
}

bool IsPictograph(char32_t cp) {
    // The range includes the regional indicators, so the two halves of a flag end up in one run.
    return cp >= 0x1F000 && cp <= 0x1FAFF;
}

// Symbols DejaVu also draws in black and white; they become colour emoji only when asked for
// with the emoji variation selector.
bool IsSymbol(char32_t cp) {
    return (cp >= 0x2190 && cp <= 0x21FF) || (cp >= 0x2300 && cp <= 0x23FF) ||
           (cp >= 0x2600 && cp <= 0x27BF) || (cp >= 0x2B00 && cp <= 0x2BFF) || cp == 0x00A9 ||
           cp == 0x00AE;
}

// Takes ownership of `surface` and frees it whether or not the conversion works. A null surface,
// as from a failed render, gives an empty buffer.
PixelBuffer ToPixels(SDL_Surface* surface) {
    if (!surface) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return {};
    PixelBuffer out = CopyPixels(*rgba, rgba->w, rgba->h);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace

// Holds the open fonts and the caches. Split is const but can still fill the caches, because it
// reaches them through a pointer.
struct FontLibrary::Impl {
    std::string textPath;
    std::string boldPath;  // empty: bold is drawn by SDL_ttf from the regular face
    TTF_Font* emoji = nullptr;
    // Size 32 is stored under 64 for regular and 65 for bold.
    std::map<int, TTF_Font*> text;  // key: size * 2 + bold
    std::vector<FontLocator::Face> fallbackFaces;
    std::map<std::pair<int, int>, TTF_Font*> fallbacks;  // key: face, size * 2 + bold

    ~Impl() {
        // Fonts have to be closed before TTF_Quit shuts the library down.
        for (auto& [size, font] : text) TTF_CloseFont(font);
        for (auto& [key, font] : fallbacks)
            if (font) TTF_CloseFont(font);
        if (emoji) TTF_CloseFont(emoji);
        TTF_Quit();
    }

    // Fallback face `face` at a size; null when it cannot open (logged once).
    TTF_Font* Fallback(int face, int size, bool bold = false) {
        // Clamped before the key is built, so sizes 0 and 1 share one entry, as do 512 and
        // anything above.
        size = std::clamp(size, 1, 512);
        const std::pair<int, int> key{face, size * 2 + (bold ? 1 : 0)};
        auto it = fallbacks.find(key);
        if (it != fallbacks.end()) return it->second;
        const FontLocator::Face& f = fallbackFaces[static_cast<std::size_t>(face)];
        TTF_Font* font = TTF_OpenFontIndex(f.path.c_str(), size, f.index);
        if (!font) {
            Log::Error("font " + f.path + " cannot open: " + TTF_GetError());
        } else if (bold) {
            TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        }
        // A failed open is cached as null too, so it is neither retried nor logged again for this
        // size.
        fallbacks[key] = font;
        return font;
    }

    // The face that draws a plain code point: -1 for the main font (also when no face has it,
    // so the main font's missing-glyph box shows), else the first fallback face that has it.
    int FaceFor(char32_t cp) {
        // Latin letters and other low code points skip the glyph lookup and go straight to the
        // main font.
        if (cp < 0x0250 || fallbackFaces.empty()) return -1;
        // Coverage does not depend on size, so one fixed size serves for the test; Open has
        // already loaded it.
        TTF_Font* main = Text(32);
        if (main && TTF_GlyphIsProvided32(main, cp)) return -1;
        for (std::size_t i = 0; i < fallbackFaces.size(); ++i) {
            TTF_Font* font = Fallback(static_cast<int>(i), 32);
            if (font && TTF_GlyphIsProvided32(font, cp)) return static_cast<int>(i);
        }
        return -1;
    }

    TTF_Font* RunFont(const TextRun& run, int size, bool bold) {
        if (run.fallback >= 0) {
            // The face was chosen at size 32 and may still fail to open at this size; the main
            // font then draws the run.
            if (TTF_Font* font = Fallback(run.fallback, size, bold)) return font;
        }
        return Text(size, bold);
    }

    TTF_Font* Text(int size, bool bold = false) {
        size = std::clamp(size, 1, 512);
        int key = size * 2 + (bold ? 1 : 0);
        auto it = text.find(key);
        if (it != text.end()) return it->second;
        const std::string& path = bold && !boldPath.empty() ? boldPath : textPath;
        TTF_Font* font = TTF_OpenFont(path.c_str(), size);
        if (!font) {
            Log::Error("font " + path + " cannot open: " + TTF_GetError());
        } else if (bold && boldPath.empty()) {
            // Synthetic bold is set only on the regular file; a real bold face would otherwise be
            // thickened twice.
            TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        }
        text[key] = font;
        return font;
    }

    // Factor from emoji-font pixels to the line height of the text font at `size`.
    double EmojiScale(int size) {
        TTF_Font* t = Text(size);
        int h = t ? TTF_FontHeight(t) : size;
        // A text height of 32 against an emoji height of 128 gives 0.25. The lower bound of 1
        // avoids dividing by zero.
        return static_cast<double>(h) / std::max(TTF_FontHeight(emoji), 1);
    }
};

std::unique_ptr<FontLibrary> FontLibrary::Open(std::string& error) {
    auto textPath = FontLocator::TextFont(error);
    if (!textPath) return nullptr;
    auto emojiPath = FontLocator::EmojiFont(error);
    if (!emojiPath) return nullptr;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("SDL_ttf cannot start: ") + TTF_GetError();
        return nullptr;
    }
    std::unique_ptr<FontLibrary> lib(new FontLibrary());
    lib->impl_ = std::make_unique<Impl>();
    lib->impl_->textPath = *textPath;
    std::filesystem::path bold =
        std::filesystem::path(*textPath).parent_path() / "DejaVuSans-Bold.ttf";
    // The bold file is optional: without it boldPath stays empty and Text thickens the regular
    // face.
    if (std::filesystem::exists(bold)) lib->impl_->boldPath = bold.string();
    lib->impl_->fallbackFaces = FontLocator::FallbackFaces();
    lib->impl_->emoji = TTF_OpenFont(emojiPath->c_str(), kEmojiFontSize);
    if (!lib->impl_->emoji) {
        error = "font " + *emojiPath + " cannot open at " + std::to_string(kEmojiFontSize) +
                " px: " + TTF_GetError() +
                " (reinstall it with: apt-get install --reinstall fonts-noto-color-emoji)";
        return nullptr;
    }
    // Opening one size now reports an unusable text font here instead of at the first draw.
    if (!lib->impl_->Text(32)) {
        error = "font " + *textPath + " cannot open: " + TTF_GetError() +
                " (reinstall it with: apt-get install --reinstall fonts-dejavu-core)";
        return nullptr;
    }
    return lib;
}

FontLibrary::~FontLibrary() = default;

// Each piece is cut straight from the line, malformed bytes included, so the run texts joined in
// order give back the line exactly.
std::vector<TextRun> FontLibrary::Split(std::string_view line) const {
    std::vector<TextRun> runs;
    std::size_t i = 0;
    bool joinNext = false;
    while (i < line.size()) {
        std::size_t start = i;
        char32_t cp = NextCodePoint(line, i);
        bool emoji;
        if (joinNext || IsJoiner(cp)) {
            // Joiners and the code point after a zero-width joiner stay with the run before.
            emoji = runs.empty() ? IsPictograph(cp) : runs.back().emoji;
        } else if (IsPictograph(cp)) {
            emoji = true;
        } else if (IsSymbol(cp)) {
            // Looks ahead on a copy so the selector is not consumed. For U+2764 followed by U+FE0F
            // the heart starts an emoji run, and the selector joins it on the next pass.
            std::size_t peek = i;
            emoji = peek < line.size() && NextCodePoint(line, peek) == 0xFE0F;
        } else {
            emoji = false;
        }
        // Lets a symbol such as U+2695 after a joiner stay in an emoji run without a selector of
        // its own.
        joinNext = cp == 0x200D;
        std::string_view piece = line.substr(start, i - start);
        int face = -1;
        if (!emoji) {
            // Spaces and joiners stay with the run before, whatever its face.
            face = (cp == ' ' || IsJoiner(cp)) && !runs.empty() && !runs.back().emoji
                       ? runs.back().fallback
                       : impl_->FaceFor(cp);
        }
        // Emoji runs and main-font runs both have face -1, so the emoji flag has to match as well.
        if (!runs.empty() && runs.back().emoji == emoji && runs.back().fallback == face) {
            runs.back().text += piece;
        } else {
            runs.push_back({std::string(piece), emoji, face});
        }
    }
    return runs;
}

int FontLibrary::LineHeight(int pixelSize, bool bold) {
    TTF_Font* font = impl_->Text(pixelSize, bold);
    // This is the advance from line to line, which can differ from the font height that Measure
    // returns.
    return font ? TTF_FontLineSkip(font) : pixelSize;
}

std::pair<int, int> FontLibrary::Measure(std::string_view line, int pixelSize, bool bold) {
    TTF_Font* font = impl_->Text(pixelSize, bold);
    if (!font) return {0, 0};
    int width = 0;
    for (const TextRun& run : Split(line)) {
        int w = 0, h = 0;
        if (run.emoji) {
            TTF_SizeUTF8(impl_->emoji, run.text.c_str(), &w, &h);
            // Each emoji run is rounded by itself, after scaling from the emoji font's own size.
            width += static_cast<int>(std::lround(w * impl_->EmojiScale(pixelSize)));
        } else {
            TTF_SizeUTF8(impl_->RunFont(run, pixelSize, bold), run.text.c_str(), &w, &h);
            width += w;
        }
    }
    // The height is the main font's whatever the runs hold; RenderLine can return a taller
    // picture.
    return {width, TTF_FontHeight(font)};
}

// Works in two passes, because the size of the output is known only once every run has been drawn.
PixelBuffer FontLibrary::RenderLine(std::string_view line, int pixelSize, bool bold) {
    TTF_Font* font = impl_->Text(pixelSize, bold);
    if (!font || line.empty()) return {};
    std::vector<PixelBuffer> pieces;
    int width = 0;
    int height = TTF_FontHeight(font);
    const SDL_Color white{255, 255, 255, 255};
    for (const TextRun& run : Split(line)) {
        PixelBuffer piece;
        if (run.emoji) {
            PixelBuffer big =
                ToPixels(TTF_RenderUTF8_Blended(impl_->emoji, run.text.c_str(), white));
            double s = impl_->EmojiScale(pixelSize);
            piece = big.Resized(std::max(1, static_cast<int>(std::lround(big.width() * s))),
                                std::max(1, static_cast<int>(std::lround(big.height() * s))));
        } else {
            piece = ToPixels(TTF_RenderUTF8_Blended(impl_->RunFont(run, pixelSize, bold),
                                                    run.text.c_str(), white));
        }
        width += piece.width();
        height = std::max(height, piece.height());
        pieces.push_back(std::move(piece));
    }
    PixelBuffer out(width, height);
    int x = 0;
    for (const PixelBuffer& piece : pieces) {
        // Pieces are centred vertically: one 30 high in a line of 40 starts at y = 5.
        out.Blend(piece, x, (height - piece.height()) / 2);
        x += piece.width();
    }
    return out;
}

// Only ever shrinks: a size at or above the font's own height returns the picture unscaled.
PixelBuffer FontLibrary::RenderEmoji(std::string_view glyph, int pixelSize) {
    if (glyph.empty()) return {};
    const SDL_Color white{255, 255, 255, 255};
    std::string text(glyph);
    PixelBuffer big = ToPixels(TTF_RenderUTF8_Blended(impl_->emoji, text.c_str(), white));
    if (big.empty()) {
        Log::Warning("emoji '" + text + "' cannot be drawn: " + TTF_GetError());
        return {};
    }
    int h = std::max(pixelSize, 1);
    if (h >= big.height()) return big;
    // Keeps the proportions: a 136 x 128 picture asked for at 32 becomes 34 x 32.
    int w = std::max(1, static_cast<int>(std::lround(big.width() * double(h) / big.height())));
    return big.Resized(w, h);
}

}  // namespace engine::sdl
