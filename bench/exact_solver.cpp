// The exact solver over the benchmark boards: one run per board file, with its K, shortest
// length, nodes, seconds and whether it was proven, then the 95th percentile and worst CPU time
// of each K group (CPU time of the solving thread, so that load on a shared machine does not
// count; per board, Google Benchmark shows wall and CPU time beside each other).
//
//   build/release/bin/bench_exact_solver [--budget=SECONDS] [--dir=DIR] [benchmark flags]
//
// --budget is the solver's time budget per board (default 60); --dir the folder of board
// files (default ../shared/bench/instances beside the source tree). A length shown as
// "N(>=L)" is an unproven board: best found N (-1 for none), proven lower bound L.
// --benchmark_filter=k1[12] picks boards by name as usual.
// --random=N adds N random boards per kind count of --kinds (default 12,13,14): K kinds four
// times each, shuffled into K full tubes, two empty tubes. Board i of K kinds is drawn from
// seed --seed + 1000 * K + i (--seed default 1), printed as its name (rK_SEED), so any board
// can be drawn again. --only-random skips the board files. --from=I starts at board I of each
// kind count (default 0), so that a range can be split over several processes.
// --upper also runs SolveUpper (the short solution the exact search starts from on hard boards)
// on every board, with the same budget, and prints its length, CPU time and gap to the proven
// shortest length. --no-incumbent runs the exact search without it, to measure what it buys.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "game/solver/ExactSolver.h"

