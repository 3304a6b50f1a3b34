#pragma once

#include <string>
#include <string_view>

namespace tumblix {

/// Every text a player reads in the pop-ups and floating texts of the play loop: its key in
/// the translation tables and its English text, shown until a table is loaded (the labels get
/// a LocalizedUI with the key, which writes the active language).
struct PlayLoopTexts {
    struct Entry {
        const char* key;
        const char* english;
    };

    static constexpr Entry kEntries[] = {
        {"ui.popup.levelcompleted.title", "Level completed!"},
        {"ui.game.moves", "MOVES"},
        {"ui.popup.levelcompleted.bonus", "BONUS"},
        {"ui.popup.levelcompleted.again", "Again"},
        {"ui.popup.levelcompleted.next", "Next"},
        {"ui.popup.bonus.title", "Bonus Meter Full!"},
        {"ui.popup.bonus.body", "You won 8 levels!\nThe meter starts again."},
        {"ui.popup.bonus.claim", "Hooray!"},
        {"ui.popup.bonus.continue", "Continue"},
        {"ui.popup.rateus.title", "Enjoying Tumblix?"},
        {"ui.popup.rateus.body", "Tap a star to rate the game."},
        {"ui.popup.rateus.rate", "Rate"},
        {"ui.popup.rateus.close", "Not now"},
        {"ui.settings.title", "Settings"},
        {"ui.settings.continue", "Continue"},
        {"ui.settings.restart", "Restart level"},
        {"ui.settings.mainmenu", "Main menu"},
        {"ui.popup.motivation.great", "Great!"},
        {"ui.daily.button", "Daily puzzle"},
        {"ui.popup.daily.title", "Daily puzzle solved!"},
        {"ui.popup.daily.stats", "Par [[par]] · Streak [[streak]] · Days [[days]]"},
        {"ui.popup.daily.map", "Map"},
        {"ui.daily.making", "Making today's puzzle…"},
    };

    /// The English text of `key`; the key itself when it has none.
    static std::string Text(std::string_view key) {
        for (const Entry& entry : kEntries)
            if (key == entry.key) return entry.english;
        return std::string(key);
    }
};

}  // namespace tumblix
