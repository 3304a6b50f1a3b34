#include "tools/tumblix-levels/LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Random.h"
#include "game/puzzle/Board.h"
#include "game/puzzle/LevelRules.h"
#include "game/util/ShuffleListExtensions.h"
#include "tools/tumblix-levels/ExactSolver.h"
#include "tools/tumblix-levels/LevelBoard.h"
#include "tools/tumblix-levels/LevelChecker.h"
#include "tools/tumblix-levels/LevelCurve.h"
#include "tools/tumblix-levels/ParallelFor.h"
#include "tools/tumblix-levels/ProgressBar.h"

namespace tumblix::levels {

namespace {

// SplitMix64 finaliser: spreads a few small numbers over a well-mixed seed.
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

int SeedOf(std::uint32_t seed, int levelId, int candidate, int draw) {
    std::uint64_t h = Mix(seed);
    h = Mix(h ^ static_cast<std::uint64_t>(levelId));
    h = Mix(h ^ static_cast<std::uint64_t>(candidate));
    h = Mix(h ^ static_cast<std::uint64_t>(draw));
    return static_cast<int>(static_cast<std::uint32_t>(h));
}

// Drawn tubes are full, so a settled one starts full of one kind.
bool HasSortedTube(const std::vector<std::vector<std::int32_t>>& tubes) {
    return std::any_of(tubes.begin(), tubes.end(), [](const std::vector<std::int32_t>& tube) {
        return !tube.empty() && TubeSettled(tube);
    });
}

// The sequential part of a run: each level's size and kinds.
struct LevelPlan {
    std::int32_t tubeCount = 0;
    std::vector<std::int32_t> kinds;  // ascending ball ids
};

std::vector<LevelPlan> Plan(const GenerateOptions& options) {
    engine::RandomState random(static_cast<int>(options.seed));
    std::vector<int> lastUsed(static_cast<std::size_t>(kBallKindCount), 0);
    std::vector<LevelPlan> plans;
    for (int id = 1; id <= options.count; ++id) {
        LevelPlan plan;
        plan.tubeCount =
            id <= LevelCurve::kIntroLevels
                ? LevelCurve::IntroTubeCount(id)
                : random.Range(LevelCurve::LaterMinTubeCount(id, options.count), kMaxTubeCount + 1);
        // The least recently used pictures first, ties in random order: neighbouring levels
        // never share a kind while a board has at most half of all kinds.
        std::vector<std::int32_t> ids;
        for (std::int32_t k = 0; k < kBallKindCount; ++k) ids.push_back(k);
        ShuffleListExtensions::Shuffle(ids, random);
        std::stable_sort(ids.begin(), ids.end(), [&](std::int32_t a, std::int32_t b) {
            return lastUsed[static_cast<std::size_t>(a)] < lastUsed[static_cast<std::size_t>(b)];
        });
        ids.resize(static_cast<std::size_t>(plan.tubeCount - kSpareTubeCount));
        std::sort(ids.begin(), ids.end());
        for (std::int32_t k : ids) lastUsed[static_cast<std::size_t>(k)] = id;
        plan.kinds = std::move(ids);
        plans.push_back(std::move(plan));
    }
    return plans;
}

// One candidate board of one level, proven.
struct Candidate {
    std::vector<std::vector<std::int32_t>> tubes;
    std::vector<MoveInfo> solution;
    int optimum = 0;
    std::int32_t difficulty = 0;
    int budgetRedraws = 0;
    int sortedRedraws = 0;
    int firstLevelRedraws = 0;
    std::uint64_t nodes = 0;
    double seconds = 0.0;
};

Candidate Prove(const GenerateOptions& options, const LevelPlan& plan, int levelId, int slot) {
    Candidate c;
    ExactSolveOptions solve;
    solve.timeBudgetSeconds = options.proofSecondsLimit;
    solve.memoryBudgetBytes = options.proofMemoryBytes;
    solve.nodeBudget = options.proofNodes;
    for (int draw = 0; draw < options.maxDraws; ++draw) {
        auto tubes = LevelGenerator::DrawBoard(plan.kinds, options.seed, levelId, slot, draw);
        if (HasSortedTube(tubes)) {
            ++c.sortedRedraws;
            continue;
        }
        LevelInfo level;
        level.Id = levelId;
        level.TubeCount = plan.tubeCount;
        level.BallList = tubes;
        const ExactSolveResult proof = SolveExact(LevelBoard::ToBoard(level), solve);
        c.nodes += proof.nodes;
        c.seconds += proof.seconds;
        if (!proof.proven && proof.seconds >= options.proofSecondsLimit)
            throw std::runtime_error("level " + std::to_string(levelId) +
                                     ": a proof ran past the " +
                                     std::to_string(options.proofSecondsLimit) +
                                     " s safety limit before its node budget");
        if (!proof.proven || !proof.solvable) {
            ++c.budgetRedraws;
            continue;
        }
        const int optimum = static_cast<int>(proof.moves.size());
        if (levelId == 1 && optimum > LevelCurve::kFirstLevelMaxMoves) {
            ++c.firstLevelRedraws;
            continue;
        }
        c.tubes = std::move(tubes);
        c.solution = LevelBoard::ToSolveInfo(level, proof.moves);
        c.optimum = optimum;
        c.difficulty = LevelCurve::Difficulty(optimum, LevelBoard::MustMoveBound(c.tubes));
        return c;
    }
    throw std::runtime_error("level " + std::to_string(levelId) + ": no provable board of " +
                             std::to_string(plan.tubeCount) + " tubes in " +
                             std::to_string(options.maxDraws) + " draws");
}

}  // namespace

std::vector<std::vector<std::int32_t>> LevelGenerator::DrawBoard(
    const std::vector<std::int32_t>& kinds, std::uint32_t seed, int levelId, int candidate,
    int draw) {
    engine::RandomState random(SeedOf(seed, levelId, candidate, draw));
    std::vector<std::int32_t> balls;
    for (std::int32_t kind : kinds)
        for (int i = 0; i < kBallsPerKind; ++i) balls.push_back(kind);
    ShuffleListExtensions::Shuffle(balls, random);
    std::vector<std::vector<std::int32_t>> tubes(kinds.size());
    for (std::size_t i = 0; i < balls.size(); ++i)
        tubes[i / static_cast<std::size_t>(kTubeCapacity)].push_back(balls[i]);
    return tubes;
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
    for (std::size_t i = 0; i < plans.size(); ++i) {
        const int id = static_cast<int>(i) + 1;
        std::vector<const Candidate*> sorted;
        for (std::size_t s = 0; s < slots; ++s) {
            const Candidate& c = candidates[i * slots + s];
            sorted.push_back(&c);
            out.budgetRedraws[plans[i].tubeCount] += c.budgetRedraws;
            out.sortedRedraws[plans[i].tubeCount] += c.sortedRedraws;
            out.firstLevelRedraws += c.firstLevelRedraws;
            out.proofNodes += c.nodes;
            out.proofSeconds += c.seconds;
        }
        // Easiest first; stable, so equal figures keep candidate order.
        std::stable_sort(sorted.begin(), sorted.end(), [](const Candidate* a, const Candidate* b) {
            return a->difficulty < b->difficulty;
        });
        const double q = LevelCurve::TargetQuantile(id, options.count);
        const auto pick = static_cast<std::size_t>(std::lround(q * static_cast<double>(slots - 1)));
        const Candidate& chosen = *sorted[std::min(pick, slots - 1)];

        LevelInfo level;
        level.Id = id;
        level.TubeCount = plans[i].tubeCount;
        level.StarMoveTarget = chosen.optimum + LevelCurve::StarSlack(level.TubeCount);
        level.Difficulty = chosen.difficulty;
        level.BallList = chosen.tubes;
        level.SolveInfo = chosen.solution;
        levels.push_back(std::move(level));
        out.optima.push_back(chosen.optimum);
        ++out.optimalLengths[plans[i].tubeCount][chosen.optimum];
    }

    // Hold the result to every rule the checker knows, with the optima just proven.
    CheckOptions check;
    check.knownOptima = out.optima;
    const CheckResult result = LevelChecker::Check(levels, check);
    if (!result.sound())
        throw std::logic_error("generated levels break a rule: " +
                               LevelChecker::Format(result.failures.front()));
    return levels;
}

}  // namespace tumblix::levels