namespace {

using tumblix::Board;
using tumblix::levels::ExactSolveOptions;
using tumblix::levels::ExactSolveResult;
using tumblix::levels::SolveExact;
using tumblix::levels::SolveUpper;

struct Row {
    std::string name;
    int kinds = 0;
    ExactSolveResult result;
    bool random = false;
    // Resident memory of the process after the solve, MiB (its peak so far).
    double peakMiB = 0;
    // CPU seconds of the solving thread: on a shared machine the wall time also counts the
    // time other processes held the core.
    double cpuSeconds = 0;
    // SolveUpper's result and CPU seconds, with --upper.
    bool upperRun = false;
    ExactSolveResult upper;
    double upperCpuSeconds = 0;
};

// CPU time of the calling thread in seconds.
double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Peak resident memory of this process in MiB, from /proc (0 where unreadable).
double PeakMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

std::vector<Row>& Rows() {
    static std::vector<Row> rows;
    return rows;
}

// Balls of `kinds` kinds shuffled into full tubes, two empty tubes after them.
Board RandomBoard(int kinds, std::uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<int> balls;
    for (int k = 0; k < kinds; ++k)
        for (int i = 0; i < tumblix::kTubeCapacity; ++i) balls.push_back(k);
    std::shuffle(balls.begin(), balls.end(), rng);
    Board board;
    board.tubes.resize(static_cast<std::size_t>(kinds) + 2);
    for (std::size_t i = 0; i < balls.size(); ++i)
        board.tubes[i / tumblix::kTubeCapacity].push_back(balls[i]);
    return board;
}

std::vector<int> ParseKinds(const std::string& text) {
    std::vector<int> kinds;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');) kinds.push_back(std::stoi(item));
    return kinds;
}

double Percentile95(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    // Nearest rank: the smallest value with at least 95% of the values at or below it.
    const std::size_t rank = static_cast<std::size_t>(std::ceil(0.95 * values.size()));
    return values[std::max<std::size_t>(rank, 1) - 1];
}

void PrintRow(const std::string& label, const std::vector<const Row*>& rows) {
    std::vector<double> seconds;
    int proven = 0;
    std::string lengths;
    for (const Row* row : rows) {
        seconds.push_back(row->cpuSeconds);
        proven += row->result.proven ? 1 : 0;
        if (!lengths.empty()) lengths += ' ';
        lengths += std::to_string(row->result.upperBound);
        if (!row->result.proven) lengths += "(>=" + std::to_string(row->result.lowerBound) + ")";
    }
    std::vector<double> perNode;
    std::vector<double> nodes;
    double peakMiB = 0;
    for (const Row* row : rows) {
        nodes.push_back(static_cast<double>(row->result.nodes));
        perNode.push_back(row->cpuSeconds * 1e3 /
                          static_cast<double>(std::max<std::uint64_t>(row->result.nodes, 1)));
        peakMiB = std::max(peakMiB, row->peakMiB);
    }
    std::sort(perNode.begin(), perNode.end());
    std::sort(nodes.begin(), nodes.end());
    std::printf("%-6s %6zu %6d %9.3f %9.3f %9.0f %9.0f %9.3f %9.3f %8.1f  %s\n", label.c_str(),
                rows.size(), proven, Percentile95(seconds),
                *std::max_element(seconds.begin(), seconds.end()), nodes[nodes.size() / 2],
                nodes.back(), perNode[perNode.size() / 2], perNode.back(), peakMiB,
                rows.size() <= 5 ? lengths.c_str() : "");
}

// SolveUpper against the exact search: gap to the shortest length on the proven boards.
void PrintUpper(const std::map<int, std::vector<const Row*>>& groups, const char* title) {
    bool any = false;
    for (const auto& [kinds, rows] : groups)
        for (const Row* row : rows) any = any || row->upperRun;
    if (!any) return;
    std::printf("\nshort solution (SolveUpper), %s\n%-6s %6s %6s %9s %9s %9s %9s %9s %9s\n", title,
                "K", "boards", "found", "compared", "optimal", "mean gap", "max gap", "p95 cpu s",
                "worst cpu");
    for (const auto& [kinds, rows] : groups) {
        int found = 0, compared = 0, optimal = 0, maxGap = 0;
        double gapSum = 0;
        std::vector<double> seconds;
        for (const Row* row : rows) {
            if (!row->upperRun) continue;
            seconds.push_back(row->upperCpuSeconds);
            if (row->upper.upperBound < 0) continue;
            ++found;
            if (!row->result.proven || !row->result.solvable) continue;
            ++compared;
            const int gap = row->upper.upperBound - row->result.upperBound;
            optimal += gap == 0 ? 1 : 0;
            gapSum += gap;
            maxGap = std::max(maxGap, gap);
        }
        if (seconds.empty()) continue;
        std::printf("%-6d %6zu %6d %9d %9d %9.2f %9d %9.3f %9.3f\n", kinds, seconds.size(), found,
                    compared, optimal, compared > 0 ? gapSum / compared : 0.0, maxGap,
                    Percentile95(seconds), *std::max_element(seconds.begin(), seconds.end()));
    }
}

void PrintSummary() {
    std::map<int, std::vector<const Row*>> groups, randomGroups;
    std::vector<const Row*> small, large;
    for (const Row& row : Rows()) {
        if (row.random) {
            randomGroups[row.kinds].push_back(&row);
            continue;
        }
        groups[row.kinds].push_back(&row);
        (row.kinds <= 10 ? small : large).push_back(&row);
    }
    auto header = [](const char* title) {
        std::printf("\n%s\n%-6s %6s %6s %9s %9s %9s %9s %9s %9s %8s  %s\n", title, "K", "boards",
                    "proven", "p95 cpu s", "worst cpu", "med nodes", "max nodes", "med ms/n",
                    "max ms/n", "peak MiB", "shortest lengths");
    };
    if (!groups.empty()) {
        header("board files");
        for (const auto& [kinds, rows] : groups) PrintRow(std::to_string(kinds), rows);
        if (!small.empty()) PrintRow("<=10", small);
        if (!large.empty()) PrintRow("11-12", large);
    }
    if (!randomGroups.empty()) {
        header("random boards (K kinds, K + 2 tubes)");
        for (const auto& [kinds, rows] : randomGroups) PrintRow(std::to_string(kinds), rows);
    }
    PrintUpper(groups, "board files");
    PrintUpper(randomGroups, "random boards");
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    double budget = 60;
    // The shared folder sits beside the repository; a worktree one level further down.
    std::filesystem::path dir = std::filesystem::path(TUMBLIX_SHARED_DIR) / "bench" / "instances";
    if (!std::filesystem::exists(dir)) {
        dir = std::filesystem::path(TUMBLIX_SOURCE_DIR) / ".." / ".." / "shared" / "bench" /
              "instances";
    }
    int randomCount = 0;
    std::uint32_t seed = 1;
    std::vector<int> randomKinds = {12, 13, 14};
    bool onlyRandom = false;
    bool upper = false;
    bool incumbent = true;
    int from = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--budget=", 0) == 0) {
            budget = std::stod(arg.substr(9));
        } else if (arg.rfind("--dir=", 0) == 0) {
            dir = arg.substr(6);
        } else if (arg.rfind("--random=", 0) == 0) {
            randomCount = std::stoi(arg.substr(9));
        } else if (arg.rfind("--seed=", 0) == 0) {
            seed = static_cast<std::uint32_t>(std::stoul(arg.substr(7)));
        } else if (arg.rfind("--kinds=", 0) == 0) {
            randomKinds = ParseKinds(arg.substr(8));
        } else if (arg == "--only-random") {
            onlyRandom = true;
        } else if (arg == "--upper") {
            upper = true;
        } else if (arg == "--no-incumbent") {
            incumbent = false;
        } else if (arg.rfind("--from=", 0) == 0) {
            from = std::stoi(arg.substr(7));
        } else {
            std::fprintf(stderr, "bench_exact_solver: unknown argument %s\n", arg.c_str());
            return 2;
        }
    }
    std::vector<std::filesystem::path> files;
    std::error_code error;
    if (!onlyRandom) {
        for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
            if (entry.path().extension() == ".txt") files.push_back(entry.path());
        }
    }
    if (!onlyRandom && (error || files.empty())) {
        std::fprintf(stderr, "bench_exact_solver: no board files (*.txt) in %s\n",
                     dir.string().c_str());
        return 1;
    }
    std::sort(files.begin(), files.end());
    auto registerBoard = [budget, upper, incumbent](const std::string& name, const Board& board,
                                                    bool random) {
        benchmark::RegisterBenchmark(
            name.c_str(),
            [board, name, budget, random, upper, incumbent](benchmark::State& state) {
                ExactSolveResult result;
                double cpu = 0;
                const ExactSolveOptions options{.timeBudgetSeconds = budget,
                                                .useIncumbent = incumbent};
                for (auto _ : state) {
                    const double cpuStart = ThreadCpuSeconds();
                    result = SolveExact(board, options);
                    cpu = ThreadCpuSeconds() - cpuStart;
                }
                Row row;
                row.name = name;
                row.kinds = board.KindCount();
                row.result = result;
                row.random = random;
                row.peakMiB = PeakMiB();
                row.cpuSeconds = cpu;
                if (upper) {
                    const double cpuStart = ThreadCpuSeconds();
                    row.upper = SolveUpper(board, options);
                    row.upperCpuSeconds = ThreadCpuSeconds() - cpuStart;
                    row.upperRun = true;
                    state.counters["upper"] = row.upper.upperBound;
                    state.counters["upper_s"] = row.upperCpuSeconds;
                }
                state.counters["K"] = board.KindCount();
                state.counters["length"] = result.upperBound;
                state.counters["lower"] = result.lowerBound;
                state.counters["nodes"] = static_cast<double>(result.nodes);
                state.counters["proven"] = result.proven ? 1 : 0;
                Rows().push_back(row);
            })
            ->Iterations(1)
            ->Unit(benchmark::kSecond)
            ->UseRealTime();
    };
    Rows().reserve(files.size());
    for (const auto& file : files) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        const Board board = Board::Parse(text.str(), file.filename().string());
        const std::string name = file.stem().string();
        registerBoard(name, board, false);
    }
    if (randomCount > 0) {
        std::printf("random boards: seed %u, %d per kind count from board %d\n", seed, randomCount,
                    from);
    }
    for (int kinds : randomKinds) {
        for (int i = from; i < from + randomCount; ++i) {
            const std::uint32_t boardSeed =
                seed + 1000u * static_cast<std::uint32_t>(kinds) + static_cast<std::uint32_t>(i);
            char name[32];
            std::snprintf(name, sizeof name, "r%02d_%u", kinds, boardSeed);
            registerBoard(name, RandomBoard(kinds, boardSeed), true);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintSummary();
    return 0;
}
