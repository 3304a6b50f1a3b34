#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// One pixel: 8-bit red, green, blue and straight (not premultiplied) alpha.
struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba8&) const = default;
};

/// An RGBA picture in memory: rows top first, four bytes per pixel (R, G, B, A), straight alpha.
/// The layout matches SDL's ABGR8888 on little-endian machines, so the backend uploads it as is.
class PixelBuffer {
  public:
    PixelBuffer() = default;
    /// A transparent picture of the given size in pixels (negative sizes count as 0).
    PixelBuffer(int width, int height);

    /// Width in pixels.
    int width() const { return width_; }
    /// Height in pixels.
    int height() const { return height_; }
    /// True when the picture has no pixel.
    bool empty() const { return width_ == 0 || height_ == 0; }

    /// The pixel at column x, row y (row 0 is the top); transparent black outside the picture.
    Rgba8 At(int x, int y) const;
    /// Sets the pixel at column x, row y; ignored outside the picture.
    void Set(int x, int y, Rgba8 value);

    /// The raw bytes, width * height * 4, rows top first; valid until the buffer changes size.
    const std::uint8_t* data() const { return bytes_.data(); }
    /// The raw bytes for writing.
    std::uint8_t* data() { return bytes_.data(); }
    /// Bytes per row (width * 4).
    int pitch() const { return width_ * 4; }

    /// A copy scaled to width x height by area averaging (alpha-weighted, so transparent pixels
    /// do not darken the edges); good for large reductions such as emoji bitmaps.
    PixelBuffer Resized(int width, int height) const;
    /// Copies `src` onto this picture with its top-left corner at (x, y), blending by alpha
    /// ("source over"); parts outside are clipped.
    void Blend(const PixelBuffer& src, int x, int y);

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace engine
