// Making the daily puzzle's board (DailyBoardMaker: deals drawn and proven by the exact solver
// until one is proven within DailyBoard::kProofNodes boards), as the game does on the day the
// player opens it: per tube count 4..14, the boards of --days days from --from (default 30
// days from 2027-01-01). One benchmark per tube count makes them all once; the table after
// them gives per tube count the median and worst seconds of one board, the worst step of 16
// boards of the proof, the mean and largest number of deals drawn, and the largest node count.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/daily/DailyBoard.h"
#include "game/daily/DailyCalendar.h"
#include "game/rules/LevelRules.h"

namespace {

using tumblix::DailyBoardMaker;

int firstDay = tumblix::DailyCalendar::DayNumber({2027, 1, 1});
int dayCount = 30;
// Boards of one step of the proof.
constexpr std::uint64_t kSliceBoards = 16;

struct Row {
    std::vector<double> seconds;
    double worstStep = 0;
    std::vector<int> draws;
    std::uint64_t nodes = 0;
    int unmade = 0;
};

Row rows[tumblix::kMaxTubeCount + 1];

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void MakeBoards(benchmark::State& state) {
    const int tubes = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Row row;
        for (int day = firstDay; day < firstDay + dayCount; ++day) {
            const auto start = std::chrono::steady_clock::now();
            DailyBoardMaker maker(day, tubes);
            bool done = false;
            while (!done) {
                const auto stepStart = std::chrono::steady_clock::now();
                done = maker.Step(kSliceBoards);
                row.worstStep = std::max(row.worstStep, Since(stepStart));
            }
            row.seconds.push_back(Since(start));
            row.draws.push_back(maker.board().draws);
            row.nodes = std::max(row.nodes, maker.board().nodes);
            if (!maker.board().ready) ++row.unmade;
        }
        rows[tubes] = row;
    }
}

}  // namespace

BENCHMARK(MakeBoards)
    ->DenseRange(tumblix::kMinTubeCount, tumblix::kMaxTubeCount)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--from=", 7) == 0) {
            if (const auto date = tumblix::DailyCalendar::Parse(argv[i] + 7))
                firstDay = tumblix::DailyCalendar::DayNumber(*date);
        } else if (std::strncmp(argv[i], "--days=", 7) == 0) {
            dayCount = std::max(1, std::atoi(argv[i] + 7));
        }
    }
    std::printf("daily boards of %d days from %s\n", dayCount,
                tumblix::DailyCalendar::Format(tumblix::DailyCalendar::DateOf(firstDay)).c_str());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n%5s %10s %10s %10s %6s %6s %10s %7s\n", "tubes", "median s", "worst s", "step s",
                "draws", "max", "max nodes", "unmade");
    for (int tubes = tumblix::kMinTubeCount; tubes <= tumblix::kMaxTubeCount; ++tubes) {
        Row& row = rows[tubes];
        if (row.seconds.empty()) continue;
        std::vector<double> sorted = row.seconds;
        std::sort(sorted.begin(), sorted.end());
        double drawSum = 0;
        for (int d : row.draws) drawSum += d;
        std::printf("%5d %10.4f %10.4f %10.4f %6.2f %6d %10llu %7d\n", tubes,
                    sorted[sorted.size() / 2], sorted.back(), row.worstStep,
                    drawSum / static_cast<double>(row.draws.size()),
                    *std::max_element(row.draws.begin(), row.draws.end()),
                    static_cast<unsigned long long>(row.nodes), row.unmade);
    }
    return 0;
}
