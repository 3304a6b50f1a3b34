#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace tumblix {

/// Where the tubes of a board stand on the portrait screen, for every tube count the level
/// file uses: one row up to seven tubes, two rows above (the upper row takes the odd one).
/// Tubes are spaced evenly across the usable width and scaled up on small boards so that
/// every board fills the space between the top labels and the bottom controls.
class BoardLayout {
  public:
    /// One place of a tube.
    struct Place {
        engine::Vec3 position;  ///< centre of the tube, world units (canvas reference pixels)
        float scale = 1.0f;     ///< scale of the tube at this place; default 1
    };

    /// Width of a tube at scale 1, reference pixels.
    static constexpr float kTubeWidth = 136.0f;
    /// Height of a tube at scale 1, reference pixels.
    static constexpr float kTubeHeight = 540.0f;
    /// Centre-to-centre distance of two slots, reference pixels.
    static constexpr float kSlotPitch = 120.0f;
    /// Centre of the bottom slot below the tube's centre, reference pixels.
    static constexpr float kBottomSlotOffset = -194.0f;
    /// Size of a ball at scale 1, reference pixels.
    static constexpr float kBallSize = 112.0f;

    /// Largest tube count in one row.
    static constexpr int kMaxTubesInOneRow = 7;
    /// Width the tubes may use (the screen less a margin at each side), reference pixels.
    static constexpr float kUsableWidth = 1000.0f;
    /// Height the tubes may use between the labels above and the controls below.
    static constexpr float kUsableHeight = 1260.0f;
    /// Vertical centre of the board, reference pixels from the screen centre (a little low:
    /// the level label and move counter sit above it).
    static constexpr float kBoardCenterY = -30.0f;
    /// Room between the two rows, reference pixels at scale 1.
    static constexpr float kRowGap = 70.0f;
    /// Centre-to-centre spacing of neighbouring tubes at scale 1: a gap of a sixth of a tube,
    /// wide enough to aim a drop, narrow enough for seven balls of 100 px in a row.
    static constexpr float kTubePitch = 160.0f;
    /// Largest scale, so that four tubes are not giant.
    static constexpr float kMaxScale = 1.35f;

    /// The places for a board of `tubeCount` tubes (4 and up), tube 1 first: upper row left to
    /// right, then the lower row.
    static std::vector<Place> PlacesFor(int tubeCount);
};

}  // namespace tumblix
