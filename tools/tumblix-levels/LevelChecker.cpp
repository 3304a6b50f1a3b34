#include "tools/tumblix-levels/LevelChecker.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "game/puzzle/LevelRules.h"
#include "game/puzzle/LevelValidation.h"
#include "tools/tumblix-levels/ExactSolver.h"
#include "tools/tumblix-levels/LevelBoard.h"
#include "tools/tumblix-levels/LevelCurve.h"
#include "tools/tumblix-levels/ParallelFor.h"
#include "tools/tumblix-levels/ProgressBar.h"

namespace tumblix::levels {

namespace {

std::string Str(long long v) {
    return std::to_string(v);
}

// Collects the failures of one level in rule order.
class LevelReport {
  public:
    explicit LevelReport(std::int32_t id) : id_(id) {}
    void Fail(const char* rule, std::string message) {
        failures_.push_back(CheckFailure{id_, rule, std::move(message)});
    }
    /// Takes over the breaks of the game's own level rules, in their order.
    void Take(std::vector<LevelRuleBreak>& breaks) {
        for (LevelRuleBreak& broken : breaks)
            failures_.push_back(
                CheckFailure{id_, std::move(broken.rule), std::move(broken.message)});
        breaks.clear();
    }
    std::vector<CheckFailure>& failures() { return failures_; }

