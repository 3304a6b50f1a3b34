#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>

#include "game/rules/Board.h"
#include "game/rules/Move.h"

namespace engine {
class Engine;
class MainThreadQueue;
}  // namespace engine

namespace tumblix {

/// What the next-move hint found for a board.
struct NextMoveHint {
    enum class Kind {
        Proven,      ///< `move` starts a proven-shortest solution of `movesLeft` moves
        GoodMove,    ///< the budget ran out: `move` starts the best solution found
        NoSolution,  ///< no sequence of moves wins from this board (proven)
        NotFound,    ///< the budget ran out before any solution was found
        Won,         ///< the board is already won: nothing to do
    };
    Kind kind = Kind::NoSolution;
    /// The first move, tubes as indexes of the board asked about (valid for Proven, GoodMove).
    Move move{};
    /// Moves to the win along the solution found: the least there is when Proven; 0 otherwise.
    int movesLeft = 0;
};

/// The kind's name in the trace and the figures ("proven", "good", "none", "notfound", "won").
std::string_view KindName(NextMoveHint::Kind kind);

/// Finds the first move of a shortest solution from `board` (tubes in the scene's order, kinds
/// as the ball pictures) with the exact solver, within `budgetSeconds` of wall-clock time; past
/// it, the first move of the best solution found. Pure and thread-safe; a board the solver
/// cannot take (outside its range) is answered NoSolution with one log line. `nodeBudget`
/// (boards expanded; 0, the default: none) cuts the search at the same point on every machine.
NextMoveHint FindNextMove(const Board& board, double budgetSeconds, std::uint64_t nodeBudget = 0);

/// Runs one next-move search at a time off the main thread and hands the result to the
/// engine's main-thread queue, so the frame never waits for it. In a build without threads
/// (the web page) the search runs from the queue in the next frame instead, with the caller's
/// smaller budget. Destroying the worker never waits: a search still running goes on alone and
/// its result is dropped (its announcement to the queue is counted off at once), as is a result
/// not yet delivered.
class NextMoveWorker {
  public:
    /// The search itself; FindNextMove by default, a test may pass its own.
    using Search = std::function<NextMoveHint(const Board&)>;
    /// The result's receiver, called on the main thread with the board asked about.
    using Done = std::function<void(const Board&, const NextMoveHint&)>;

    explicit NextMoveWorker(Search search);
    ~NextMoveWorker();
    NextMoveWorker(const NextMoveWorker&) = delete;
    NextMoveWorker& operator=(const NextMoveWorker&) = delete;

    /// Starts a search of `board` whose result goes to `done` through `engine`'s main-thread
    /// queue; false (nothing started) while a search is still running.
    bool Start(engine::Engine& engine, Board board, Done done);
    /// True from Start until its result has been handed to `done`.
    bool Busy() const { return *busy_; }

  private:
    // What a running search shares with the worker: the queue to post to, cleared when the
    // worker goes first.
    struct Running {
        std::mutex mutex;
        engine::MainThreadQueue* queue = nullptr;
        bool done = false;
    };

    Search search_;
    std::shared_ptr<Running> running_;
    // Shared with the queued delivery, which may run after the worker is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::shared_ptr<bool> busy_ = std::make_shared<bool>(false);
};

}  // namespace tumblix
