#pragma once

namespace tumblix {

/// Analytics event names of this game. Names ending in an underscore are prefixes: the caller
/// appends a level id or a name ("LevelStarted_" for level 7 gives LevelStarted_7).
struct LogConstants {
    static constexpr const char* EVENT_RATE_POPUP_RATE = "RatePopUp_Rate";
    static constexpr const char* EVENT_RATE_POPUP_CLOSE = "RatePopUp_Close";
    static constexpr const char* EVENT_LEVEL_COMPLETED_START = "LevelCompleted_Start";
    static constexpr const char* EVENT_LEVEL_COMPLETED_NEXT = "LevelCompleted_Next";
    static constexpr const char* EVENT_LEVEL_COMPLETED_RESTART = "LevelCompleted_Restart";
    static constexpr const char* EVENT_APP_DOWLOAD_SOURCE = "AppDownloadSource";
    static constexpr const char* EVENT_INGAME_UNDO_MOVE = "InGame_UndoMove";
    static constexpr const char* EVENT_INGAME_RESTART = "InGame_Restart";
    static constexpr const char* EVENT_INGAME_SOLVE_LEVEL = "InGame_SolveLevel";
    /// Coins paid to the player (a won level, a rewarded video) and spent (the next-move hint);
    /// parameters "amount", "reason" and "balance".
    static constexpr const char* EVENT_COINS_EARNED = "Coins_Earned";
    static constexpr const char* EVENT_COINS_SPENT = "Coins_Spent";
    static constexpr const char* EVENT_LOADING_COMPLETED = "LoadingCompleted";
    static constexpr const char* EVENT_TUTORIAL_STARTED = "TutorialStarted_";
    static constexpr const char* EVENT_TUTORIAL_FINISHED = "TutorialFinished_";
    static constexpr const char* EVENT_LEVEL_STARTED = "LevelStarted_";
    static constexpr const char* EVENT_LEVEL_COMPLETED = "LevelCompleted_";
};

}  // namespace tumblix
