#include "tools/tumblix-levels/LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Random.h"
#include "game/levels/BoardDeal.h"
#include "game/levels/LevelBoard.h"
#include "game/rules/Board.h"
#include "game/rules/LevelRules.h"
#include "game/solver/ExactSolver.h"
#include "game/util/ShuffleListExtensions.h"
#include "tools/tumblix-levels/LevelChecker.h"
#include "tools/tumblix-levels/LevelCurve.h"
#include "tools/tumblix-levels/ParallelFor.h"
#include "tools/tumblix-levels/ProgressBar.h"

namespace tumblix::levels {

namespace {

// The sequential part of a run: each level's pictures, least recently used first; a
// candidate of K kinds takes the first K.
struct LevelPlan {
    std::vector<std::int32_t> order;
};

std::vector<LevelPlan> Plan(const GenerateOptions& options) {
    engine::RandomState random(static_cast<int>(options.seed));
    std::vector<int> lastUsed(static_cast<std::size_t>(kBallKindCount), 0);
    std::vector<LevelPlan> plans;
    for (int id = 1; id <= options.count; ++id) {
        LevelPlan plan;
        // The least recently used pictures first, ties in random order. Every picture the
        // largest candidate could take counts as used, so neighbouring levels never share a
        // kind while a board has at most half of all kinds.
        std::vector<std::int32_t> ids;
        for (std::int32_t k = 0; k < kBallKindCount; ++k) ids.push_back(k);
        ShuffleListExtensions::Shuffle(ids, random);
        std::stable_sort(ids.begin(), ids.end(), [&](std::int32_t a, std::int32_t b) {
            return lastUsed[static_cast<std::size_t>(a)] < lastUsed[static_cast<std::size_t>(b)];
        });
        const auto largest =
            static_cast<std::size_t>(LevelCurve::MaxTubeCount(id) - kSpareTubeCount);
        for (std::size_t i = 0; i < largest; ++i) lastUsed[static_cast<std::size_t>(ids[i])] = id;
        plan.order = std::move(ids);
        plans.push_back(std::move(plan));
    }
    return plans;
}

// One candidate board of one level, proven under both rules.
struct Candidate {
    std::int32_t tubeCount = 0;
    std::vector<std::vector<std::int32_t>> tubes;
    std::vector<MoveInfo> solution;
    int optimum = 0;
    std::int32_t difficulty = 0;
    bool rule = false;
    int sortedRedraws = 0;
    int firstLevelRedraws = 0;
    int ruleLevelRedraws = 0;
    std::uint64_t nodes = 0;
    double seconds = 0.0;
};

[[noreturn]] void PastLimit(const GenerateOptions& options, int levelId) {
    throw std::runtime_error("level " + std::to_string(levelId) + ": a proof ran past the " +
                             std::to_string(options.proofSecondsLimit) + " s safety limit");
}

Candidate Prove(const GenerateOptions& options, const LevelPlan& plan, int levelId, int slot) {
    Candidate c;
    c.tubeCount = LevelCurve::CandidateTubeCount(levelId, slot);
    std::vector<std::int32_t> kinds(plan.order.begin(),
                                    plan.order.begin() + (c.tubeCount - kSpareTubeCount));
    std::sort(kinds.begin(), kinds.end());
    ExactSolveOptions solve;
    solve.timeBudgetSeconds = options.proofSecondsLimit;
    solve.memoryBudgetBytes = options.proofMemoryBytes;
    for (int draw = 0; draw < options.maxDraws; ++draw) {
        auto tubes = LevelGenerator::DrawBoard(kinds, options.seed, levelId, slot, draw);
        if (BoardDeal::HasSortedTube(tubes)) {
            ++c.sortedRedraws;
            continue;
        }
        LevelInfo level;
        level.Id = levelId;
        level.TubeCount = c.tubeCount;
        level.BallList = tubes;
        const Board board = LevelBoard::ToBoard(level);
        const ExactSolveResult proof = SolveExact(board, solve);
        c.nodes += proof.nodes;
        c.seconds += proof.seconds;
        if (!proof.proven) PastLimit(options, levelId);
        if (!proof.solvable)
            throw std::logic_error("level " + std::to_string(levelId) +
                                   ": a drawn board has no solution");
        const int optimum = static_cast<int>(proof.moves.size());
        if (levelId == 1 && optimum > LevelCurve::kFirstLevelMaxMoves) {
            ++c.firstLevelRedraws;
            continue;
        }
        const RuleMeasure rule = LevelChecker::MeasureRule(board, optimum, solve);
        c.nodes += rule.nodes;
        c.seconds += rule.seconds;
        if (!rule.known) PastLimit(options, levelId);
        if (levelId == LevelCurve::kRuleLevel && !rule.needsRule) {
            ++c.ruleLevelRedraws;
            continue;
        }
        c.tubes = std::move(tubes);
        c.solution = LevelBoard::ToSolveInfo(level, proof.moves);
        c.optimum = optimum;
        c.difficulty = LevelCurve::Difficulty(optimum, LevelBoard::MustMoveBound(c.tubes));
        c.rule = rule.needsRule;
        return c;
    }
    throw std::runtime_error("level " + std::to_string(levelId) + ": no fitting board of " +
                             std::to_string(c.tubeCount) + " tubes in " +
                             std::to_string(options.maxDraws) + " draws");
}

// Picks the candidate of each level along the curve, in id order. Within a band it keeps the
// band's mean Difficulty and share of rule levels at least those of the band before, aiming a
// little above them when the curve's own targets fall short.
class Selector {
  public:
    const Candidate& Pick(int id, const std::vector<const Candidate*>& candidates) {
        const int band = LevelCurve::Band(id);
        if (band != band_) {
            if (inBand_ > 0) {
                previousMean_ = static_cast<double>(difficultySum_) / inBand_;
                previousShare_ = static_cast<double>(rulesInBand_) / inBand_;
            }
            band_ = band;
            inBand_ = 0;
            rulesInBand_ = 0;
            difficultySum_ = 0;
        }
        const double share = std::max(LevelCurve::TargetRuleShare(id), previousShare_);
        const bool wantRule = rulesInBand_ < share * (inBand_ + 1) - 1e-9;
        // Candidates of the wanted kind, when there are any among `from`.
        auto wanted = [&](const std::vector<const Candidate*>& from) {
            std::vector<const Candidate*> out;
            for (const Candidate* c : from)
                if (c->rule == wantRule) out.push_back(c);
            return out.empty() ? from : out;
        };
        const Candidate* chosen = nullptr;
        if (LevelCurve::IsBreather(id)) {
            for (const Candidate* c : wanted(candidates))
                if (!chosen || c->difficulty < chosen->difficulty) chosen = c;
        } else {
            // Those that do not drop too far below the level before; if none, the longest.
            std::vector<const Candidate*> allowed;
            for (const Candidate* c : candidates)
                if (previousOptimum_ < 0 ||
                    c->optimum >= previousOptimum_ - LevelCurve::kMaxNeighbourDrop)
                    allowed.push_back(c);
            if (allowed.empty()) {
                for (const Candidate* c : candidates)
                    if (allowed.empty() || c->optimum > allowed.front()->optimum)
                        allowed.assign(1, c);
            }
            // The Difficulty the rest of the band needs on average to end above the band
            // before, if that is more than the curve's target.
            double target = LevelCurve::TargetDifficulty(id);
            if (previousMean_ > 0) {
                const int left = LevelCurve::kBandSize - inBand_;
                const double goal = (previousMean_ + kBandMargin) * LevelCurve::kBandSize;
                target = std::max(target, (goal - difficultySum_) / left);
            }
            for (const Candidate* c : wanted(allowed)) {
                if (!chosen ||
                    std::abs(c->difficulty - target) < std::abs(chosen->difficulty - target))
                    chosen = c;
            }
        }
        ++inBand_;
        rulesInBand_ += chosen->rule ? 1 : 0;
        difficultySum_ += chosen->difficulty;
        previousOptimum_ = chosen->optimum;
        return *chosen;
    }

