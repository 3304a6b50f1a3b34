#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/prefs/PrefsValue.h"

namespace engine {

/// A progress field that a save never lowers: the number `field` of the JSON record stored as
/// text under `key` (e.g. "LevelData", "currentLevel"). Used by the web page's store, where a
/// second copy of the game could otherwise write older progress over newer.
struct PrefsGuard {
    /// The store key of the record.
    std::string key;
    /// The number field of the record's JSON object.
    std::string field;

    using Values = std::map<std::string, PrefsValue, std::less<>>;

    /// `next`, with every guarded record whose field would go below the one in `stored` (or
    /// that would lose it) replaced by the stored record; everything else is written as given.
    /// A record that is absent, not JSON or without the number in `stored` guards nothing.
    /// Each replaced record adds one line to `kept` (may be null) naming the two numbers.
    static Values Apply(const Values& stored, Values next, const std::vector<PrefsGuard>& guards,
                        std::vector<std::string>* kept);
};

}  // namespace engine
