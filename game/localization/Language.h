#pragma once

#include <string>
#include <tuple>

#include "engine/json/Field.h"

namespace tumblix {

/// One entry of the language list "Localization/Languages".
struct Language {
    /// The language's name in the engine's system-language enumeration, e.g. "English".
    std::string Name;
    /// A short code of the language; not read by any operation.
    std::string LanguageKey;
    /// Only active entries are offered; default false.
    bool IsActive = false;

    /// The fields read from the file, in order.
    static constexpr auto Fields() {
        return std::tuple{ENGINE_JSON_FIELD(Language, Name),
                          ENGINE_JSON_FIELD(Language, LanguageKey),
                          ENGINE_JSON_FIELD(Language, IsActive)};
    }
};

}  // namespace tumblix
