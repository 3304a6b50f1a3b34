#pragma once

#include <string>
#include <string_view>

namespace tumblix {

/// Every text the player sees on the social rows, the achievements pop-up and the share message,
/// by key, in English: one table, so the translations can take it over.
class SocialTexts {
  public:
    /// The English text of `key`; the key itself when the table has none (so a missing entry
    /// shows up on screen rather than as an empty label).
    static std::string Get(std::string_view key);
    /// The text of `key` with "{name}" replaced by `value`.
    static std::string Format(std::string_view key, std::string_view value);
    /// Key of an achievement's name: "achievement." followed by its task key.
    static std::string AchievementKey(std::string_view taskKey);
};

}  // namespace tumblix
