/*
 * Checks a list of levels against the level rules and gathers each break as a CheckFailure. Check
 * first runs the cheap tests level by level, then solves the boards on several threads, and then
 * judges solutions, stars, difficulty and the curve against the proven shortest lengths. Results
 * are kept in arrays indexed by position in the file, where -1 means not known, and later steps
 * skip such entries. Failures come out grouped by level in file order, followed by those about the
 * file as a whole. MeasureRule finds whether a level's shortest length depends on putting a ball
 * on another kind, and the Format functions turn results into text.
 */
#include "tools/tumblix-levels/LevelChecker.h"

#include <algorithm>
#include <iomanip>
#include <map>
#include <set>
#include <sstream>

#include "game/levels/LevelBoard.h"
#include "game/rules/LevelRules.h"
#include "game/rules/LevelValidation.h"
#include "game/solver/ExactSolver.h"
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
        // The caller passes the same vector to its next check, so it is emptied here to keep the
        // moved-from entries from being taken a second time.
        breaks.clear();
    }
    // Handed out as a mutable reference so that Check can move the messages into the final result.
    std::vector<CheckFailure>& failures() { return failures_; }

  private:
    std::int32_t id_;
    std::vector<CheckFailure> failures_;
};

// A set drops repeats and order, so two levels compare equal when they use the same kinds, however
// the balls are arranged.
std::set<std::int32_t> KindsOf(const LevelInfo& level) {
    std::set<std::int32_t> kinds;
    for (const auto& tube : level.BallList) kinds.insert(tube.begin(), tube.end());
    return kinds;
}

void CheckCurve(const LevelInfo& level, LevelReport& report) {
    // The curve is looked up only for ids from 1 upwards.
    if (level.Id < 1) return;
    const std::int32_t low = LevelCurve::MinTubeCount(level.Id);
    const std::int32_t high = LevelCurve::MaxTubeCount(level.Id);
    if (level.TubeCount < low || level.TubeCount > high)
        report.Fail("curve", "TubeCount is " + Str(level.TubeCount) + "; level " + Str(level.Id) +
                                 " has from " + Str(low) + " to " + Str(high) + " tubes");
}

// Compares the stored values of one level with its shortest length. The optimum must be a real
// one, from the solver or the caller; Check leaves out levels where it is still -1.
void CheckAgainstOptimum(const LevelInfo& level, int optimum, bool solutionWins,
                         LevelReport& report) {
    const auto length = static_cast<int>(level.SolveInfo.size());
    // The length is judged only for a solution that wins, since the length of a losing sequence
    // says nothing about being shortest.
    if (solutionWins && length != optimum)
        report.Fail("solution-optimal", "SolveInfo has " + Str(length) +
                                            " moves; the proven shortest solution has " +
                                            Str(optimum));
    // This test and the next can both fail for one level. By the rule texts, 8 tubes mean 6 kinds
    // and a slack of 3, so an optimum of 20 needs a target of 23: a stored 21 breaks star-slack
    // alone, a stored 19 breaks both.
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
    // The stored value must match exactly. Following the rule text, an optimum of 20 on a board
    // where 18 balls must move gives 20 + 4 * 2 = 28.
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

// The rule texts below spell the board's constants out; a change of one must change them.
static_assert(kTubeCapacity == 4 && kBallsPerKind == 4, "rule texts say 4 ball ids, 4 times");
static_assert(kMinTubeCount == 4 && kMaxTubeCount == 14, "rule texts say 4 to 14 tubes");
static_assert(kSpareTubeCount == 2 && kBallKindCount == 24, "rule texts say TubeCount - 2, 24");

// The order here is the order shown in the help of the check command. The curve texts also spell
// out numbers that the code takes from LevelCurve, so a change there needs the same change in the
// text.
const std::vector<LevelChecker::Rule>& LevelChecker::Rules() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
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
         "TubeCount lies between the largest size introduced by the level (sizes 4 to 14 come in "
         "one at a time) and two sizes below it"},
        {"solution-tubes", "SolveInfo names tubes 1..TubeCount"},
        {"solution-move", "every SolveInfo move is legal under the game's move rule"},
        {"solution-ball", "every SolveInfo ballId is the ball the move takes"},
        {"solution-wins", "SolveInfo, replayed from the start, leaves a won board"},
        {"solution-optimal", "SolveInfo is as short as the exact solver's proven optimum"},
        {"star-target", "StarMoveTarget is at least the proven optimum"},
        {"star-slack", "StarMoveTarget is the optimum plus half the number of kinds, rounded up"},
        {"difficulty", "Difficulty is the optimum plus 4 per move beyond the balls that must move"},
        {"first-level", "level 1 is won in at most 4 moves"},
        {"neighbour-drop",
         "the shortest length drops by at most 8 from one level to the next, except into a "
         "breather (levels 15, 25, 35, ...)"},
        {"breather", "a breather's Difficulty is at most the mean of the 9 levels before it"},
        {"rule-measure", "the colour-rule measure of the level finished within the budget"},
        {"rule-taught",
         "(files of 50 levels or more) one of levels 1-3 cannot be won in its shortest length "
         "under the colour rule"},
        {"bands",
         "(files of 50 levels or more) each full band of 50 levels has a mean Difficulty at "
         "least that of the band before"},
        {"rule-share",
         "(files of 50 levels or more) each full band of 50 levels has a share of rule levels "
         "at least that of the band before, less one level"},
    };
    return rules;
}

