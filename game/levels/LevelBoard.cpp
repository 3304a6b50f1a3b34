/*
 * Converts a stored level to a solver board and solver moves back to stored moves. Both directions
 * start from StartTubes, so their tube indexes agree, and a tube's last element is its top ball.
 * MustMoveBound counts on tube lists of the same form.
 */
#include "game/levels/LevelBoard.h"

#include <algorithm>
#include <map>
#include <set>

namespace tumblix::levels {

std::vector<std::vector<std::int32_t>> LevelBoard::StartTubes(const LevelInfo& level) {
    std::vector<std::vector<std::int32_t>> tubes = level.BallList;
    // Only grows the list: extra BallList tubes stay, and the clamp keeps a negative count from
    // becoming a huge size.
    if (tubes.size() < static_cast<std::size_t>(std::max(level.TubeCount, 0)))
        tubes.resize(static_cast<std::size_t>(level.TubeCount));
    return tubes;
}

Board LevelBoard::ToBoard(const LevelInfo& level) {
    const auto tubes = StartTubes(level);
    std::set<std::int32_t> ids;
    for (const auto& tube : tubes) ids.insert(tube.begin(), tube.end());
    std::map<std::int32_t, int> kind;
    // The set iterates in ascending order and the size is read before the insertion, so ids 3, 7,
    // 9 become 0, 1, 2.
    for (std::int32_t id : ids) kind.emplace(id, static_cast<int>(kind.size()));
    Board board;
    for (const auto& tube : tubes) {
        std::vector<int> balls;
        for (std::int32_t id : tube) balls.push_back(kind[id]);
        board.tubes.push_back(std::move(balls));
    }
    return board;
}

std::vector<MoveInfo> LevelBoard::ToSolveInfo(const LevelInfo& level,
                                              const std::vector<Move>& moves) {
    auto tubes = StartTubes(level);
    std::vector<MoveInfo> solution;
    for (const Move& move : moves) {
        auto& source = tubes[static_cast<std::size_t>(move.from)];
        auto& target = tubes[static_cast<std::size_t>(move.to)];
        // back() needs a non-empty source, hence legal moves in order.
        const std::int32_t ball = source.back();
        source.pop_back();
        target.push_back(ball);
        solution.push_back(MoveInfo{ball, move.from + 1, move.to + 1});
    }
    return solution;
}

int LevelBoard::MustMoveBound(const std::vector<std::vector<std::int32_t>>& tubes) {
    int balls = 0;
    std::map<std::int32_t, int> longestRun;  // per kind, its longest bottom run
    for (const auto& tube : tubes) {
        balls += static_cast<int>(tube.size());
        if (tube.empty()) continue;
        int run = 1;
        while (run < static_cast<int>(tube.size()) &&
               tube[static_cast<std::size_t>(run)] == tube[0])
            ++run;
        int& best = longestRun[tube[0]];
        best = std::max(best, run);
    }
    // For tubes {1,1,2} and {1,2,2}, kind 1 keeps its run of 2 and kind 2 has no bottom run: 6 - 2
    // = 4.
    int staying = 0;
    for (const auto& [kind, run] : longestRun) staying += run;
    return balls - staying;
}

}  // namespace tumblix::levels
