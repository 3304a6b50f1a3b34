#include "game/localization/Translation.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace tumblix {

namespace {

constexpr std::string_view kOpen = "[[";
constexpr std::string_view kClose = "]]";

// The first line end (the pattern's '.' matches neither '\n' nor '\r') at or after `from`.
std::size_t LineEnd(std::string_view text, std::size_t from) {
    return text.find_first_of("\n\r", from);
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
    // The matches of bracketRegexPattern found by one scan, without a regular expression (whose
    // matcher recurses once per character and overflows the stack on long texts): at each "[["
    // the name runs to the next "]]" unless a line ends first, in which case the search goes on
    // one character further. The next "]]" and the next line end only move forward, so the scan
    // is linear in the text.
    std::vector<std::string> names;
    std::size_t close = 0;
    std::size_t lineEnd = 0;
    bool closeKnown = false;
    bool lineEndKnown = false;
    std::size_t at = text.find(kOpen);
    while (at != std::string_view::npos) {
        const std::size_t nameStart = at + kOpen.size();
        if (!closeKnown || (close != std::string_view::npos && close < nameStart)) {
            close = text.find(kClose, nameStart);
            closeKnown = true;
        }
        if (close == std::string_view::npos) break;  // no "]]" after this point: no more names
        if (!lineEndKnown || (lineEnd != std::string_view::npos && lineEnd < nameStart)) {
            lineEnd = LineEnd(text, nameStart);
            lineEndKnown = true;
        }
        if (lineEnd != std::string_view::npos && lineEnd < close) {
            at = text.find(kOpen, at + 1);
            continue;
        }
        names.emplace_back(text.substr(nameStart, close - nameStart));
        at = text.find(kOpen, close + kClose.size());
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
