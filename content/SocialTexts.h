#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tumblix {

/// Every text the player sees on the social rows and the achievements pop-up: keys of the
/// translation tables, read from the localization manager when it is active, else English.
/// The share message ("social.shareMessage"), posted to other people, stays English.
class SocialTexts {
  public:
    /// The text of `key` in the active language (English without a table, or when the table
    /// lacks the key); the key itself when no text is known, so it shows up on screen.
    static std::string Get(std::string_view key);
    /// The text of `key` with its parameter "[[name]]" replaced by `value`.
    static std::string Format(std::string_view key, std::string_view name, std::string_view value);
    /// Every translated key this table knows, with its English text.
    static std::vector<std::pair<std::string, std::string>> Entries();
    /// Key of an achievement's name: "ui.achievements.name." followed by its task key.
    static std::string AchievementKey(std::string_view taskKey);
};

}  // namespace tumblix