// The steps depend on each other: board checks decide what may be solved, the solves supply the
// optima, and the comparisons and bands read them. Per-level failures must all be added before the
// reports are emptied into the result.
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
        // Expects one more than the previous id rather than the position, so a single gap is
        // reported once: in 1, 2, 5, 6 only id 5 fails.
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
        // The return value decides whether the board goes to the solver at all; a level that fails
        // here keeps an optimum of -1.
        provable[i] = LevelValidation::CheckBoard(level, breaks);
        report.Take(breaks);
        // An empty BallList is left out, as two levels without balls would otherwise count as
        // using the same kinds.
        if (i > 0 && !level.BallList.empty() && KindsOf(level) == KindsOf(levels[i - 1]))
            report.Fail("kinds-varied", "uses the same kinds as level " + Str(levels[i - 1].Id));
        CheckCurve(level, report);
        // Remembered for later, when the stored solution's length is compared with the optimum
        // only if it wins.
        wins[i] = LevelValidation::CheckSolution(level, breaks);
        report.Take(breaks);
    }

    // Proofs and rule measures, on several threads; each level's result goes to its own slot.
    result.ruleLevels.assign(count, -1);
    result.ruleSeconds.assign(count, 0.0);
    std::vector<ExactSolveResult> proofs(count);
    std::vector<RuleMeasure> measures(count);
    std::vector<std::size_t> toProve;
    // Filled before the threads start and only read by them. vector<bool> packs neighbouring
    // entries into shared storage, so writing it from several threads would be a data race.
    std::vector<bool> proveHere(count, false);
    for (std::size_t i = 0; i < count; ++i) {
        if (!provable[i]) continue;
        // The caller can pass in optima it already has; a negative or absent entry means the level
        // is proven here.
        if (i < options.knownOptima.size() && options.knownOptima[i] >= 0) {
            result.optima[i] = options.knownOptima[i];
        } else {
            proveHere[i] = true;
        }
        // A supplied rule flag makes the measure unnecessary. The level is then queued only if its
        // optimum is still to be proven; with a known optimum but no flag it is queued for the
        // measure alone.
        if (i < options.knownRuleLevels.size()) {
            result.ruleLevels[i] = options.knownRuleLevels[i] ? 1 : 0;
            if (!proveHere[i]) continue;
        }
        toProve.push_back(i);
    }
    ExactSolveOptions solveOptions;
    // The proof and the colour-rule measure each get this full budget, so one level may take up to
    // about twice proofSeconds.
    solveOptions.timeBudgetSeconds = options.proofSeconds;
    solveOptions.memoryBudgetBytes = options.proofMemoryBytes;
    // The index k counts queued levels and i is the position in the file. Each task writes only
    // proofs[i] and measures[i] and just reads from result, so the tasks need no lock.
    ParallelFor::Run(toProve.size(), options.threads, [&](std::size_t k) {
        const std::size_t i = toProve[k];
        const Board board = LevelBoard::ToBoard(levels[i]);
        int optimum = result.optima[i];
        if (proveHere[i]) {
            proofs[i] = SolveExact(board, solveOptions);
            if (proofs[i].proven && proofs[i].solvable)
                optimum = static_cast<int>(proofs[i].moves.size());
        }
        // The measure needs the optimum as its length limit, so it is skipped when the proof gave
        // none.
        if (optimum >= 0 && result.ruleLevels[i] < 0)
            measures[i] = MeasureRule(board, optimum, solveOptions);
        // One step per queued level, made from the worker threads.
        if (options.progress) options.progress->Advance();
    });
    // The results are merged on one thread in file order, so the order of failures does not depend
    // on which task finished first.
    for (std::size_t i : toProve) {
        if (proveHere[i]) {
            const ExactSolveResult& proof = proofs[i];
            result.proofSeconds[i] = proof.seconds;
            result.proofNodes += proof.nodes;
            if (proof.proven && proof.solvable) {
                result.optima[i] = static_cast<int>(proof.moves.size());
            } else if (proof.proven) {
                // The optimum stays -1 here, so the comparisons below leave this level out and it
                // gets no further failures from them.
                reports[i].Fail("solution-optimal", "the board has no solution");
            } else {
                std::ostringstream message;
                message << "the exact solver could not prove the shortest length within "
                        << options.proofSeconds << " s (between " << proof.lowerBound << " and "
                        << proof.upperBound << " moves)";
                reports[i].Fail("solution-optimal", message.str());
            }
        }
        // Nothing was measured when the flag came from the caller or the optimum is unknown;
        // without this test the second case would be reported as an unfinished measure too.
        if (result.ruleLevels[i] >= 0 || result.optima[i] < 0) continue;
        const RuleMeasure& measure = measures[i];
        result.ruleSeconds[i] = measure.seconds;
        result.proofNodes += measure.nodes;
        if (measure.known) {
            result.ruleLevels[i] = measure.needsRule ? 1 : 0;
        } else {
            std::ostringstream message;
            message << "the colour-rule measure did not finish within " << options.proofSeconds
                    << " s";
            reports[i].Fail("rule-measure", message.str());
        }
    }

    // Runs after the merge, so that optima from the caller and those just proven are treated
    // alike.
    for (std::size_t i = 0; i < count; ++i)
        if (result.optima[i] >= 0)
            CheckAgainstOptimum(levels[i], result.optima[i], wins[i], reports[i]);

    // The curve between neighbours: drops and breathers.
    for (std::size_t i = 1; i < count; ++i) {
        const LevelInfo& level = levels[i];
        // A drop needs both lengths; one unproven level therefore takes out the comparison on
        // either side of it.
        if (result.optima[i] < 0 || result.optima[i - 1] < 0) continue;
        // Positive when the later level is shorter: from 30 to 21 moves is a drop of 9. With the
        // limit of 8 from the rule text, that counts in bigDrops in any case, but is a failure
        // only if the later level is not a breather.
        const int drop = result.optima[i - 1] - result.optima[i];
        const bool breather = LevelCurve::IsBreather(level.Id);
        if (drop > LevelCurve::kMaxNeighbourDrop) ++result.bigDrops;
        if (!breather) result.largestPlainDrop = std::max(result.largestPlainDrop, drop);
        if (drop > LevelCurve::kMaxNeighbourDrop && !breather)
            reports[i].Fail("neighbour-drop",
                            "the shortest length drops from " + Str(result.optima[i - 1]) + " to " +
                                Str(result.optima[i]) + " moves; at most " +
                                Str(LevelCurve::kMaxNeighbourDrop) + " except into a breather");
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!LevelCurve::IsBreather(levels[i].Id)) continue;
        // Nine levels by the rule text. Level 15 sits at index 14 and is compared with indices 5
        // to 13, which are levels 6 to 14 when the ids are in order.
        const std::size_t before = LevelCurve::kBreatherEvery - 1;
        // Without enough levels before it there is no mean to compare with, and i - before would
        // wrap around below zero.
        if (i < before) continue;
        double mean = 0;
        // Uses the Difficulty stored in the file, so this rule also works for levels whose proof
        // did not finish.
        for (std::size_t k = i - before; k < i; ++k) mean += levels[k].Difficulty;
        mean /= static_cast<double>(before);
        if (levels[i].Difficulty > mean) {
            std::ostringstream message;
            message << "Difficulty " << levels[i].Difficulty << " is above the mean of the "
                    << before << " levels before it (" << std::fixed << std::setprecision(1) << mean
                    << ")";
            reports[i].Fail("breather", message.str());
        }
    }

    // Moves the messages out, so a failure added to a report after this point would be lost. What
    // follows appends to the result directly, without a level id.
    for (LevelReport& report : reports)
        for (CheckFailure& failure : report.failures())
            result.failures.push_back(std::move(failure));

    // The bands, and the rules over the whole file.
    const auto bandSize = static_cast<std::size_t>(LevelCurve::kBandSize);
    // Bands go by position and the last may be short: with bands of 50, 120 levels give 1-50,
    // 51-100 and 101-120.
    for (std::size_t first = 0; first < count; first += bandSize) {
        const std::size_t last = std::min(count, first + bandSize);
        BandReport band;
        band.firstId = levels[first].Id;
        band.lastId = levels[last - 1].Id;
        int measured = 0, rules = 0, proven = 0;
        for (std::size_t i = first; i < last; ++i) {
            band.meanTubes += levels[i].TubeCount;
            band.meanDifficulty += levels[i].Difficulty;
            // The mean length covers only levels with a known optimum, and the rule share only
            // measured ones, while tubes and Difficulty are averaged over the whole band.
            if (result.optima[i] >= 0) {
                band.meanOptimum += result.optima[i];
                ++proven;
            }
            if (result.ruleLevels[i] >= 0) {
                ++measured;
                rules += result.ruleLevels[i];
            }
        }
        const double n = static_cast<double>(last - first);
        band.meanTubes /= n;
        band.meanDifficulty /= n;
        // With no proven level the sum is 0, and dividing by at least 1 gives 0 instead of a
        // division of zero by zero.
        band.meanOptimum /= std::max(1, proven);
        band.ruleShare = measured > 0 ? static_cast<double>(rules) / measured : 0.0;
        result.bands.push_back(band);
    }
    if (count >= bandSize) {
        bool taught = false;
        // Stops at the first id above kRuleLevel. An unmeasured level, at -1, does not count as
        // teaching the rule.
        for (std::size_t i = 0; i < count && levels[i].Id <= LevelCurve::kRuleLevel; ++i)
            taught = taught || result.ruleLevels[i] == 1;
        if (!taught)
            result.failures.push_back(
                {std::nullopt, "rule-taught",
                 "none of levels 1-" + Str(LevelCurve::kRuleLevel) +
                     " needs a ball put on a ball of another kind to be won in its shortest "
                     "length"});
        // Integer division leaves out a short last band, whose mean would rest on too few levels:
        // 120 levels compare two bands.
        const std::size_t fullBands = count / bandSize;
        for (std::size_t b = 1; b < fullBands; ++b) {
            const BandReport& before = result.bands[b - 1];
            const BandReport& band = result.bands[b];
            std::ostringstream where;
            where << "levels " << band.firstId << "-" << band.lastId;
            if (band.meanDifficulty < before.meanDifficulty) {
                std::ostringstream message;
                message << where.str() << " have a mean Difficulty of " << std::fixed
                        << std::setprecision(2) << band.meanDifficulty << ", below "
                        << before.meanDifficulty << " of levels " << before.firstId << "-"
                        << before.lastId;
                result.failures.push_back({std::nullopt, "bands", message.str()});
            }
            // One level in a band of 50 is a share of 0.02. If the band before has 20 rule levels
            // (0.40), then 19 (0.38) still pass and 18 (0.36) fail; the tiny extra margin keeps
            // rounding from failing the exact case of 19.
            const double slack =
                static_cast<double>(LevelCurve::kRuleShareSlack) / LevelCurve::kBandSize;
            if (band.ruleShare < before.ruleShare - slack - 1e-9) {
                std::ostringstream message;
                message << where.str() << " have " << std::fixed << std::setprecision(0)
                        << 100 * band.ruleShare << "% rule levels, more than "
                        << LevelCurve::kRuleShareSlack << " level below the "
                        << 100 * before.ruleShare << "% of levels " << before.firstId << "-"
                        << before.lastId;
                result.failures.push_back({std::nullopt, "rule-share", message.str()});
            }
        }
    }
    return result;
}

