/*
 * Stores a picture as a flat byte array and provides clipped pixel access, area-averaged scaling
 * and alpha blending. Resized and Blend read and write through At and Set. Both weight colours by
 * alpha while summing and divide it out at the end, because the stored format is straight alpha.
 */
#include "engine/graphics/PixelBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

// The sides are widened to size_t before multiplying, so large pictures do not overflow int.
PixelBuffer::PixelBuffer(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      bytes_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0) {
    // One zero side makes both zero, so 5 x 0 becomes 0 x 0.
    if (width_ == 0 || height_ == 0) width_ = height_ = 0;
}

Rgba8 PixelBuffer::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const std::uint8_t* p = &bytes_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void PixelBuffer::Set(int x, int y, Rgba8 value) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &bytes_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = value.r;
    p[1] = value.g;
    p[2] = value.b;
    p[3] = value.a;
}

PixelBuffer PixelBuffer::Resized(int width, int height) const {
    PixelBuffer out(width, height);
    if (out.empty() || empty()) return out;
    // Source pixels per output pixel. Going from 5 columns to 2 gives 2.5, so output column 0
    // covers source columns 0, 1 and half of 2, with weights 1, 1 and 0.5.
    double sx = static_cast<double>(width_) / out.width_;
    double sy = static_cast<double>(height_) / out.height_;
    for (int oy = 0; oy < out.height_; ++oy) {
        double y0 = oy * sy, y1 = (oy + 1) * sy;
        for (int ox = 0; ox < out.width_; ++ox) {
            double x0 = ox * sx, x1 = (ox + 1) * sx;
            double r = 0, g = 0, b = 0, a = 0, area = 0;
            for (int y = static_cast<int>(y0); y < std::min<double>(std::ceil(y1), height_); ++y) {
                double wy = std::min<double>(y + 1, y1) - std::max<double>(y, y0);
                for (int x = static_cast<int>(x0); x < std::min<double>(std::ceil(x1), width_);
                     ++x) {
                    double w = wy * (std::min<double>(x + 1, x1) - std::max<double>(x, x0));
                    if (w <= 0) continue;
                    Rgba8 p = At(x, y);
                    double pa = p.a * w;
                    r += p.r * pa;
                    g += p.g * pa;
                    b += p.b * pa;
                    a += pa;
                    area += w;
                }
            }
            // A fully transparent area has no colour to average; the pixel keeps the zeros from
            // construction.
            if (a <= 0 || area <= 0) continue;
            // Colour is divided by summed alpha, but alpha by area: opaque red and a transparent
            // pixel in equal parts give red 255 with alpha 127.5, rounded to 128.
            auto channel = [&](double v) {
                return static_cast<std::uint8_t>(std::lround(std::clamp(v / a, 0.0, 255.0)));
            };
            out.Set(ox, oy,
                    {channel(r), channel(g), channel(b),
                     static_cast<std::uint8_t>(std::lround(std::clamp(a / area, 0.0, 255.0)))});
        }
    }
    return out;
}

void PixelBuffer::Blend(const PixelBuffer& src, int x, int y) {
    for (int sy = 0; sy < src.height_; ++sy) {
        int dy = y + sy;
        if (dy < 0 || dy >= height_) continue;
        for (int sx = 0; sx < src.width_; ++sx) {
            int dx = x + sx;
            if (dx < 0 || dx >= width_) continue;
            Rgba8 s = src.At(sx, sy);
            // Skipping clear source pixels also keeps the division by a below from hitting zero.
            if (s.a == 0) continue;
            Rgba8 d = At(dx, dy);
            float sa = s.a / 255.0f, da = d.a / 255.0f;
            // White at alpha 128 over opaque black gives a = 1 and channels of 128.
            float a = sa + da * (1 - sa);
            auto mix = [&](std::uint8_t sc, std::uint8_t dc) {
                return static_cast<std::uint8_t>(
                    std::lround(std::clamp((sc * sa + dc * da * (1 - sa)) / a, 0.0f, 255.0f)));
            };
            Set(dx, dy,
                {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b),
                 static_cast<std::uint8_t>(std::lround(a * 255))});
        }
    }
}

}  // namespace engine
