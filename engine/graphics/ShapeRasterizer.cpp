#include "engine/graphics/ShapeRasterizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {
namespace {

struct P {
    float x = 0, y = 0;
};

// Fraction of a pixel covered by a shape whose signed distance at the pixel centre is d
// (negative inside). A linear ramp one pixel wide gives the anti-aliased edge.
float Coverage(float d) {
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

// One pixel covering `borderPart` of the border colour and `fillPart` of the fill colour (the
// two parts do not overlap), back to straight alpha.
Rgba8 Mix(Rgba8 border, float borderPart, Rgba8 fill, float fillPart) {
    float wb = border.a / 255.0f * borderPart;
    float wf = fill.a / 255.0f * fillPart;
    float a = wb + wf;
    if (a <= 0) return {};
    auto ch = [&](std::uint8_t b, std::uint8_t f) {
        return static_cast<std::uint8_t>(
            std::lround(std::clamp((b * wb + f * wf) / a, 0.0f, 255.0f)));
    };
    return {ch(border.r, fill.r), ch(border.g, fill.g), ch(border.b, fill.b),
            static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255))};
}

// Fills a picture from a signed distance function in pixel units; the border is the band
// between the edge and borderWidth inside it, the fill everything deeper.
template <class Sdf>
PixelBuffer Rasterize(int width, int height, float borderWidth, Rgba8 fill, Rgba8 border, Sdf sdf) {
    PixelBuffer out(width, height);
    float bw = std::max(borderWidth, 0.0f);
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            float d = sdf(P{x + 0.5f, y + 0.5f});
            float outer = Coverage(d);
            if (outer <= 0) continue;
            float inner = bw > 0 ? std::min(Coverage(d + bw), outer) : outer;
            out.Set(x, y, Mix(border, outer - inner, fill, inner));
        }
    }
    return out;
}

float RoundedBoxDistance(P p, float cx, float cy, float hx, float hy, float r) {
    float qx = std::abs(p.x - cx) - (hx - r);
    float qy = std::abs(p.y - cy) - (hy - r);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Signed distance to a simple closed polygon (negative inside).
float PolygonDistance(P p, const std::vector<P>& v) {
    float d = (p.x - v[0].x) * (p.x - v[0].x) + (p.y - v[0].y) * (p.y - v[0].y);
    bool inside = false;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        P e{v[j].x - v[i].x, v[j].y - v[i].y};
        P w{p.x - v[i].x, p.y - v[i].y};
        float t = std::clamp((w.x * e.x + w.y * e.y) / (e.x * e.x + e.y * e.y), 0.0f, 1.0f);
        P b{w.x - e.x * t, w.y - e.y * t};
        d = std::min(d, b.x * b.x + b.y * b.y);
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x) {
            inside = !inside;
        }
    }
    return inside ? -std::sqrt(d) : std::sqrt(d);
}

}  // namespace

PixelBuffer ShapeRasterizer::Draw(const RoundedRectShape& s) {
    float hx = std::max(s.width, 0) / 2.0f, hy = std::max(s.height, 0) / 2.0f;
    float r = std::clamp(s.cornerRadius, 0.0f, std::min(hx, hy));
    return Rasterize(s.width, s.height, s.borderWidth, s.fill, s.border,
                     [=](P p) { return RoundedBoxDistance(p, hx, hy, hx, hy, r); });
}

PixelBuffer ShapeRasterizer::Draw(const CircleShape& s) {
    float r = std::max(s.diameter, 0) / 2.0f;
    return Rasterize(s.diameter, s.diameter, s.borderWidth, s.fill, s.border,
                     [=](P p) { return std::hypot(p.x - r, p.y - r) - r; });
}

PixelBuffer ShapeRasterizer::Draw(const StarShape& s) {
    int points = std::max(s.points, 2);
    float outer = std::max(s.size, 0) / 2.0f;
    float inner = outer * std::clamp(s.innerRatio, 0.05f, 1.0f);
    std::vector<P> poly;
    poly.reserve(static_cast<std::size_t>(points) * 2);
    for (int i = 0; i < points * 2; ++i) {
        // Image rows grow downwards, so "up" is -90 degrees.
        float angle = -std::numbers::pi_v<float> / 2 + std::numbers::pi_v<float> * i / points;
        float radius = i % 2 == 0 ? outer : inner;
        poly.push_back({outer + radius * std::cos(angle), outer + radius * std::sin(angle)});
    }
    return Rasterize(s.size, s.size, s.borderWidth, s.fill, s.border,
                     [&](P p) { return PolygonDistance(p, poly); });
}

PixelBuffer ShapeRasterizer::Draw(const RingShape& s) {
    float r = std::max(s.size, 0) / 2.0f;
    float half = std::clamp(s.thickness, 0.0f, r) / 2.0f;
    float mid = r - half;
    return Rasterize(s.size, s.size, 0, s.color, s.color,
                     [=](P p) { return std::abs(std::hypot(p.x - r, p.y - r) - mid) - half; });
}

}  // namespace engine
