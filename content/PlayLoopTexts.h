#pragma once

#include <string>
#include <string_view>

namespace tumblix {

/// Every text a player reads in the pop-ups and floating texts of the play loop, by key, in
/// English: the one place to hand them to the localized-text component.
struct PlayLoopTexts {
    struct Entry {
        const char* key;
        const char* english;
    };

    static constexpr Entry kEntries[] = {
        {"LevelCompleted_Title", "Level Complete!"},
        {"LevelCompleted_Level", "LEVEL "},
        {"LevelCompleted_Moves", "MOVES"},
        {"LevelCompleted_Bonus", "BONUS"},
        {"LevelCompleted_PlayAgain", "Again"},
        {"LevelCompleted_Next", "Next"},
        {"Bonus_Title", "Bonus Meter Full!"},
        {"Bonus_Body", "You won 8 levels!\nThe meter starts again."},
        {"Bonus_Claim", "Hooray!"},
        {"Bonus_Continue", "Continue"},
        {"RateUs_Title", "Enjoying Tumblix?"},
        {"RateUs_Body", "Tap a star to rate the game."},
        {"RateUs_Rate", "Rate"},
        {"RateUs_Close", "Not now"},
        {"Settings_Title", "Settings"},
        {"Settings_Continue", "Continue"},
        {"Settings_Restart", "Restart level"},
        {"Settings_MainMenu", "Main menu"},
        {"Message_Default", ""},
        {"Motivation_Default", "Great!"},
    };

    /// The English text of `key`; the key itself when it has none.
    static std::string Text(std::string_view key) {
        for (const Entry& entry : kEntries)
            if (key == entry.key) return entry.english;
        return std::string(key);
    }
};

}  // namespace tumblix
