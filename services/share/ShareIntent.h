#pragma once

#include <string>
#include <utility>
#include <vector>

namespace services::share {

/// One call on an Android object, as the bridge would make it: the receiver ("intent", the
/// class "android.content.Intent", "currentActivity"), the method and its arguments as text.
struct AndroidCall {
    std::string target{};
    std::string method{};
    std::vector<std::string> args{};

    bool operator==(const AndroidCall&) const = default;
};

/// A send intent with its chooser: the fields it sets and the calls that built it, in order.
struct ShareIntent {
    std::string action{};
    std::string type{};
    /// Extras in the order they were put (key, text).
    std::vector<std::pair<std::string, std::string>> extras{};
    std::string chooserTitle{};
    std::vector<AndroidCall> calls{};

    /// The text of extra `key`; empty when it was not put.
    std::string Extra(const std::string& key) const {
        for (const auto& [name, value] : extras)
            if (name == key) return value;
        return {};
    }
};

}  // namespace services::share