  private:
    std::int32_t id_;
    std::vector<CheckFailure> failures_;
};

std::set<std::int32_t> KindsOf(const LevelInfo& level) {
    std::set<std::int32_t> kinds;
    for (const auto& tube : level.BallList) kinds.insert(tube.begin(), tube.end());
    return kinds;
}

void CheckCurve(const LevelInfo& level, int count, LevelReport& report) {
    if (level.Id >= 1 && level.Id <= LevelCurve::kIntroLevels) {
        const std::int32_t expected = LevelCurve::IntroTubeCount(level.Id);
        if (level.TubeCount != expected)
            report.Fail("curve", "TubeCount is " + Str(level.TubeCount) + "; level " +
                                     Str(level.Id) + " of the introduction has " + Str(expected) +
                                     " tubes");
    } else if (level.Id > LevelCurve::kIntroLevels) {
        const std::int32_t low = LevelCurve::LaterMinTubeCount(level.Id, count);
        if (level.TubeCount < low || level.TubeCount > kMaxTubeCount)
            report.Fail("curve", "TubeCount is " + Str(level.TubeCount) + "; level " +
                                     Str(level.Id) + " of " + Str(count) + " has from " + Str(low) +
                                     " to " + Str(kMaxTubeCount) + " tubes");
    }
}

void CheckAgainstOptimum(const LevelInfo& level, int optimum, bool solutionWins,
                         LevelReport& report) {
    const auto length = static_cast<int>(level.SolveInfo.size());
    if (solutionWins && length != optimum)
        report.Fail("solution-optimal", "SolveInfo has " + Str(length) +
                                            " moves; the proven shortest solution has " +
                                            Str(optimum));
    if (level.StarMoveTarget < optimum)
        report.Fail("star-target", "StarMoveTarget " + Str(level.StarMoveTarget) +
                                       " is below the proven shortest solution of " + Str(optimum) +
                                       " moves");
    const std::int32_t target = optimum + LevelCurve::StarSlack(level.TubeCount);
    if (level.StarMoveTarget != target)
        report.Fail("star-slack", "StarMoveTarget is " + Str(level.StarMoveTarget) +
                                      "; the rule gives " + Str(optimum) + " + " +
                                      Str(LevelCurve::StarSlack(level.TubeCount)) + " = " +
                                      Str(target));
    const std::int32_t difficulty =
        LevelCurve::Difficulty(optimum, LevelBoard::MustMoveBound(LevelBoard::StartTubes(level)));
    if (level.Difficulty != difficulty)
        report.Fail("difficulty", "Difficulty is " + Str(level.Difficulty) +
                                      "; the measure gives " + Str(difficulty));
    if (level.Id == 1 && optimum > LevelCurve::kFirstLevelMaxMoves)
        report.Fail("first-level", "level 1 needs " + Str(optimum) +
                                       " moves; it must be won in at most " +
                                       Str(LevelCurve::kFirstLevelMaxMoves));
}

}  // namespace

const std::vector<LevelChecker::Rule>& LevelChecker::Rules() {
    static const std::vector<Rule> rules = {
        {"ids", "ids run 1 to N in file order, without gaps or repeats"},
        {"tube-count", "TubeCount is from 4 to 14"},
        {"ball-list", "BallList has TubeCount - 2 entries (the other two tubes start empty)"},
        {"tube-size", "every BallList entry holds exactly 4 ball ids"},
        {"ball-id", "ball ids are below kBallKindCount (24, the ball pictures)"},
        {"kind-count", "every kind is present exactly 4 times"},
        {"kinds", "a board of T tubes has T - 2 kinds"},
        {"sorted-tube", "no starting tube is full of one kind"},
        {"kinds-varied", "a level does not use the same set of kinds as the level before it"},
        {"curve",
         "levels 1-100 follow the introduction tiers; later levels lie in the rising window"},
        {"solution-tubes", "SolveInfo names tubes 1..TubeCount"},
        {"solution-move", "every SolveInfo move is legal under the game's move rule"},
        {"solution-ball", "every SolveInfo ballId is the ball the move takes"},
        {"solution-wins", "SolveInfo, replayed from the start, leaves a won board"},
        {"solution-optimal", "SolveInfo is as short as the exact solver's proven optimum"},
        {"star-target", "StarMoveTarget is at least the proven optimum"},
        {"star-slack", "StarMoveTarget is the optimum plus half the number of kinds, rounded up"},
        {"difficulty", "Difficulty is the optimum plus 4 per move beyond the balls that must move"},
        {"first-level", "level 1 is won in at most 4 moves"},
        {"intro-sizes", "every tube count from 4 to 14 appears among levels 1-100"},
    };
    return rules;
}

CheckResult LevelChecker::Check(const std::vector<LevelInfo>& levels, const CheckOptions& options) {
    const std::size_t count = levels.size();
    CheckResult result;
    result.optima.assign(count, -1);
    result.proofSeconds.assign(count, 0.0);
    std::vector<LevelReport> reports;
    std::vector<bool> provable(count, false), wins(count, false);
    reports.reserve(count);

    for (std::size_t i = 0; i < count; ++i) {
        const LevelInfo& level = levels[i];
        reports.emplace_back(level.Id);
        LevelReport& report = reports.back();
        const std::int32_t expected = i == 0 ? 1 : levels[i - 1].Id + 1;
        if (level.Id != expected) {
            if (i == 0)
                report.Fail("ids", "the first id is " + Str(level.Id) +
                                       "; ids must run 1 to N without gaps");
            else if (level.Id > expected)
                report.Fail("ids", "id " + Str(level.Id) + " follows id " + Str(levels[i - 1].Id) +
                                       "; ids must run 1 to N without gaps");
            else
                report.Fail("ids", "id " + Str(level.Id) + " follows id " + Str(levels[i - 1].Id) +
                                       "; ids must rise by one, without repeats");
        }
        std::vector<LevelRuleBreak> breaks;
        provable[i] = LevelValidation::CheckBoard(level, breaks);
        report.Take(breaks);
        if (i > 0 && !level.BallList.empty() && KindsOf(level) == KindsOf(levels[i - 1]))
            report.Fail("kinds-varied", "uses the same kinds as level " + Str(levels[i - 1].Id));
        CheckCurve(level, static_cast<int>(count), report);
        wins[i] = LevelValidation::CheckSolution(level, breaks);
        report.Take(breaks);
    }

    // Proofs, on several threads; each level's result goes to its own slot.
    std::vector<ExactSolveResult> proofs(count);
    std::vector<std::size_t> toProve;
    for (std::size_t i = 0; i < count; ++i) {
        if (!provable[i]) continue;
        if (i < options.knownOptima.size() && options.knownOptima[i] >= 0)
            result.optima[i] = options.knownOptima[i];
        else
            toProve.push_back(i);
    }
    ExactSolveOptions solveOptions;
    solveOptions.timeBudgetSeconds = options.proofSeconds;
    solveOptions.memoryBudgetBytes = options.proofMemoryBytes;
    ParallelFor::Run(toProve.size(), options.threads, [&](std::size_t k) {
        const std::size_t i = toProve[k];
        proofs[i] = SolveExact(LevelBoard::ToBoard(levels[i]), solveOptions);
        if (options.progress) options.progress->Advance();
    });
    for (std::size_t i : toProve) {
        const ExactSolveResult& proof = proofs[i];
        result.proofSeconds[i] = proof.seconds;
        result.proofNodes += proof.nodes;
        if (proof.proven && proof.solvable) {
            result.optima[i] = static_cast<int>(proof.moves.size());
        } else if (proof.proven) {
            reports[i].Fail("solution-optimal", "the board has no solution");
        } else {
            std::ostringstream message;
            message << "the exact solver could not prove the shortest length within "
                    << options.proofSeconds << " s (between " << proof.lowerBound << " and "
                    << proof.upperBound << " moves)";
            reports[i].Fail("solution-optimal", message.str());
        }
    }

    for (std::size_t i = 0; i < count; ++i)
        if (result.optima[i] >= 0)
            CheckAgainstOptimum(levels[i], result.optima[i], wins[i], reports[i]);

    for (LevelReport& report : reports)
        for (CheckFailure& failure : report.failures())
            result.failures.push_back(std::move(failure));

    // Rules over the whole file.
    if (count >= static_cast<std::size_t>(LevelCurve::kIntroLevels)) {
        std::set<std::int32_t> sizes;
        for (const LevelInfo& level : levels)
            if (level.Id >= 1 && level.Id <= LevelCurve::kIntroLevels)
                sizes.insert(level.TubeCount);
        for (std::int32_t t = kMinTubeCount; t <= kMaxTubeCount; ++t)
            if (!sizes.count(t))
                result.failures.push_back({std::nullopt, "intro-sizes",
                                           "no level of " + Str(t) + " tubes among levels 1-" +
                                               Str(LevelCurve::kIntroLevels)});
    }
    return result;
}

std::string LevelChecker::Format(const CheckFailure& failure) {
    const std::string where = failure.levelId ? "level " + Str(*failure.levelId) : "file";
    return where + ": " + failure.rule + ": " + failure.message;
}

}  // namespace tumblix::levels
