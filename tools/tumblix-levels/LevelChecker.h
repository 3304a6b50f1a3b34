#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/rules/Board.h"
#include "game/rules/LevelInfo.h"
#include "game/solver/ExactSolveOptions.h"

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
    /// Whether each level is a rule level, measured already (the generator passes its own);
    /// when shorter than the file, the checker measures the rest itself. Default empty.
    std::vector<bool> knownRuleLevels;
    /// Advanced once per proven level when not null. Default null.
    ProgressBar* progress = nullptr;
};

/// One broken rule.
struct CheckFailure {
    std::optional<std::int32_t> levelId;  ///< id of the level; none for a rule about the whole file
    std::string rule;                     ///< short name of the rule, e.g. "kind-count"
    std::string message;                  ///< what is wrong, in words
};

/// One band of LevelCurve::kBandSize levels, as the curve report shows it.
struct BandReport {
    std::int32_t firstId = 0;
    std::int32_t lastId = 0;
    double meanTubes = 0;
    double meanDifficulty = 0;
    double meanOptimum = 0;
    /// Share of its levels that are rule levels (of those measured).
    double ruleShare = 0;
};

/// Whether a board needs the game's own move rule to be won in its shortest length.
struct RuleMeasure {
    /// False when the measure ran out of time.
    bool known = false;
    /// True when no solution under the colour rule is as short as `optimum` (or there is none).
    bool needsRule = false;
    std::uint64_t nodes = 0;
    double seconds = 0;
};

/// What a check found.
struct CheckResult {
    std::vector<CheckFailure> failures;  ///< in file order, then rule order
    std::vector<int> optima;  ///< proven shortest length per level in file order; -1 if unknown
    std::vector<double> proofSeconds;  ///< time the proof of each level took (0 when known)
    std::uint64_t proofNodes = 0;      ///< search nodes of all proofs
    /// Per level: 1 a rule level, 0 not, -1 not measured.
    std::vector<int> ruleLevels;
    std::vector<double> ruleSeconds;  ///< time the rule measure of each level took
    /// The curve: one entry per band, the last possibly partial.
    std::vector<BandReport> bands;
    /// Neighbour drops of the shortest length by more than kMaxNeighbourDrop (all into
    /// breathers in a sound file), and the largest drop into a level that is not a breather.
    int bigDrops = 0;
    int largestPlainDrop = 0;
    /// True when no rule is broken.
    bool sound() const { return failures.empty(); }
};

/// Checks a level file against everything the game expects of it and the generator's rules:
/// ids 1..N without gaps, board sizes, full tubes of 4 balls, every kind exactly 4 times,
/// ball ids below kBallKindCount, no tube already sorted, kinds varied between neighbours, the
/// stored solution replayed under the game's move rule to a won board with a proven shortest
/// length, the star target, the difficulty figure and the level curve (sizes, bands, drops,
/// breathers and rule levels; see tools/tumblix-levels/README.md).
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

    /// Measures whether `board`, whose shortest solution takes `optimum` moves, is a rule
    /// level: the exact solver under the colour rule, stopped as soon as every colour-rule
    /// solution is proven longer than `optimum`, within the budgets of `options`.
    static RuleMeasure MeasureRule(const Board& board, int optimum, ExactSolveOptions options);

    /// The curve report: bands, drops and rule shares, as `check` prints it.
    static std::string FormatCurve(const CheckResult& result);
};

}  // namespace tumblix::levels
