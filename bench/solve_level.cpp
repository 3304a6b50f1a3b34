// Figures of the two level solvers on the shipped level file:
// - the game's randomised solver, SolveLevel()'s 10,000 play-outs on the largest level;
// - the exact solver proving every shipped level on one thread, total and worst level, with a
//   table per tube count printed after the benchmarks.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/levels/LevelBoard.h"
#include "game/levels/LevelSolver.h"
#include "game/rules/LevelInfo.h"
#include "game/solver/ExactSolver.h"
#include "tools/tumblix-levels/LevelFileIO.h"

namespace {

using tumblix::LevelInfo;

// Both benchmarks share this list. It is read on the first call and kept for the whole process, so
// a failed read also stays: the error is printed once, the list is empty from then on, and the
// callers skip their benchmark.
const std::vector<LevelInfo>& ShippedLevels() {
    static const std::vector<LevelInfo> levels = [] {
        try {
            return tumblix::levels::LevelFileIO::Read(std::string(TUMBLIX_SOURCE_DIR) +
                                                      "/resources/Json/Levels.json");
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return std::vector<LevelInfo>{};
        }
    }();
    return levels;
}

// The first level with the most tubes.
const LevelInfo* LargestLevel() {
    // Bound by reference, since the returned pointer points into this list; into a local copy it
    // would dangle.
    const auto& levels = ShippedLevels();
    const LevelInfo* largest = nullptr;
    for (const LevelInfo& level : levels)
        if (!largest || level.TubeCount > largest->TubeCount) largest = &level;
    return largest;
}

void BM_SolveLevel_LargestLevel(benchmark::State& state) {
    const LevelInfo* level = LargestLevel();
    if (!level) {
        state.SkipWithError("no shipped level file");
        return;
    }
    // The fixed seed sits outside the timed loop, so every call of this function starts from the
    // same random state.
    engine::RandomState random(20240611);
    std::int32_t best = 0;
    for (auto _ : state) {
        best = tumblix::LevelSolver::SolveLevel(*level, random);
        benchmark::DoNotOptimize(best);
    }
    state.counters["level"] = level->Id;
    state.counters["tubes"] = level->TubeCount;
    state.counters["MinResult"] = best;
    // Read from the level's stored solution, not solved here; it stands beside MinResult, which is
    // the result of the last iteration.
    state.counters["optimum"] = static_cast<double>(level->SolveInfo.size());
}
BENCHMARK(BM_SolveLevel_LargestLevel)->Unit(benchmark::kMillisecond);

struct TubeCountFigures {
    int levels = 0;
    // `shortest` starts above any real length, so the first level replaces it: min(1 << 30, 30)
    // gives 30.
    int shortest = 1 << 30, longest = 0;
    double total = 0, worst = 0;
    std::int32_t worstLevel = 0;
    // Solution length to number of levels with it; the map's order prints the lengths ascending.
    std::map<int, int> lengths;
};
// Global because main() prints it once the benchmarks are done; it stays empty when the
// exact-solver benchmark is filtered out or skipped.
std::map<std::int32_t, TubeCountFigures> figures;

void BM_ExactSolver_ShippedFile(benchmark::State& state) {
    const auto& levels = ShippedLevels();
    if (levels.empty()) {
        state.SkipWithError("no shipped level file");
        return;
    }
    double total = 0, worst = 0;
    std::int32_t worstLevel = 0;
    std::uint64_t nodes = 0;
    int unproven = 0;
    for (auto _ : state) {
        // Each pass starts afresh, so the table and counters describe one pass over the file, not
        // a sum.
        figures.clear();
        total = worst = 0;
        nodes = 0;
        unproven = 0;
        for (const LevelInfo& level : levels) {
            const auto result =
                tumblix::levels::SolveExact(tumblix::levels::LevelBoard::ToBoard(level));
            // An unproven result still enters the totals and lengths below, so those lengths are
            // known to be optimal only when this counter is 0.
            if (!result.proven) ++unproven;
            // The solver's own time: building the board falls outside it, though the benchmark's
            // time includes it.
            total += result.seconds;
            nodes += result.nodes;
            if (result.seconds > worst) {
                worst = result.seconds;
                worstLevel = level.Id;
            }
            TubeCountFigures& f = figures[level.TubeCount];
            const int length = static_cast<int>(result.moves.size());
            ++f.levels;
            f.shortest = std::min(f.shortest, length);
            f.longest = std::max(f.longest, length);
            // Lengths 30, 30 and 34 leave {30: 2, 34: 1}, printed as "30x2 34x1".
            ++f.lengths[length];
            f.total += result.seconds;
            if (result.seconds > f.worst) {
                f.worst = result.seconds;
                f.worstLevel = level.Id;
            }
        }
    }
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["total_s"] = total;
    state.counters["worst_s"] = worst;
    state.counters["worst_level"] = worstLevel;
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["unproven"] = unproven;
}
// One pass already solves every level, so the library is kept from repeating it to steady the
// timing.
BENCHMARK(BM_ExactSolver_ShippedFile)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    // Must come first: it takes the benchmark flags out of argv, and whatever is left is reported
    // as unrecognised.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!figures.empty()) {
        std::printf("\nexact solver per tube count (one thread):\n");
        std::printf(
            "tubes levels  total_s  worst_s  worst_level  optimal lengths (length x levels)\n");
        for (const auto& [tubes, f] : figures) {
            std::printf("%5d %6d %8.2f %8.3f %12d ", tubes, f.levels, f.total, f.worst,
                        f.worstLevel);
            for (const auto& [length, n] : f.lengths) std::printf(" %dx%d", length, n);
            std::printf("\n");
        }
    }
    return 0;
}