// Solves the board again under the same-colour move rule, with the known shortest length as the
// limit. If that length cannot be reached, the level needs a ball put on another kind. The options
// are taken by value, so the rule and limit set here do not leak into the caller's proofs.
RuleMeasure LevelChecker::MeasureRule(const Board& board, int optimum, ExactSolveOptions options) {
    options.moveRule = ExactSolveOptions::MoveRule::kSameColour;
    options.lengthLimit = optimum;
    RuleMeasure measure;
    if (optimum == 0) {
        // A won board needs no move under any rule.
        measure.known = true;
        return measure;
    }
    const ExactSolveResult colour = SolveExact(board, options);
    measure.nodes = colour.nodes;
    measure.seconds = colour.seconds;
    // Both cases answer the question: either no same-colour solution fits within the optimum, or
    // there is none at all.
    if (colour.beyondLimit || (colour.proven && !colour.solvable)) {
        measure.known = true;
        measure.needsRule = true;
    } else if (colour.proven) {
        // With an optimum of 12, a same-colour solution of 12 moves means the rule is not needed,
        // and one of 13 means it is.
        measure.known = true;
        measure.needsRule = static_cast<int>(colour.moves.size()) > optimum;
    }
    // If the solver ran out of budget, neither branch sets known, and Check reports the level
    // under rule-measure.
    return measure;
}

