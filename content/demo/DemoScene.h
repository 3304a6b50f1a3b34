#pragma once

namespace tumblix {

/// A demonstration scene that shows the engine at work until the game's own scenes exist:
/// a title, three stars, a tube (rounded rectangle with a border) holding four emoji balls with
/// a ring around the top one, a label and a button whose click makes the balls hop (tweens).
/// Object names: "Tube_1", "Ball_0".."Ball_3" (bottom first), "Ring", "Star_0".."Star_2",
/// "Title", "Label", "BounceButton".
class DemoScene {
  public:
    /// The scene's name.
    static constexpr const char* kName = "Demo";
    /// Emoji of the balls, bottom first.
    static constexpr const char* kBalls[4] = {"\xF0\x9F\x8D\x8E", "\xF0\x9F\x8D\x8B",
                                              "\xF0\x9F\x8D\x87", "\xF0\x9F\x8D\x89"};
    /// Where the tube's centre sits, reference pixels from the screen centre.
    static constexpr float kTubeX = 0.0f, kTubeY = -60.0f;
    /// Tube size and one slot's height, reference pixels.
    static constexpr float kTubeWidth = 230.0f, kTubeHeight = 820.0f, kSlot = 190.0f;
    /// Ball size, reference pixels.
    static constexpr float kBallSize = 165.0f;
    /// Button centre and size, reference pixels.
    static constexpr float kButtonY = -730.0f, kButtonWidth = 460.0f, kButtonHeight = 150.0f;
    /// Button colour (bytes): a clear green the screenshot test looks for.
    static constexpr int kButtonRgb[3] = {46, 168, 92};

    /// Registers the scene builder under kName.
    static void Register();
    /// Builds the scene's objects (the builder).
    static void Build();
};

}  // namespace tumblix
