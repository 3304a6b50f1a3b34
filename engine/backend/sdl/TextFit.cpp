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
            std::size_t i = 0;
            while (i < para.size()) {
                std::size_t sp = para.find(' ', i);
                std::string_view word =
                    para.substr(i, sp == std::string_view::npos ? std::string_view::npos : sp - i);
                std::string candidate =
                    line.empty() ? std::string(word) : line + " " + std::string(word);
                if (!line.empty() && width(candidate) > maxWidth) {
                    lines.push_back(line);
                    line = std::string(word);
                } else {
                    line = std::move(candidate);
                }
                if (sp == std::string_view::npos) break;
                i = sp + 1;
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
