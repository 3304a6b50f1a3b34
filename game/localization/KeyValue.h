#pragma once

#include <string>
#include <tuple>

#include "engine/json/Field.h"

namespace tumblix {

/// One translation entry: a localization key and its text, which may hold "[[name]]"
/// placeholders.
struct KeyValue {
    /// The localization key, e.g. "ui.game.moves".
    std::string Key;
    /// The text in the table's language.
    std::string Value;

    /// The fields read from the file, in order.
    static constexpr auto Fields() {
        return std::tuple{ENGINE_JSON_FIELD(KeyValue, Key), ENGINE_JSON_FIELD(KeyValue, Value)};
    }
};

}  // namespace tumblix