std::string LevelChecker::FormatCurve(const CheckResult& result) {
    std::ostringstream out;
    out << "curve per band of " << LevelCurve::kBandSize
        << " levels (mean tubes, mean shortest length, mean Difficulty, rule levels):\n";
    int rules = 0, measured = 0;
    for (int r : result.ruleLevels) {
        // Levels without a measure count neither as rule levels nor in the total they are set
        // against.
        if (r < 0) continue;
        ++measured;
        rules += r;
    }
    for (const BandReport& band : result.bands) {
        // The precision is set to 1 again in each row because the row ends by printing the share
        // with precision 0, and that setting stays on the stream.
        out << "  levels " << std::setw(4) << band.firstId << "-" << std::setw(4) << band.lastId
            << ": " << std::fixed << std::setprecision(1) << std::setw(4) << band.meanTubes
            << " tubes, length " << std::setw(4) << band.meanOptimum << ", Difficulty "
            << std::setw(5) << band.meanDifficulty << ", rule levels " << std::setprecision(0)
            << std::setw(3) << 100 * band.ruleShare << "%\n";
    }
    out << "neighbour drops over " << LevelCurve::kMaxNeighbourDrop << " moves: " << result.bigDrops
        << " (into breathers only when sound); largest drop "
        << "into a level that is not a breather: " << result.largestPlainDrop << "\n";
    out << "rule levels: " << rules << " of " << measured << " measured";
    for (std::size_t i = 0; i < result.ruleLevels.size(); ++i) {
        if (result.ruleLevels[i] == 1) {
            // Prints the position plus one, which equals the level id when the ids run from 1
            // without gaps.
            out << "; the first is level " << i + 1;
            break;
        }
    }
    out << "\n";
    return out.str();
}

std::string LevelChecker::Format(const CheckFailure& failure) {
    // A failure without a level id concerns the whole file, so the line starts with "file: bands:"
    // rather than, say, "level 7: star-slack:".
    const std::string where = failure.levelId ? "level " + Str(*failure.levelId) : "file";
    return where + ": " + failure.rule + ": " + failure.message;
}

}  // namespace tumblix::levels
