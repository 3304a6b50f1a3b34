#pragma once

#include "engine/core/Math.h"

namespace tumblix {

/// The game's colours, each named by the role it plays (RGBA fractions). A colour that plays
/// several roles is defined once and named again for each, so a role can be given its own
/// value later without touching the others. The demo scene keeps its own; the services' screens
/// (house ads, the social network's log-in) are not the game's and keep theirs.
struct Palette {
    using Color = engine::Color;

    // ---- the pop-up frame ----

    /// The dimming layer behind a pop-up; its alpha is the opening effect's final dim.
    static constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.68f};
    /// A pop-up's window.
    static constexpr Color kWindow{0.17f, 0.19f, 0.36f, 1.0f};
    /// The window's border: the frame's gold.
    static constexpr Color kWindowBorder{1.0f, 0.78f, 0.26f, 1.0f};
    /// A panel inside a window (the move count, the bonus meter, the level map's list).
    static constexpr Color kPanel{0.09f, 0.10f, 0.20f, 1.0f};
    /// A pop-up's title.
    static constexpr Color kTitle{1.0f, 0.86f, 0.35f, 1.0f};
    /// A pop-up's body text and captions.
    static constexpr Color kBody{0.88f, 0.90f, 0.98f, 1.0f};
    /// The warm white of messages: floating texts, the level label, the achievements' title,
    /// the level map's notice, the loading screen's title.
    static constexpr Color kWarmText{1.0f, 0.93f, 0.62f, 1.0f};

    // ---- stars and rewards ----

    /// An earned star.
    static constexpr Color kStarLit{1.0f, 0.80f, 0.16f, 1.0f};
    /// An unearned star on a window.
    static constexpr Color kStarDark{0.30f, 0.32f, 0.48f, 1.0f};
    /// An unearned star on a level map cell (darker: the cell is smaller).
    static constexpr Color kCellStarDark{0.14f, 0.15f, 0.28f, 1.0f};
    /// The glow behind the bonus gift.
    static constexpr Color kFlare{1.0f, 0.92f, 0.55f, 0.45f};
    /// Coin amounts.
    static constexpr Color kCoin{1.0f, 0.82f, 0.22f, 1.0f};

    // ---- buttons, by what they do ----

    /// Play again, restart; also the top bar's settings button.
    static constexpr Color kAgainButton{0.42f, 0.36f, 0.80f, 1.0f};
    /// Closing a pop-up that has no other way back.
    static constexpr Color kCloseButton = kAgainButton;
    /// The language switch.
    static constexpr Color kLanguageButton = kAgainButton;
    /// Next level, continue, claim.
    static constexpr Color kNextButton{0.22f, 0.66f, 0.38f, 1.0f};
    /// A quiet way out (the bonus's continue, the main menu, the rating's close).
    static constexpr Color kQuietButton{0.38f, 0.40f, 0.52f, 1.0f};
    /// The rating prompt's rate button.
    static constexpr Color kRateButton{1.0f, 0.80f, 0.20f, 1.0f};
    /// Undo.
    static constexpr Color kUndoButton{0.20f, 0.56f, 0.78f, 1.0f};
    /// Sharing.
    static constexpr Color kShareButton = kUndoButton;
    /// The sound and music switches.
    static constexpr Color kSwitchButton = kUndoButton;
    /// The hint.
    static constexpr Color kHintButton{0.93f, 0.55f, 0.18f, 1.0f};
    /// The daily puzzle's buttons: the hint's orange, a day's warm colour.
    static constexpr Color kDailyButton = kHintButton;
    /// Opening the achievements.
    static constexpr Color kAchievementsButton = kHintButton;
    /// The social network's log-in, in the network's blue.
    static constexpr Color kFacebookButton{0.23f, 0.35f, 0.60f, 1.0f};
    /// The store page's like.
    static constexpr Color kLikeButton{0.86f, 0.30f, 0.45f, 1.0f};
    /// The count badge on a button (hints left).
    static constexpr Color kBadge{0.90f, 0.22f, 0.30f, 1.0f};

    // ---- the in-level screen ----

    /// The level label above the board.
    static constexpr Color kLevelLabel = kWarmText;
    /// Small captions of the screen (the move counter's caption, the loading screen's labels).
    static constexpr Color kCaption{0.78f, 0.82f, 0.95f, 1.0f};
    /// The panel under the level label and the move counter.
    static constexpr Color kControlPanel{0.08f, 0.09f, 0.18f, 0.85f};
    /// The settings pop-up's switch labels.
    static constexpr Color kSettingsLabel{0.86f, 0.89f, 0.98f, 1.0f};
    /// The floating "copied" message of the social rows.
    static constexpr Color kSocialMessage{0.08f, 0.09f, 0.18f, 0.92f};

    // ---- the level map ----

    /// A won level's cell, in a lighter violet than the replay buttons.
    static constexpr Color kWonCell{0.36f, 0.32f, 0.72f, 1.0f};
    /// The current level's cell, in the green of "next".
    static constexpr Color kCurrentCell = kNextButton;
    /// A locked level's cell.
    static constexpr Color kLockedCell{0.25f, 0.26f, 0.34f, 1.0f};
    /// A locked level's number.
    static constexpr Color kLockedNumber{0.58f, 0.60f, 0.68f, 1.0f};
    /// The ring round the current level's cell.
    static constexpr Color kCurrentRing = kTitle;
    /// The notice strip of the map.
    static constexpr Color kNotice{0.05f, 0.05f, 0.11f, 0.94f};
    /// The notice's text.
    static constexpr Color kNoticeText = kWarmText;

    // ---- the achievements ----

    /// The backdrop behind the achievements card.
    static constexpr Color kBackdrop{0.02f, 0.03f, 0.08f, 0.75f};
    /// The achievements card.
    static constexpr Color kCard{0.17f, 0.19f, 0.35f, 1.0f};
    /// One achievement's row.
    static constexpr Color kRow{0.11f, 0.12f, 0.24f, 1.0f};
    /// The empty part of a progress bar.
    static constexpr Color kBarBack{0.06f, 0.07f, 0.14f, 1.0f};
    /// The filled part of a progress bar, in the frame's gold.
    static constexpr Color kBarFill = kWindowBorder;
    /// A completed achievement's count and bar.
    static constexpr Color kDone{0.36f, 0.82f, 0.45f, 1.0f};

    // ---- screens around the play ----

    /// The loading screen's background.
    static constexpr Color kLoadingBackground{0.13f, 0.15f, 0.28f, 1.0f};
    /// The panel of the "no playable level" screen.
    static constexpr Color kErrorPanel{0.08f, 0.09f, 0.18f, 1.0f};
    /// Its title.
    static constexpr Color kErrorTitle{1.0f, 0.55f, 0.50f, 1.0f};
    /// Its reason text.
    static constexpr Color kErrorText{0.85f, 0.87f, 0.95f, 1.0f};
    /// The strip of the "progress cannot be saved" notice.
    static constexpr Color kUnsavedStrip{0.55f, 0.30f, 0.05f, 0.92f};
    /// Its text.
    static constexpr Color kUnsavedText{1.0f, 0.95f, 0.85f, 1.0f};
    /// The card behind a tutorial step.
    static constexpr Color kTutorialCard{0.05f, 0.06f, 0.13f, 0.88f};
    /// Its text.
    static constexpr Color kTutorialText{1.0f, 0.96f, 0.80f, 1.0f};
};

}  // namespace tumblix
