#pragma once

#include <array>

#include "content/BoardLayout.h"
#include "engine/core/Math.h"

namespace tumblix {

/// Where the parts of the game scene stand in a window of any size: the top bar (coins, level
/// label, settings button; below them the move counter and the goal), the in-level buttons and
/// the board area. Sizes are reference pixels grown where the window would show a control
/// smaller than kMinControlPoints or a label smaller than kMinLabelPoints. A portrait window
/// puts the buttons in a row above the banner strip (in two rows of two where a row of four
/// would leave a caption too little room beside its icon: phones) and the board between; a
/// landscape window puts the board at the left and the buttons in a column beside it, and lets the
/// board use the width (one long row where that shows the tubes larger). Positions are world units
/// with the origin at the canvas centre.
struct ScreenLayout {
    /// Smallest side of a control, points: 44 and a little room for rounding.
    static constexpr float kMinControlPoints = 46.0f;
    /// Smallest label, points.
    static constexpr float kMinLabelPoints = 11.5f;
    /// Smallest gap between the banner strip and the controls, points.
    static constexpr float kBannerGapPoints = 8.0f;
    /// Height of the banner strip at the bottom of the canvas, reference pixels.
    static constexpr float kBannerHeight = 150.0f;
    /// Clear room between the window's edges and the controls at them, reference pixels.
    static constexpr float kEdgeMargin = 30.0f;

    engine::Vec2 canvas{1080.0f, 1920.0f};  ///< canvas size, reference pixels
    float pointsPerUnit = 0.5f;             ///< points of the window per reference pixel
    bool wide = false;                      ///< landscape: board beside the controls

    float topButtonSide = 130.0f;    ///< side of the settings button (and top row height)
    float topRowY = -95.0f;          ///< centre of the top row, below the canvas top
    float secondRowY = -240.0f;      ///< centre of the move counter's row, below the canvas top
    float levelLabelWidth = 500.0f;  ///< room of the level label between coins and settings

    float bannerGap = 32.0f;                  ///< clear gap above the banner strip
    engine::Vec2 buttonSize{238.0f, 116.0f};  ///< each in-level button
    /// The buttons' group: its anchor on the canvas, its size, and its centre's offset from it.
    engine::Vec2 groupAnchor{0.5f, 0.0f};
    engine::Vec2 groupSize{1016.0f, 116.0f};
    engine::Vec2 groupOffset{0.0f, 240.0f};
    /// Centres of the restart, undo, hint and next-move buttons, from the group's centre.
    std::array<engine::Vec2, 4> buttonOffsets{};

    BoardLayout::Area board;  ///< where the tubes stand

    /// `designed` pixels, or more where this window would show them below kMinControlPoints.
    float Control(float designed) const;
    /// A font size of `designed` pixels, or more where it would show below kMinLabelPoints.
    int Font(int designed) const;

    /// The layout of a canvas of `canvasSize` reference pixels shown at `pointsPerUnit`.
    static ScreenLayout For(engine::Vec2 canvasSize, float pointsPerUnit);
    /// The layout of the current window.
    static ScreenLayout Current();
};

}  // namespace tumblix
