#include "engine/backend/sdl/TextFit.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/FontLibrary.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

namespace engine::sdl {
namespace {

// The smallest font a shrinking text is drawn with, in pixels.
constexpr int kMinShrunkPixels = 8;

// A piece of a paragraph no line breaks inside: a word between spaces, or one character of a
// script written without spaces (kana, Han, Hangul), punctuation kept with its neighbour.
struct Piece {
    std::string text;
    bool spaceBefore = false;  // joined to the piece before by a space on one line
};

// The code point starting at `at` and its length in bytes (a bad byte counts as one).
std::pair<char32_t, std::size_t> Decode(std::string_view s, std::size_t at) {
    const auto b = static_cast<unsigned char>(s[at]);
    const std::size_t len = b < 0x80           ? 1
                            : (b >> 5) == 0x6  ? 2
                            : (b >> 4) == 0xE  ? 3
                            : (b >> 3) == 0x1E ? 4
                                               : 1;
    if (len == 1 || at + len > s.size()) return {b, 1};
    char32_t cp = b & (0x7F >> len);
    for (std::size_t i = 1; i < len; ++i)
        cp = (cp << 6) | (static_cast<unsigned char>(s[at + i]) & 0x3F);
    return {cp, len};
}

// Scripts written without spaces between words: a line may break between any two characters.
bool NoSpaceScript(char32_t c) {
    return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// Punctuation that never starts a line (it stays with the character before it).
bool Closing(char32_t c) {
    switch (c) {
        case 0x3001:
        case 0x3002:
        case 0xFF0C:
        case 0xFF0E:
        case 0xFF01:
        case 0xFF1F:
        case 0xFF1A:
        case 0xFF1B:
        case 0x300D:
        case 0x300F:
        case 0xFF09:
        case 0x3011:
        case 0x30FC:
        case 0x30FB:
        case '!':
        case '?':
        case '.':
        case ',':
        case ':':
        case ';':
        case ')':
            return true;
        default:
            return false;
    }
}

// Punctuation that never ends a line (it stays with the character after it).
bool Opening(char32_t c) {
    return c == 0x300C || c == 0x300E || c == 0xFF08 || c == 0x3010 || c == '(';
}

std::vector<Piece> Pieces(std::string_view para) {
    std::vector<Piece> pieces;
    bool space = false;
    char32_t previous = 0;
    for (std::size_t i = 0; i < para.size();) {
        if (para[i] == ' ') {
            space = true;
            previous = ' ';
            ++i;
            continue;
        }
        const auto [c, len] = Decode(para, i);
        // A break before this character: after a space, or beside a character of a script
        // without spaces, unless punctuation holds the two together.
        const bool breakBefore =
            pieces.empty() || space ||
            ((NoSpaceScript(c) || NoSpaceScript(previous)) && !Closing(c) && !Opening(previous));
        if (breakBefore) pieces.push_back({std::string(), space && !pieces.empty()});
        pieces.back().text.append(para.substr(i, len));
        space = false;
        previous = c;
        i += len;
    }
    return pieces;
}

}  // namespace

std::vector<std::string> LayoutLines(std::string_view text, bool wrap, float maxWidth,
                                     const std::function<int(std::string_view)>& width) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view para = text.substr(start, end - start);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        if (!wrap || maxWidth <= 0 || width(para) <= maxWidth) {
            lines.emplace_back(para);
        } else {
            std::string line;
            for (const Piece& piece : Pieces(para)) {
                std::string candidate =
                    line.empty() ? piece.text : line + (piece.spaceBefore ? " " : "") + piece.text;
                if (!line.empty() && width(candidate) > maxWidth) {
                    lines.push_back(line);
                    line = piece.text;
                } else {
                    line = std::move(candidate);
                }
            }
            lines.push_back(line);
        }
        start = end + 1;
    }
    return lines;
}

FittedText FitText(FontLibrary& fonts, const DrawItem& item, float scale) {
    FittedText fit;
    fit.pixelSize = std::clamp(static_cast<int>(std::lround(item.fontSize * scale)), 1, 512);
    fit.boxWidth = item.size.x * scale;
    fit.boxHeight = item.size.y * scale;
    auto measure = [&](std::string_view line) {
        return fonts.Measure(line, fit.pixelSize, item.bold).first;
    };
    auto layOut = [&] {
        fit.lines = LayoutLines(item.text, item.wrap, fit.boxWidth, measure);
        fit.lineHeight = fonts.LineHeight(fit.pixelSize, item.bold);
        fit.widest = 0;
        for (const std::string& line : fit.lines) fit.widest = std::max(fit.widest, measure(line));
    };
    layOut();
    if (item.shrinkToFit) {
        const int floorPx =
            std::max(kMinShrunkPixels,
                     static_cast<int>(std::lround(Text::kMinShrunkPoints * Screen::dpi() / 96.0f)));
        while (fit.pixelSize > floorPx && !fit.Fits()) {
            fit.pixelSize = std::max(floorPx, fit.pixelSize * 12 / 13);
            layOut();
        }
    }
    return fit;
}

}  // namespace engine::sdl
