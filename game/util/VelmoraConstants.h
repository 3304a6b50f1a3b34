#pragma once

namespace tumblix {

/// Preferences keys and data keys shared by the game's services. Most name keys of an earlier
/// layout that nothing reads any more; the used ones name the keys the game stores under.
struct VelmoraConstants {
    static constexpr const char* PLAYERPREFS_SESSION_COUNT = "SessionCount";           ///< unused
    static constexpr const char* PLAYERPREFS_FIRST_INSTALL = "FirstInstall";           ///< unused
    static constexpr const char* PLAYERPREFS_LAST_RATED_VERSION = "LastRatedVersion";  ///< unused
    static constexpr const char* PLAYERPREFS_RATE_US_VALUE = "RateUsValue";            ///< unused
    static constexpr const char* PLAYERPREFS_SOUND_ACTIVE = "SoundActive";             ///< unused
    /// The ads-removal event name (the removal itself is stored in "CommonData").
    static constexpr const char* PLAYERPREFS_REMOVE_ADS = "RemoveAds";
    /// Prefix of the inventory keys: "Inventory_" followed by the item kind.
    static constexpr const char* PLAYERPREFS_INVENTORY_PREFIX = "Inventory_";
    /// Key of the achievement progress.
    static constexpr const char* PLAYERPREFS_KEY_ACHIEVEMENT = "AchievementData";
    static constexpr const char* PLAYERPREFS_PLAYER_SCORE = "PlayerScore";  ///< unused
    /// Key of the player's display name.
    static constexpr const char* PLAYERPREFS_PLAYERNAME = "PlayerName";
    static constexpr const char* PLAYFAB_DATA_KEYWORD_DISPLAYNAME = "DisplayName";  ///< unused
    /// Key of the data store's general-state record.
    static constexpr const char* DATA_KEY_COMMON = "CommonData";
    /// Key of the level progress record.
    static constexpr const char* DATA_KEY_LEVEL = "LevelData";
};

}  // namespace tumblix
