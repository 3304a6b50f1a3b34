#include "content/SocialTexts.h"

#include <utility>

namespace tumblix {

namespace {

constexpr std::pair<std::string_view, std::string_view> kTexts[] = {
    {"social.panelTitle", "Friends & sharing"},
    {"social.panelButton", "Social"},
    {"social.login", "Log in with Facebook"},
    {"social.loggedInAs", "Logged in as {name}"},
    {"social.loggedIn", "Logged in"},
    {"social.facebookShare", "Share on Facebook"},
    {"social.share", "Share with friends"},
    {"social.like", "Like our page"},
    {"social.achievements", "Achievements"},
    {"social.copied", "Copied to the clipboard - paste it to a friend!"},
    {"social.shareMessage", "I am sorting emoji balls in Tumblix. Can you beat my levels?"},
    {"common.close", "Close"},
    {"achievements.title", "Achievements"},
    {"achievements.done", "Done!"},
    {"achievements.empty", "No achievements yet."},
    {"achievement.WinTenLevels", "Win 10 levels"},
    {"achievement.FiveThreeStarWins", "Win 5 levels with three stars"},
    {"achievement.WinWithoutUndo", "Finish a level with no undo"},
    {"achievement.ShareTheGame", "Share the game with a friend"},
};

}  // namespace

std::string SocialTexts::Get(std::string_view key) {
    for (const auto& [name, text] : kTexts)
        if (name == key) return std::string(text);
    return std::string(key);
}

std::string SocialTexts::Format(std::string_view key, std::string_view value) {
    std::string text = Get(key);
    const std::string placeholder = "{name}";
    if (const std::size_t at = text.find(placeholder); at != std::string::npos)
        text.replace(at, placeholder.size(), value);
    return text;
}

std::string SocialTexts::AchievementKey(std::string_view taskKey) {
    return "achievement." + std::string(taskKey);
}

}  // namespace tumblix
