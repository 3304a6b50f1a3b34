#pragma once

#include <map>
#include <string>
#include <string_view>

namespace tumblix {

/// The texts of the presentation widgets by key, per language, from the resource
/// "Json/WidgetTexts": one object per language name (as the engine names languages, e.g.
/// "English", "French"), each mapping keys to texts. Until the translation tables take these
/// keys over, this is where the widgets' sentences live.
class WidgetTexts {
  public:
    /// Resource path of the table.
    static constexpr const char* kResourcePath = "Json/WidgetTexts";
    /// The language used when the device's language has no text for a key.
    static constexpr const char* kFallbackLanguage = "English";

    /// The text of `key` in the device's language, else in English, else the key itself;
    /// every "{name}" of `parameters` is replaced by its value. A table that cannot be read is
    /// logged once per call (naming the file) and gives the key.
    static std::string Get(std::string_view key,
                           const std::map<std::string, std::string>& parameters = {});
    /// The same from the table text `table` in `language` (tests, tools). Throws the JSON
    /// reader's errors for a malformed table.
    static std::string Lookup(std::string_view table, std::string_view language,
                              std::string_view key,
                              const std::map<std::string, std::string>& parameters = {});
};

}  // namespace tumblix
