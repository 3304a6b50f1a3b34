#pragma once

namespace tumblix {

/// Names of the clips under "Audio/" and where the game plays them.
struct AudioClips {
    /// The background music, a loop of about 24 s.
    static constexpr const char* MUSIC_LOOP = "MusicLoop";
    /// A ball lifted from its tube.
    static constexpr const char* BALL_LIFT = "BallPop";
    /// A ball dropped into a tube.
    static constexpr const char* BALL_DROP = "BallDrop";
    /// A tube filled with four balls of one kind.
    static constexpr const char* TUBE_COMPLETE = "TubeChime";
    /// A level won.
    static constexpr const char* LEVEL_WIN = "WinFanfare";
    /// A button pressed.
    static constexpr const char* BUTTON_CLICK = "ButtonClick";
    /// A pop-up or panel closed.
    static constexpr const char* POPUP_CLOSE = "PopUpClose";
    /// A ball refused by a full tube, or a control that cannot act now.
    static constexpr const char* REFUSED = "Buzz";
};

}  // namespace tumblix
