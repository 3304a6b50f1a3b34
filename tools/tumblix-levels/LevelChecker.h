#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/puzzle/LevelInfo.h"

namespace tumblix::levels {

class ProgressBar;

/// Settings of a check.
struct CheckOptions {
    /// Threads proving the optima; 0 = one per hardware thread. Default 0.
    int threads = 0;
    /// Seconds the exact solver may spend on one level before the level fails as unproven;
    /// default 600.
    double proofSeconds = 600.0;
    /// Memory the exact solver may use for one level, in bytes; default 1 GiB.
    std::size_t proofMemoryBytes = std::size_t{1} << 30;
    /// Optima already proven, one per level in file order (the generator passes its own);
    /// when empty, the checker proves them itself. Default empty.
    std::vector<int> knownOptima;
    /// Advanced once per proven level when not null. Default null.
    ProgressBar* progress = nullptr;
};

/// One broken rule.
struct CheckFailure {
    std::optional<std::int32_t> levelId;  ///< id of the level; none for a rule about the whole file
    std::string rule;                     ///< short name of the rule, e.g. "kind-count"
    std::string message;                  ///< what is wrong, in words
};

/// What a check found.
struct CheckResult {
    std::vector<CheckFailure> failures;  ///< in file order, then rule order
    std::vector<int> optima;  ///< proven shortest length per level in file order; -1 if unknown
    std::vector<double> proofSeconds;  ///< time the proof of each level took (0 when known)
    std::uint64_t proofNodes = 0;      ///< search nodes of all proofs
    /// True when no rule is broken.
    bool sound() const { return failures.empty(); }
};

/// Checks a level file against everything the game expects of it and the generator's rules:
/// ids 1..N without gaps, board sizes, full tubes of 4 balls, every kind exactly 4 times,
/// ball ids below kBallKindCount, no tube already sorted, kinds varied between neighbours, the
/// stored solution replayed under the game's move rule to a won board with a proven shortest
/// length, the star target, the difficulty figure and the level curve.
class LevelChecker {
  public:
    /// Names and meanings of all rules, for the tool's help and README.
    struct Rule {
        const char* name;     ///< as printed in failures, e.g. "kind-count"
        const char* meaning;  ///< what the rule asks, in words
    };
    /// Every rule the checker applies, in the order it reports them.
    static const std::vector<Rule>& Rules();

    /// Checks `levels` (in file order).
    static CheckResult Check(const std::vector<LevelInfo>& levels, const CheckOptions& options);

    /// One failure as printed: "level 12: kind-count: ..." or "file: curve: ...".
    static std::string Format(const CheckFailure& failure);
};

}  // namespace tumblix::levels
