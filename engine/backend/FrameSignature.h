#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/DrawItem.h"
#include "engine/ui/Viewport.h"

namespace engine {

/// A 64-bit digest of everything a frame shows (every draw item's place, size, turn, colour,
/// picture, fill and text, and the viewport). Two frames with the same digest look the same,
/// so the window need not draw the second one.
class FrameSignature {
  public:
    /// The digest of `items` seen through `viewport`.
    static std::uint64_t Of(const std::vector<DrawItem>& items, const Viewport& viewport);
};

}  // namespace engine
