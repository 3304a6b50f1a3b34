#include "content/ScreenLayout.h"

#include <algorithm>
#include <cmath>

#include "content/UiParts.h"
#include "engine/ui/Camera.h"
#include "engine/ui/UiPlacement.h"

namespace tumblix {

namespace {

// The designed sizes, at which a 540 x 960 window shows everything large enough.
constexpr float kSettingsSide = 130.0f;
constexpr float kTopGap = 20.0f;            // between the top row and the move counter's row
constexpr float kSecondRowHeight = 120.0f;  // the move counter panel
constexpr float kBoardBelowTopBar = 60.0f;  // room between the top bar and the tubes' area
constexpr float kBoardAboveControls = 10.0f;
constexpr float kSideMargin = 40.0f;  // between the window's sides and the tubes
constexpr float kCoinPanelWidth = 250.0f;
// Four buttons in the portrait row (restart, undo, hint, next move) within the 1080 canvas.
constexpr engine::Vec2 kRowButton{238.0f, 116.0f};
constexpr float kRowSpacing = 254.0f;
// A caption beside its icon needs this much room, points: the longest single words of the
// translations ("Recommencer", "Podpowiedź") at the smallest label size. Where a row of four
// leaves less, the buttons stand in two rows of two across the width.
constexpr float kMinCaptionPoints = 90.0f;
// Between the buttons of two rows of two, and their extra room at the window's sides: the count
// badges at the buttons' top right corners (content/InLevelControls) stand clear of the button
// above and of the window's edge.
constexpr float kGridGap = 44.0f;
constexpr float kGridSideRoom = 30.0f;
constexpr engine::Vec2 kColumnButton{420.0f, 150.0f};
constexpr float kColumnGap = 40.0f;
constexpr float kPortraitHeight = 1260.0f;  // the board area of the designed portrait window
constexpr float kMaxScale = 1.35f;
constexpr float kLargestScale = 1.8f;  // a tall landscape board may grow up to this

}  // namespace

float ScreenLayout::Control(float designed) const {
    if (pointsPerUnit <= 0.0f) return designed;
    return std::max(designed, kMinControlPoints / pointsPerUnit);
}

int ScreenLayout::Font(int designed) const {
    if (pointsPerUnit <= 0.0f) return designed;
    return std::max(designed, static_cast<int>(std::ceil(kMinLabelPoints / pointsPerUnit)));
}

ScreenLayout ScreenLayout::For(engine::Vec2 canvasSize, float pointsPerUnit) {
    ScreenLayout l;
    l.canvas = canvasSize;
    l.pointsPerUnit = pointsPerUnit;
    l.wide = canvasSize.x > canvasSize.y;
    const float halfW = canvasSize.x * 0.5f;
    const float halfH = canvasSize.y * 0.5f;

    // The top bar: coins, level label and settings button in one row, the counter below.
    l.topButtonSide = l.Control(kSettingsSide);
    l.topRowY = -(kEdgeMargin + l.topButtonSide * 0.5f);
    l.secondRowY = -(kEdgeMargin + l.topButtonSide + kTopGap + kSecondRowHeight * 0.5f);
    l.levelLabelWidth =
        2.0f * (halfW - kEdgeMargin - std::max(l.topButtonSide, kCoinPanelWidth) - 10.0f);
    const float topBarBottom = kEdgeMargin + l.topButtonSide + kTopGap + kSecondRowHeight;
    l.bannerGap = std::max(32.0f, pointsPerUnit > 0.0f ? kBannerGapPoints / pointsPerUnit : 0.0f);
    const float aboveBanner = -halfH + kBannerHeight + l.bannerGap;

    BoardLayout::Area& b = l.board;
    b.maxScale = kMaxScale;
    const float boardTop = halfH - topBarBottom - kBoardBelowTopBar;
    if (!l.wide) {
        // Portrait: the buttons in a row above the banner; a wider (tablet) window spreads them.
        const float spread = std::clamp(canvasSize.x / 1080.0f, 1.0f, 1.3f);
        const float height = l.Control(kRowButton.y);
        const float rowCaption = UiParts::CaptionWidthBesideIcon({kRowButton.x * spread, height});
        l.groupAnchor = {0.5f, 0.0f};
        if (rowCaption * pointsPerUnit >= kMinCaptionPoints) {
            l.buttonSize = {kRowButton.x * spread, height};
            const float spacing = kRowSpacing * spread;
            l.groupSize = {4.0f * spacing, l.buttonSize.y};
            l.buttonOffsets = {
                engine::Vec2{-1.5f * spacing, 0.0f}, engine::Vec2{-0.5f * spacing, 0.0f},
                engine::Vec2{0.5f * spacing, 0.0f}, engine::Vec2{1.5f * spacing, 0.0f}};
        } else {
            // Two rows of two: restart and undo above, hint and next move below.
            const float width =
                (canvasSize.x - 2.0f * (kEdgeMargin + kGridSideRoom) - kGridGap) * 0.5f;
            l.buttonSize = {width, height};
            const float dx = (width + kGridGap) * 0.5f, dy = (height + kGridGap) * 0.5f;
            l.groupSize = {2.0f * width + kGridGap, 2.0f * height + kGridGap};
            l.buttonOffsets = {engine::Vec2{-dx, dy}, engine::Vec2{dx, dy}, engine::Vec2{-dx, -dy},
                               engine::Vec2{dx, -dy}};
        }
        l.groupOffset = {0.0f, kBannerHeight + l.bannerGap + l.groupSize.y * 0.5f};
        const float boardBottom = aboveBanner + l.groupSize.y + kBoardAboveControls;
        b.centerX = 0.0f;
        b.width = canvasSize.x - 2.0f * kSideMargin;
        b.centerY = (boardTop + boardBottom) * 0.5f;
        b.height = boardTop - boardBottom;
    } else {
        // Landscape: the buttons in a column at the right, the board on the rest of the width.
        l.buttonSize = {kColumnButton.x, l.Control(kColumnButton.y)};
        const float pitch = l.buttonSize.y + kColumnGap;
        const float boardBottom = aboveBanner + kBoardAboveControls;
        const float columnLeft = halfW - kEdgeMargin - l.buttonSize.x;
        b.centerY = (boardTop + boardBottom) * 0.5f;
        b.height = boardTop - boardBottom;
        const float left = -halfW + kSideMargin;
        const float right = columnLeft - kSideMargin;
        b.centerX = (left + right) * 0.5f;
        b.width = right - left;
        b.maxScale = std::clamp(kMaxScale * b.height / kPortraitHeight, kMaxScale, kLargestScale);
        l.groupAnchor = {1.0f, 0.5f};
        l.groupSize = {l.buttonSize.x, 4.0f * pitch};
        l.groupOffset = {-(kEdgeMargin + l.buttonSize.x * 0.5f), b.centerY};
        l.buttonOffsets = {engine::Vec2{0.0f, 1.5f * pitch}, engine::Vec2{0.0f, 0.5f * pitch},
                           engine::Vec2{0.0f, -0.5f * pitch}, engine::Vec2{0.0f, -1.5f * pitch}};
    }
    return l;
}

ScreenLayout ScreenLayout::Current() {
    return For(engine::Camera::MainViewport().CanvasSize(), engine::UiPlacement::PointsPerUnit());
}

}  // namespace tumblix
