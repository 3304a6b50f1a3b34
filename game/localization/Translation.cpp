/*
 * Turns the entries read from a table into a dictionary and answers a key with its text,
 * placeholders replaced by values. LoadDict has to run once KeyList is filled, because lookups
 * read the dictionary alone.
 */
#include "game/localization/Translation.h"

#include <algorithm>
#include <regex>

#include "engine/core/Log.h"

namespace tumblix {

namespace {

const std::regex& BracketRegex() {
    static const std::regex pattern(Translation::bracketRegexPattern);
    return pattern;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // An empty search text matches at every position, so the loop below would never end.
    if (from.empty()) return;
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        // Goes on behind the inserted value, so a value that contains the searched text is not
        // replaced again without end.
        at += to.size();
    }
}

}  // namespace

void Translation::LoadDict() {
    for (const KeyValue& entry : KeyList) {
        if (KeyDict.find(entry.Key) != KeyDict.end()) {
            engine::Log::Error("DuplicateKey --> " + entry.Key);
            continue;
        }
        KeyDict.emplace(entry.Key, entry.Value);
    }
}

std::string Translation::GetLocalizedString(std::string_view key,
                                            const std::vector<std::string>& parameters) {
    const auto found = KeyDict.find(key);
    if (found == KeyDict.end()) return std::string(key);
    return FillLocalizationParameters(found->second, parameters);
}

std::vector<std::string> Translation::ParameterNames(std::string_view text) {
    std::vector<std::string> names;
    // The regex iterator works on std::string iterators and keeps them, so the characters are held
    // in a string that outlives the loop.
    const std::string copy(text);
    for (auto it = std::sregex_iterator(copy.begin(), copy.end(), BracketRegex());
         it != std::sregex_iterator(); ++it) {
        // Group 1 is the name without its brackets: "[[count]] left" yields "count".
        names.push_back((*it)[1].str());
    }
    return names;
}

std::string Translation::FillLocalizationParameters(std::string text,
                                                    const std::vector<std::string>& parameters) {
    parameterList = ParameterNames(text);
    // Steps over name and value pairs: {"n", "3", "x", "9"} turns "[[n]] moves" into "3 moves",
    // and "x" is skipped because the text has no such placeholder.
    for (std::size_t i = 0; i < parameters.size(); i += 2) {
        const std::string& name = parameters[i];
        if (std::find(parameterList.begin(), parameterList.end(), name) == parameterList.end())
            continue;
        // A name without a value (an odd-length list) removes its placeholder.
        const std::string value = i + 1 < parameters.size() ? parameters[i + 1] : std::string();
        ReplaceAll(text, "[[" + name + "]]", value);
    }
    return text;
}

}  // namespace tumblix
