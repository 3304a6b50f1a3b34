#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "game/rules/LevelRules.h"

namespace tumblix {

/// Where the tubes of a board stand, for every tube count the level file uses, inside the
/// board area of the window (Area): one row up to seven tubes; above that two rows (the upper
/// row takes the odd one), or one row where a wide area shows the tubes larger so. Tubes are
/// spaced evenly across the area's width and scaled up on small boards so that every board
/// fills the space between the top labels and the controls.
class BoardLayout {
  public:
    /// The rectangle the tubes may use, world units (canvas reference pixels).
    struct Area {
        float centerX = 0.0f;    ///< default the screen centre
        float centerY = -30.0f;  ///< default a little low: the labels stand above the board
        float width = 1000.0f;   ///< default the 1080 portrait canvas less a margin each side
        float height = 1260.0f;  ///< default the room between the labels and the controls
        float maxScale = 1.35f;  ///< largest tube scale, so that four tubes are not giant
        float Top() const { return centerY + height * 0.5f; }
        float Bottom() const { return centerY - height * 0.5f; }
        float Left() const { return centerX - width * 0.5f; }
        float Right() const { return centerX + width * 0.5f; }
    };

    /// One place of a tube.
    struct Place {
        engine::Vec3 position;  ///< centre of the tube, world units (canvas reference pixels)
        float scale = 1.0f;     ///< scale of the tube at this place; default 1
    };

    /// Width of a tube at scale 1, reference pixels.
    static constexpr float kTubeWidth = 136.0f;
    /// Centre-to-centre distance of two slots, reference pixels.
    static constexpr float kSlotPitch = 120.0f;
    /// Glass of a tube beyond its slots (the round bottom and the rim), reference pixels.
    static constexpr float kTubeEnds = 60.0f;
    /// Height of a tube at scale 1, reference pixels: a pitch per slot and the two ends (540).
    static constexpr float kTubeHeight = static_cast<float>(kTubeCapacity) * kSlotPitch + kTubeEnds;
    /// From the bottom of the glass up to the centre of the bottom slot, reference pixels.
    static constexpr float kBottomSlotInset = 76.0f;
    /// Centre of the bottom slot below the tube's centre, reference pixels (-194).
    static constexpr float kBottomSlotOffset = -kTubeHeight / 2 + kBottomSlotInset;
    /// Size of a ball at scale 1, reference pixels.
    static constexpr float kBallSize = 112.0f;

    /// Largest tube count in one row.
    static constexpr int kMaxTubesInOneRow = 7;
    /// Room between the two rows, reference pixels at scale 1.
    static constexpr float kRowGap = 70.0f;
    /// Centre-to-centre spacing of neighbouring tubes at scale 1: a gap of a sixth of a tube,
    /// wide enough to aim a drop, narrow enough for seven balls of 100 px in a row.
    static constexpr float kTubePitch = 160.0f;

    /// The places for a board of `tubeCount` tubes (4 and up) in the portrait area of a 1080 x
    /// 1920 canvas, tube 1 first: upper row left to right, then the lower row.
    static std::vector<Place> PlacesFor(int tubeCount);
    /// The same inside `area`.
    static std::vector<Place> PlacesFor(int tubeCount, const Area& area);
};

}  // namespace tumblix