  private:
    // How far above the band before a band aims when it has to.
    static constexpr double kBandMargin = 1.0;
    int previousOptimum_ = -1;
    int band_ = -1;
    int inBand_ = 0;
    int rulesInBand_ = 0;
    long difficultySum_ = 0;
    double previousMean_ = 0;
    double previousShare_ = 0;
};

// Where a full band's mean Difficulty still ends below the band before, swaps picks of the
// band for harder candidates, the largest gain first, keeping each level's rule status and the
// neighbour rule on both sides; breathers stay as they are.
void RaiseFallingBands(const std::vector<std::vector<const Candidate*>>& proven,
                       std::vector<const Candidate*>& picks) {
    const auto bandSize = static_cast<std::size_t>(LevelCurve::kBandSize);
    const std::size_t bands = picks.size() / bandSize;
    auto sum = [&](std::size_t band) {
        long total = 0;
        for (std::size_t i = band * bandSize; i < (band + 1) * bandSize; ++i)
            total += picks[i]->difficulty;
        return total;
    };
    auto dropOk = [&](std::size_t i, const Candidate* c) {
        const int id = static_cast<int>(i) + 1;
        if (i > 0 && !LevelCurve::IsBreather(id) &&
            picks[i - 1]->optimum - c->optimum > LevelCurve::kMaxNeighbourDrop)
            return false;
        if (i + 1 < picks.size() && !LevelCurve::IsBreather(id + 1) &&
            c->optimum - picks[i + 1]->optimum > LevelCurve::kMaxNeighbourDrop)
            return false;
        return true;
    };
    for (std::size_t band = 1; band < bands; ++band) {
        const long before = sum(band - 1);
        while (sum(band) < before) {
            std::size_t bestLevel = 0;
            const Candidate* best = nullptr;
            int bestGain = 0;
            for (std::size_t i = band * bandSize; i < (band + 1) * bandSize; ++i) {
                if (LevelCurve::IsBreather(static_cast<int>(i) + 1)) continue;
                for (const Candidate* c : proven[i]) {
                    const int gain = c->difficulty - picks[i]->difficulty;
                    if (gain <= bestGain || c->rule != picks[i]->rule || !dropOk(i, c)) continue;
                    bestGain = gain;
                    best = c;
                    bestLevel = i;
                }
            }
            if (best == nullptr) break;  // the check reports the band
            picks[bestLevel] = best;
        }
    }
}

}  // namespace

std::vector<std::vector<std::int32_t>> LevelGenerator::DrawBoard(
    const std::vector<std::int32_t>& kinds, std::uint32_t seed, int levelId, int candidate,
    int draw) {
    return BoardDeal::Deal(kinds, BoardDeal::SeedOf(seed, levelId, candidate, draw));
}

std::vector<LevelInfo> LevelGenerator::Generate(const GenerateOptions& options,
                                                GenerateReport* report) {
    const std::vector<LevelPlan> plans = Plan(options);
    const auto slots = static_cast<std::size_t>(std::max(1, options.candidates));
    std::vector<Candidate> candidates(plans.size() * slots);
    ParallelFor::Run(candidates.size(), options.threads, [&](std::size_t task) {
        const std::size_t level = task / slots;
        candidates[task] = Prove(options, plans[level], static_cast<int>(level) + 1,
                                 static_cast<int>(task % slots));
        if (options.progress) options.progress->Advance();
    });

    GenerateReport local;
    GenerateReport& out = report ? *report : local;
    out = GenerateReport{};
    std::vector<LevelInfo> levels;
    Selector selector;
    std::vector<std::vector<const Candidate*>> proven(plans.size());
    std::vector<const Candidate*> picks;
    for (std::size_t i = 0; i < plans.size(); ++i) {
        const int id = static_cast<int>(i) + 1;
        for (std::size_t s = 0; s < slots; ++s) {
            const Candidate& c = candidates[i * slots + s];
            proven[i].push_back(&c);
            out.sortedRedraws[c.tubeCount] += c.sortedRedraws;
            out.firstLevelRedraws += c.firstLevelRedraws;
            out.ruleLevelRedraws += c.ruleLevelRedraws;
            out.proofNodes += c.nodes;
            out.proofSeconds += c.seconds;
        }
        picks.push_back(&selector.Pick(id, proven[i]));
    }
    RaiseFallingBands(proven, picks);
    for (std::size_t i = 0; i < plans.size(); ++i) {
        const int id = static_cast<int>(i) + 1;
        const Candidate& chosen = *picks[i];

        LevelInfo level;
        level.Id = id;
        level.TubeCount = chosen.tubeCount;
        level.StarMoveTarget = chosen.optimum + LevelCurve::StarSlack(level.TubeCount);
        level.Difficulty = chosen.difficulty;
        level.BallList = chosen.tubes;
        level.SolveInfo = chosen.solution;
        levels.push_back(std::move(level));
        out.optima.push_back(chosen.optimum);
        out.ruleLevels.push_back(chosen.rule);
        ++out.optimalLengths[chosen.tubeCount][chosen.optimum];
    }

    // Hold the result to every rule the checker knows, with the optima just proven.
    CheckOptions check;
    check.knownOptima = out.optima;
    check.knownRuleLevels = out.ruleLevels;
    const CheckResult result = LevelChecker::Check(levels, check);
    out.curve = LevelChecker::FormatCurve(result);
    if (!result.sound())
        throw std::logic_error("generated levels break a rule: " +
                               LevelChecker::Format(result.failures.front()) + "\n" + out.curve);
    return levels;
}

}  // namespace tumblix::levels
