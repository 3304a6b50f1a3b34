#include "game/puzzle/NextMoveSearch.h"

#include <map>
#include <stdexcept>
#include <thread>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/solver/ExactSolver.h"

namespace tumblix {

namespace {

// The solver counts kinds from 0 up and takes at most 15; the scene's kinds are ball pictures
// (up to 24), so they are numbered anew in order of first appearance.
Board DenseKinds(const Board& board) {
    std::map<int, int> renumbered;
    Board dense = board;
    for (std::vector<int>& tube : dense.tubes) {
        for (int& kind : tube) {
            auto [it, added] = renumbered.try_emplace(kind, static_cast<int>(renumbered.size()));
            kind = it->second;
        }
    }
    return dense;
}

}  // namespace

NextMoveHint FindNextMove(const Board& board, double budgetSeconds, std::uint64_t nodeBudget) {
    NextMoveHint hint;
    if (board.IsWon()) {
        hint.kind = NextMoveHint::Kind::Won;
        return hint;
    }
    levels::ExactSolveResult result;
    try {
        result = levels::SolveExact(DenseKinds(board),
                                    {.timeBudgetSeconds = budgetSeconds, .nodeBudget = nodeBudget});
    } catch (const std::invalid_argument& error) {
        engine::Log::Error(std::string("NextMoveSearch :: board not searched :: ") + error.what());
        return hint;
    }
    if (result.moves.empty()) {
        // Proven unsolvable, or a budget that ran out before any solution turned up.
        hint.kind = result.proven ? NextMoveHint::Kind::NoSolution : NextMoveHint::Kind::NotFound;
        return hint;
    }
    hint.kind = result.proven ? NextMoveHint::Kind::Proven : NextMoveHint::Kind::GoodMove;
    hint.move = result.moves.front();
    hint.movesLeft = static_cast<int>(result.moves.size());
    return hint;
}

NextMoveWorker::NextMoveWorker(Search search) : search_(std::move(search)) {}

NextMoveWorker::~NextMoveWorker() {
    *alive_ = false;
    if (!running_) return;
    std::lock_guard lock(running_->mutex);
    if (!running_->done && running_->queue) running_->queue->PostAnnounced({});
    running_->queue = nullptr;
}

bool NextMoveWorker::Start(engine::Engine& engine, Board board, Done done) {
    if (*busy_) return false;
    *busy_ = true;
    auto deliver = [alive = alive_, busy = busy_, done = std::move(done)](
                       const Board& asked, const NextMoveHint& hint) {
        if (!*alive) return;
        *busy = false;
        done(asked, hint);
    };
#if defined(__EMSCRIPTEN__)
    // No threads on the page: the search runs from the queue, a frame later, within the
    // small budget its caller chose for this build.
    engine.mainThread().Post(
        [search = search_, board = std::move(board), deliver] { deliver(board, search(board)); });
#else
    // The thread posts to the engine's queue only while this worker lives (it clears the
    // pointer when it goes), so a search that outlives its scene, or its engine, touches neither.
    running_ = std::make_shared<Running>();
    running_->queue = &engine.mainThread();
    running_->queue->Announce();
    std::thread([search = search_, board = std::move(board), deliver, running = running_] {
        NextMoveHint hint = search(board);
        std::lock_guard lock(running->mutex);
        running->done = true;
        if (running->queue)
            running->queue->PostAnnounced([board, hint, deliver] { deliver(board, hint); });
    }).detach();
#endif
    return true;
}

std::string_view KindName(NextMoveHint::Kind kind) {
    switch (kind) {
        case NextMoveHint::Kind::Proven:
            return "proven";
        case NextMoveHint::Kind::GoodMove:
            return "good";
        case NextMoveHint::Kind::NoSolution:
            return "none";
        case NextMoveHint::Kind::Won:
            return "won";
        case NextMoveHint::Kind::NotFound:
            return "notfound";
    }
    return "none";
}

}  // namespace tumblix
