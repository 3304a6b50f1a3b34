/*
 * Finds the text for a key in three steps: the translation tables, then a built-in English list,
 * then the key itself. Plain look-ups and those with a parameter take the same path, and the share
 * message skips the tables. Nothing is cached, so each call follows the language active at that
 * moment.
 */
#include "content/SocialTexts.h"

#include <utility>

#include "game/localization/LocalizationManager.h"

namespace tumblix {

namespace {

// Key in the translation tables -> English text, shown while no table is loaded.
constexpr std::pair<std::string_view, std::string_view> kTexts[] = {
    {"ui.social.login", "Log in with Facebook"},
    {"ui.social.loggedinas", "Logged in as [[name]]"},
    {"ui.social.loggedin", "Logged in"},
    {"ui.social.facebookshare", "Share on Facebook"},
    {"ui.social.share", "Share with friends"},
    {"ui.social.like", "Like our page"},
    {"ui.social.achievements", "Achievements"},
    {"ui.social.copied", "Copied to the clipboard - paste it to a friend!"},
    {"ui.social.copyfailed", "The text could not be copied."},
    {"ui.social.loginscreen.question", "Log in with the account of this device?"},
    {"ui.social.loginscreen.continueas", "Continue as [[name]]?"},
    {"ui.social.loginscreen.permissions", "The game will receive your name and your friend list."},
    {"ui.social.loginscreen.accept", "Continue"},
    {"ui.social.loginscreen.cancel", "Not now"},
    {"ui.social.loginscreen.askname", "Which name should your friends see?"},
    {"ui.social.loginfailed", "Log-in failed. Please try again later."},
    {"ui.social.shared", "Shared - thank you!"},
    {"ui.settings.close", "Close"},
    {"ui.achievements.title", "Achievements"},
    {"ui.achievements.done", "Done!"},
    {"ui.achievements.empty", "No achievements yet."},
    {"ui.achievements.name.WinTenLevels", "Win 10 levels"},
    {"ui.achievements.name.FiveThreeStarWins", "Win 5 levels with three stars"},
    {"ui.achievements.name.WinWithoutUndo", "Finish a level with no undo"},
    {"ui.achievements.name.ShareTheGame", "Share the game with a friend"},
};

// The message posted with a share goes to other people, so it stays in one language.
constexpr std::string_view kShareMessageKey = "social.shareMessage";
// Kept apart from kTexts, so Entries doesn't list it among the texts to translate.
constexpr std::string_view kShareMessage =
    "I am sorting emoji balls in Tumblix. Can you beat my levels?";

// Compares keys exactly, letter case included, and gives an unknown key back unchanged.
std::string English(std::string_view key) {
    if (key == kShareMessageKey) return std::string(kShareMessage);
    for (const auto& [name, text] : kTexts)
        if (name == key) return std::string(text);
    return std::string(key);
}

}  // namespace

std::string SocialTexts::Get(std::string_view key) {
    // An empty name means "no parameter", so a placeholder in the English text stays as it is:
    // "Continue as [[name]]?" comes back with the brackets.
    return Format(key, {}, {});
}

std::string SocialTexts::Format(std::string_view key, std::string_view name,
                                std::string_view value) {
    const bool translated = key != kShareMessageKey && LocalizationManager::IsManagerActive();
    std::vector<std::string> parameters;
    // A flat list, the parameter's name followed by its value. With an empty name, `value` is
    // ignored.
    if (!name.empty()) parameters = {std::string(name), std::string(value)};
    if (translated) {
        std::string text = LocalizationManager::Instance()->GetLocalizedString(key, parameters);
        // A result equal to the key counts as a missing entry and falls through to the English
        // text.
        if (text != key) return text;
    }
    // No table (or no such key in it): the English text, its parameter filled in here.
    std::string text = English(key);
    if (!name.empty()) {
        // For name "name" and value "Ann", "[[name]]" is found at position 13 of "Logged in as
        // [[name]]" and its 8 characters give way to "Ann". Only the first occurrence is replaced,
        // and a text without the placeholder stays unchanged.
        const std::string placeholder = "[[" + std::string(name) + "]]";
        if (const std::size_t at = text.find(placeholder); at != std::string::npos)
            text.replace(at, placeholder.size(), value);
    }
    return text;
}

// Returns copies in the order of kTexts, so the caller may change or keep them.
std::vector<std::pair<std::string, std::string>> SocialTexts::Entries() {
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& [name, text] : kTexts) entries.emplace_back(name, text);
    return entries;
}

// Only joins the strings and doesn't check that a text exists. "WinTenLevels" leads to "Win 10
// levels" in English, while a task without an entry shows its whole key on screen.
std::string SocialTexts::AchievementKey(std::string_view taskKey) {
    return "ui.achievements.name." + std::string(taskKey);
}

}  // namespace tumblix
