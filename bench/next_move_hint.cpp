// The next-move hint's search (FindNextMove, as the worker thread runs it, with the game's
// budget of NextMoveUI::kBudgetSeconds) on two sets of 14-tube boards:
// - the starting board of every 14-tube level of the shipped file;
// - 50 random 14-tube deals in mid-game positions: half of a short solution played (SolveUpper),
//   then two random legal moves, the player's own mistakes (board i from seed --seed + i).
// Each set is one benchmark run once; the table after them gives per board the wall-clock
// seconds, whether the move is proven best and the moves left, then median, p95 (nearest rank)
// and worst. `--seed=S` (default 1) moves the random boards.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "game/levels/LevelBoard.h"
#include "game/puzzle/NextMoveSearch.h"
#include "game/puzzle/NextMoveUI.h"
#include "game/rules/Board.h"
#include "game/solver/ExactSolver.h"
#include "tools/tumblix-levels/LevelFileIO.h"

namespace {

using tumblix::Board;
using tumblix::NextMoveHint;

constexpr int kTubes = 14;
constexpr int kRandomBoards = 50;
std::uint32_t seedBase = 1;

struct Row {
    std::string name;
    double seconds = 0;
    NextMoveHint hint;
};

std::vector<Row> shippedRows, randomRows;

// One search on a thread of its own, as the worker runs it; wall-clock seconds to the answer.
Row Measure(std::string name, const Board& board) {
    Row row;
    row.name = std::move(name);
    const auto start = std::chrono::steady_clock::now();
    std::thread worker(
        [&] { row.hint = tumblix::FindNextMove(board, tumblix::NextMoveUI::kBudgetSeconds); });
    worker.join();
    row.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return row;
}

std::vector<Board> ShippedBoards(std::vector<std::string>& names) {
    std::vector<Board> boards;
    try {
        for (const tumblix::LevelInfo& level : tumblix::levels::LevelFileIO::Read(
                 std::string(TUMBLIX_SOURCE_DIR) + "/resources/Json/Levels.json")) {
            if (level.TubeCount != kTubes) continue;
            boards.push_back(tumblix::levels::LevelBoard::ToBoard(level));
            names.push_back("level " + std::to_string(level.Id));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return boards;
}

// A deal of 12 kinds over 14 tubes, half of a short solution played, then two random legal
// moves.
Board MidGameBoard(std::uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<int> balls;
    for (int kind = 0; kind < kTubes - 2; ++kind)
        balls.insert(balls.end(), tumblix::kTubeCapacity, kind);
    std::shuffle(balls.begin(), balls.end(), rng);
    Board board;
    board.tubes.resize(kTubes);
    for (std::size_t i = 0; i < balls.size(); ++i)
        board.tubes[i / tumblix::kTubeCapacity].push_back(balls[i]);
    const tumblix::levels::ExactSolveResult upper =
        tumblix::levels::SolveUpper(board, {.timeBudgetSeconds = 5});
    board.Replay(std::span(upper.moves).first(upper.moves.size() / 2));
    std::uniform_int_distribution<int> tube(0, kTubes - 1);
    for (int made = 0; made < 2;)
        if (board.Apply({tube(rng), tube(rng)})) ++made;
    return board;
}

void Summarise(benchmark::State& state, const std::vector<Row>& rows) {
    std::vector<double> seconds;
    int proven = 0;
    for (const Row& row : rows) {
        seconds.push_back(row.seconds);
        proven += row.hint.kind == NextMoveHint::Kind::Proven;
    }
    std::sort(seconds.begin(), seconds.end());
    if (seconds.empty()) return;
    const auto rank = [&](double q) {
        const std::size_t i = static_cast<std::size_t>(std::ceil(q * seconds.size()));
        return seconds[std::clamp<std::size_t>(i, 1, seconds.size()) - 1];
    };
    state.counters["boards"] = static_cast<double>(rows.size());
    state.counters["proven"] = proven;
    state.counters["median_s"] = rank(0.5);
    state.counters["p95_s"] = rank(0.95);
    state.counters["worst_s"] = seconds.back();
}

void BM_NextMove_Shipped14TubeLevels(benchmark::State& state) {
    std::vector<std::string> names;
    const std::vector<Board> boards = ShippedBoards(names);
    if (boards.empty()) {
        state.SkipWithError("no 14-tube level in the shipped file");
        return;
    }
    for (auto _ : state) {
        shippedRows.clear();
        for (std::size_t i = 0; i < boards.size(); ++i)
            shippedRows.push_back(Measure(names[i], boards[i]));
    }
    Summarise(state, shippedRows);
}
BENCHMARK(BM_NextMove_Shipped14TubeLevels)->Iterations(1)->Unit(benchmark::kSecond);

void BM_NextMove_Random14TubeMidGame(benchmark::State& state) {
    std::vector<Board> boards;
    for (int i = 0; i < kRandomBoards; ++i)
        boards.push_back(MidGameBoard(seedBase + static_cast<std::uint32_t>(i)));
    for (auto _ : state) {
        randomRows.clear();
        for (int i = 0; i < kRandomBoards; ++i)
            randomRows.push_back(
                Measure("random seed " + std::to_string(seedBase + static_cast<std::uint32_t>(i)),
                        boards[static_cast<std::size_t>(i)]));
    }
    Summarise(state, randomRows);
}
BENCHMARK(BM_NextMove_Random14TubeMidGame)->Iterations(1)->Unit(benchmark::kSecond);

void PrintTable(const char* title, const std::vector<Row>& rows) {
    if (rows.empty()) return;
    std::printf("\n%s\n%-22s %9s  %-14s %s\n", title, "board", "seconds", "answer", "moves left");
    for (const Row& row : rows) {
        std::printf("%-22s %9.3f  %-14s %d\n", row.name.c_str(), row.seconds,
                    std::string(KindName(row.hint.kind)).c_str(), row.hint.movesLeft);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--seed=", 0) == 0) {
            seedBase = static_cast<std::uint32_t>(std::stoul(arg.substr(7)));
        } else {
            std::fprintf(stderr, "unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    std::printf("random boards from seed %u\n", seedBase);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintTable("shipped 14-tube levels (starting boards)", shippedRows);
    PrintTable("random 14-tube boards, mid-game", randomRows);
    return 0;
}
