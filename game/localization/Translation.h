#pragma once

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/json/Field.h"
#include "game/localization/KeyValue.h"

namespace tumblix {

/// One language's translation table, read from "Localization/Translation-<Name>".
class Translation {
  public:
    /// Pattern of a parameter placeholder: the shortest text between "[[" and the next "]]" on
    /// the same line. ParameterNames finds its matches with a linear scan, not a regex engine.
    static constexpr const char* bracketRegexPattern = R"(\[\[(.*?)\]\])";

    /// A short code of the language; not read by any operation.
    std::string LanguageKey;
    /// The entries in file order.
    std::vector<KeyValue> KeyList;
    /// Key to text, built from KeyList by LoadDict().
    std::map<std::string, std::string, std::less<>> KeyDict;

    /// Fills KeyDict from KeyList in order; a key seen before logs "DuplicateKey --> " + key and
    /// keeps its first text.
    void LoadDict();
    /// True when the table has the key.
    bool HasKey(std::string_view key) const { return KeyDict.find(key) != KeyDict.end(); }
    /// The text of `key` with the parameters filled in (name and value in turn); the key
    /// itself, unchanged, when the table lacks it.
    std::string GetLocalizedString(std::string_view key,
                                   const std::vector<std::string>& parameters = {});
    /// The placeholder names of `text`, in order of appearance (repeats included): the matches
    /// of bracketRegexPattern, found in time linear in the text and without recursion.
    static std::vector<std::string> ParameterNames(std::string_view text);

    /// The fields read from the file, in order.
    static constexpr auto Fields() {
        return std::tuple{ENGINE_JSON_FIELD(Translation, LanguageKey),
                          ENGINE_JSON_FIELD(Translation, KeyList)};
    }

  private:
    std::string FillLocalizationParameters(std::string text,
                                           const std::vector<std::string>& parameters);

    // Placeholder names found in the last text filled.
    std::vector<std::string> parameterList;
};

}  // namespace tumblix
