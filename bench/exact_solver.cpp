// The exact solver over the benchmark boards: one run per board file, with its K, shortest
// length, nodes, seconds and whether it was proven, then the 95th percentile and worst time of
// each K group.
//
//   build/release/bin/bench_exact_solver [--budget=SECONDS] [--dir=DIR] [benchmark flags]
//
// --budget is the solver's time budget per board (default 60); --dir the folder of board
// files (default ../shared/bench/instances beside the source tree). A length shown as
// "N(>=L)" is an unproven board: best found N (-1 for none), proven lower bound L.
// --benchmark_filter=k1[12] picks boards by name as usual.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tools/tumblix-levels/ExactSolver.h"

namespace {

using tumblix::Board;
using tumblix::levels::ExactSolveOptions;
using tumblix::levels::ExactSolveResult;
using tumblix::levels::SolveExact;

struct Row {
    std::string name;
    int kinds = 0;
    ExactSolveResult result;
};

std::vector<Row>& Rows() {
    static std::vector<Row> rows;
    return rows;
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
        seconds.push_back(row->result.seconds);
        proven += row->result.proven ? 1 : 0;
        if (!lengths.empty()) lengths += ' ';
        lengths += std::to_string(row->result.upperBound);
        if (!row->result.proven) lengths += "(>=" + std::to_string(row->result.lowerBound) + ")";
    }
    std::printf("%-6s %6zu %6d %9.3f %9.3f  %s\n", label.c_str(), rows.size(), proven,
                Percentile95(seconds), *std::max_element(seconds.begin(), seconds.end()),
                rows.size() <= 5 ? lengths.c_str() : "");
}

void PrintSummary() {
    std::map<int, std::vector<const Row*>> groups;
    std::vector<const Row*> small, large;
    for (const Row& row : Rows()) {
        groups[row.kinds].push_back(&row);
        (row.kinds <= 10 ? small : large).push_back(&row);
    }
    std::printf("\n%-6s %6s %6s %9s %9s  %s\n", "K", "boards", "proven", "p95 s", "worst s",
                "shortest lengths");
    for (const auto& [kinds, rows] : groups) PrintRow(std::to_string(kinds), rows);
    if (!small.empty()) PrintRow("<=10", small);
    if (!large.empty()) PrintRow("11-12", large);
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
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--budget=", 0) == 0) {
            budget = std::stod(arg.substr(9));
        } else if (arg.rfind("--dir=", 0) == 0) {
            dir = arg.substr(6);
        } else {
            std::fprintf(stderr, "bench_exact_solver: unknown argument %s\n", arg.c_str());
            return 2;
        }
    }
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        if (entry.path().extension() == ".txt") files.push_back(entry.path());
    }
    if (error || files.empty()) {
        std::fprintf(stderr, "bench_exact_solver: no board files (*.txt) in %s\n",
                     dir.string().c_str());
        return 1;
    }
    std::sort(files.begin(), files.end());
    Rows().reserve(files.size());
    for (const auto& file : files) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        const Board board = Board::Parse(text.str(), file.filename().string());
        const std::string name = file.stem().string();
        benchmark::RegisterBenchmark(
            name.c_str(),
            [board, name, budget](benchmark::State& state) {
                ExactSolveResult result;
                for (auto _ : state) {
                    result = SolveExact(board, ExactSolveOptions{.timeBudgetSeconds = budget});
                }
                state.counters["K"] = board.KindCount();
                state.counters["length"] = result.upperBound;
                state.counters["lower"] = result.lowerBound;
                state.counters["nodes"] = static_cast<double>(result.nodes);
                state.counters["proven"] = result.proven ? 1 : 0;
                Rows().push_back({name, board.KindCount(), result});
            })
            ->Iterations(1)
            ->Unit(benchmark::kSecond)
            ->UseRealTime();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintSummary();
    return 0;
}
