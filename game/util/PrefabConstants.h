/*
 * Holds fixed path strings under "Prefabs/" that are handed to template loading. Some values are
 * complete paths to one template, while those ending in a slash are prefixes that need a name
 * appended before they can be loaded. The particle helpers in Utilities build their paths this
 * way.
 */
#pragma once

namespace tumblix {

/// Template paths in the app resources.
struct PrefabConstants {
    // Ends in a slash, so a name is appended directly: "Prefabs/" + "Dice" gives the same text as
    // PREFAB_DICE.
    static constexpr const char* PREFAB_BASE = "Prefabs/";
    static constexpr const char* POPUP_BASE = "Prefabs/PopUps/";
    static constexpr const char* POPUP_SETTINGS = "Prefabs/PopUps/SettingsPopUp";
    // The template is called BankPopUp although the constant says shop; the path must match the
    // resource, not the constant.
    static constexpr const char* POPUP_SHOP = "Prefabs/PopUps/BankPopUp";
    static constexpr const char* POPUP_RATE_US = "Prefabs/PopUps/RateUsPopUp";
    static constexpr const char* POPUP_QUIT = "Prefabs/PopUps/QuitPopUp";
    static constexpr const char* POPUP_UPDATE_REQUIRED = "Prefabs/PopUps/UpdateRequiredPopUp";
    static constexpr const char* POPUP_SHARE = "Prefabs/PopUps/SharePopUp";
    static constexpr const char* POPUP_PAUSE = "Prefabs/PopUps/PausePopUp";
    static constexpr const char* POPUP_CONFIRMATION = "Prefabs/PopUps/ConfirmationPopUp";
    static constexpr const char* POPUP_LIKE = "Prefabs/PopUps/LikePopUp";
    static constexpr const char* POPUP_GAME_OVER = "Prefabs/PopUps/GameOverPopUp";
    static constexpr const char* POPUP_LEVEL_COMPLETED = "Prefabs/PopUps/LevelCompletedPopUp";
    static constexpr const char* POPUP_LEADERBOARD = "Prefabs/PopUps/LeaderboardPopUp";
    static constexpr const char* POPUP_CHANGE_NAME = "Prefabs/PopUps/ChangeNamePopUp";
    static constexpr const char* POPUP_LEVEL_UP = "Prefabs/PopUps/LevelUpPopUp";
    static constexpr const char* POPUP_WATCH_AND_CONTINUE = "Prefabs/PopUps/WatchAndContinuePopUp";
    static constexpr const char* POPUP_BONUS = "Prefabs/PopUps/BonusPopUp";
    static constexpr const char* PREFAB_COIN_FOR_ANIMATION = "Prefabs/CoinForAnimation";
    static constexpr const char* PREFAB_PARTICLE_BASE = "Prefabs/Particles/";
    // Has no trailing slash, unlike PREFAB_PARTICLE_BASE, so appended text continues the last
    // word: adding "Hand" gives "Prefabs/TutorialHand", not a path inside a folder.
    static constexpr const char* PREFAB_TUTORIAL_BASE = "Prefabs/Tutorial";
    static constexpr const char* PREFAB_TUTORIAL_INDICATOR = "Prefabs/TutorialIndicator";
    static constexpr const char* PREFAB_TUTORIAL_HAND = "Prefabs/Hand";
    static constexpr const char* PREFAB_DICE = "Prefabs/Dice";
    // List parts sit one folder below the pop-ups, in PopUpParts.
    static constexpr const char* PREFAB_LEADERBOARD_ITEM_SPACE =
        "Prefabs/PopUps/PopUpParts/LeaderboardItemSpace";
    static constexpr const char* PREFAB_LEADERBOARD_ITEM =
        "Prefabs/PopUps/PopUpParts/LeaderboardItem";
    static constexpr const char* PREFAB_TUTORIAL_STARTER = "Prefabs/TutorialStarter";
};

}  // namespace tumblix
