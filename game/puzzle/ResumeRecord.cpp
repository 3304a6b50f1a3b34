/*
 * Keeps an unfinished attempt as JSON text in the preferences and judges whether a stored one fits
 * a level. Load proves only that the text parses; whether the board, counts and undo history make
 * sense is answered by MismatchWith, which needs the level. It ends by replaying the history
 * backwards on a copy of the board, so the record itself is never changed.
 */
#include "game/puzzle/ResumeRecord.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/json/Records.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/StoredValues.h"
#include "game/rules/Board.h"
#include "game/rules/LevelRules.h"

namespace tumblix {

namespace {

constexpr std::size_t kMaxHistory = 5;
constexpr std::int32_t kMaxUndos = 5;
// More moves than any attempt makes (the largest board is solved in a few hundred): a count
// above it is damage, and the counting that follows a resume could not overflow from it.
constexpr std::int32_t kMaxMoveCount = 1'000'000;

// Flattens the tubes into one sorted list so that two layouts compare as collections, duplicates
// included: {{2,1},{1}} and {{1},{1,2}} both give 1, 1, 2.
std::vector<std::int32_t> SortedBalls(const std::vector<std::vector<std::int32_t>>& tubes) {
    std::vector<std::int32_t> balls;
    for (const auto& tube : tubes) balls.insert(balls.end(), tube.begin(), tube.end());
    std::sort(balls.begin(), balls.end());
    return balls;
}

}  // namespace

// Returns the first fault found as a phrase for a message. The plain counts and ranges come first
// and the replay of the history last.
std::optional<std::string> ResumeRecord::MismatchWith(const LevelInfo& level) const {
    if (levelId != level.Id)
        return "it belongs to level " + std::to_string(levelId) + ", not " +
               std::to_string(level.Id);
    if (static_cast<std::int32_t>(tubes.size()) != level.TubeCount)
        return std::to_string(tubes.size()) + " tubes where the level has " +
               std::to_string(level.TubeCount);
    for (std::size_t i = 0; i < tubes.size(); ++i)
        if (tubes[i].size() > static_cast<std::size_t>(kTubeCapacity))
            return "tube " + std::to_string(i + 1) + " holds " + std::to_string(tubes[i].size()) +
                   " balls";
    // Equal sorted lists mean the same balls in the same numbers, wherever they lie; a lost or
    // doubled ball shows up here.
    if (SortedBalls(tubes) != SortedBalls(level.BallList))
        return "its balls are not the level's balls";
    if (moveCount < 0) return "a negative move count";
    if (moveCount > kMaxMoveCount) return "a move count of " + std::to_string(moveCount);
    if (lastMoveList.size() > kMaxHistory)
        return "an undo history of " + std::to_string(lastMoveList.size()) + " moves";
    for (const MoveInfo& move : lastMoveList) {
        // Moves number tubes from 1, so 0 is out of range and TubeCount itself is allowed.
        for (const std::int32_t tube : {move.sourceTube, move.targetTube})
            if (tube < 1 || tube > level.TubeCount)
                return "an undo history naming tube " + std::to_string(tube);
    }
    if (undosLeft < 0 || undosLeft > kMaxUndos) return std::to_string(undosLeft) + " undos left";
    if (std::optional<std::string> fault = HistoryFault()) return fault;
    return std::nullopt;
}

std::optional<std::string> ResumeRecord::HistoryFault() const {
    // Take the moves back newest first on the stored board, under the board's own rules: each
    // must find its ball on top of the tube it went to and room on the tube it left, or an undo
    // of it would move another ball or drop one.
    Board board{.tubes = {tubes.begin(), tubes.end()}};
    // The index is unsigned, so it is tested before it is decreased: three moves are visited as 2,
    // 1, 0, and an empty history skips the loop.
    for (std::size_t i = lastMoveList.size(); i-- > 0;) {
        const MoveInfo& move = lastMoveList[i];
        const std::string which = "undo history move " + std::to_string(i + 1) + " (ball " +
                                  std::to_string(move.ballId) + ", tube " +
                                  std::to_string(move.sourceTube) + " to " +
                                  std::to_string(move.targetTube) + ")";
        // Repeated here because this method can be called without MismatchWith, and the indexing
        // below needs valid numbers.
        if (move.sourceTube < 1 || move.targetTube < 1 ||
            move.sourceTube > static_cast<std::int32_t>(board.tubes.size()) ||
            move.targetTube > static_cast<std::int32_t>(board.tubes.size()))
            return which + " names a tube the board lacks";
        const std::vector<int>& landed = board.tubes[static_cast<std::size_t>(move.targetTube - 1)];
        // Tubes are stored from the bottom up, so back() is the top ball. The empty test must come
        // first.
        if (landed.empty() || landed.back() != move.ballId)
            return which + " does not end with that ball on top of its tube";
        // Check is asked about the reverse move, while Undo below takes the move as it was made.
        // For a move from tube 1 to tube 3 that is Check({2, 0}) and then Undo({0, 2}).
        const MoveFault fault = board.Check({move.targetTube - 1, move.sourceTube - 1});
        if (fault != MoveFault::None)
            return which + " cannot be taken back: it " + std::string(MoveFaultText(fault));
        // Each older move is then tested against the board as it stood before the newer ones.
        board.Undo({move.sourceTube - 1, move.targetTube - 1});
    }
    return std::nullopt;
}

void ResumeRecord::Store() const {
    engine::Prefs::SetString(kKey, engine::json::Write(*this));
    engine::Prefs::Save();
}

std::optional<ResumeRecord> ResumeRecord::Load() {
    if (!engine::Prefs::HasKey(kKey)) return std::nullopt;
    try {
        // Index 0 is the text alternative. Throwing for a number sends it down the same recovery
        // path as text that does not parse.
        if (engine::Prefs::Get(kKey)->index() != 0)
            throw std::runtime_error(std::string("the value under \"") + kKey +
                                     "\" is a number, not text");
        return engine::json::Parse<ResumeRecord>(engine::Prefs::GetString(kKey), {.source = kKey});
    } catch (const std::exception& e) {
        engine::RecoverUnreadable({.key = kKey,
                                   .who = "ResumeRecord",
                                   .operation = "Load",
                                   .why = std::string("the stored board cannot be read (") +
                                          e.what() + "); the level starts afresh"},
                                  std::nullopt);
        return std::nullopt;
    }
}

void ResumeRecord::Clear() {
    // With nothing stored, the preferences are not saved for no reason.
    if (!engine::Prefs::HasKey(kKey)) return;
    Forget();
    engine::Prefs::Save();
}

void ResumeRecord::Forget() {
    engine::Prefs::DeleteKey(kKey);
}

}  // namespace tumblix
