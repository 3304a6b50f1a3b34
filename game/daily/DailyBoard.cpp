#include "game/daily/DailyBoard.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/levels/BoardDeal.h"
#include "game/levels/LevelBands.h"
#include "game/levels/LevelBoard.h"
#include "game/rules/LevelRules.h"
#include "game/solver/ExactSolver.h"
#include "game/util/ShuffleListExtensions.h"

namespace tumblix {

namespace {

// The deal slot of the day's pictures; deals use the tube count (at least 4) in that place.
constexpr int kPictureSlot = 0;
// Seconds a proof may run: far above what kProofNodes boards take, so only the node count ends
// a proof.
constexpr double kSafetySeconds = 3600.0;

LevelInfo LevelOf(const DailyBoard& board) {
    LevelInfo level;
    level.Id = 0;
    level.TubeCount = board.tubeCount;
    level.BallList = board.tubes;
    return level;
}

}  // namespace

LevelInfo DailyBoard::ToLevelInfo() const {
    LevelInfo level = LevelOf(*this);
    level.StarMoveTarget = par + levels::LevelBands::StarSlack(tubeCount);
    level.SolveInfo = levels::LevelBoard::ToSolveInfo(level, solution);
    return level;
}

std::string DailyBoard::Compact() const {
    const Board board = levels::LevelBoard::ToBoard(LevelOf(*this));
    std::string text;
    for (const std::vector<int>& tube : board.tubes) {
        if (!text.empty()) text += '.';
        if (tube.empty()) text += '-';
        for (int kind : tube) text += static_cast<char>('A' + kind);
    }
    return text;
}

DailyBoardMaker::DailyBoardMaker(std::int32_t day, std::int32_t tubeCount) {
    board_.day = day;
    board_.tubeCount = std::clamp(tubeCount, kMinTubeCount, kMaxTubeCount);
    std::vector<std::int32_t> ids;
    for (std::int32_t id = 0; id < kBallKindCount; ++id) ids.push_back(id);
    engine::RandomState random(levels::BoardDeal::SeedOf(DailyBoard::kSeed, day, kPictureSlot, 0));
    ShuffleListExtensions::Shuffle(ids, random);
    ids.resize(static_cast<std::size_t>(board_.tubeCount - kSpareTubeCount));
    std::sort(ids.begin(), ids.end());
    kinds_ = std::move(ids);
}

DailyBoardMaker::~DailyBoardMaker() = default;
DailyBoardMaker::DailyBoardMaker(DailyBoardMaker&&) noexcept = default;
DailyBoardMaker& DailyBoardMaker::operator=(DailyBoardMaker&&) noexcept = default;

bool DailyBoardMaker::Step(std::uint64_t boards) {
    if (done_) return true;
    if (!search_) {
        if (board_.draws >= DailyBoard::kMaxDraws) {
            done_ = true;
            return true;
        }
        const int draw = board_.draws++;
        deal_ = levels::BoardDeal::Deal(
            kinds_,
            levels::BoardDeal::SeedOf(DailyBoard::kSeed, board_.day, board_.tubeCount, draw));
        if (levels::BoardDeal::HasSortedTube(deal_)) return false;
        LevelInfo level;
        level.TubeCount = board_.tubeCount;
        level.BallList = deal_;
        // The plain search, cut by a count of boards: a cut by time (or the short-solution pass,
        // which is cut by time) would make the deal taken depend on the machine.
        levels::ExactSolveOptions options;
        options.nodeBudget = DailyBoard::kProofNodes;
        options.timeBudgetSeconds = kSafetySeconds;
        search_ =
            std::make_unique<levels::ExactSearch>(levels::LevelBoard::ToBoard(level), options);
        return false;
    }
    if (!search_->Step(boards)) return false;
    const levels::ExactSolveResult& proof = search_->result();
    board_.nodes += proof.nodes;
    if (proof.proven && proof.solvable) {
        board_.tubes = std::move(deal_);
        board_.solution = proof.moves;
        board_.par = static_cast<std::int32_t>(proof.moves.size());
        board_.ready = true;
        done_ = true;
    }
    search_.reset();
    return done_;
}

DailyBoard DailyBoardMaker::Finish() {
    while (!Step(~std::uint64_t{0})) {
    }
    return board_;
}

DailyBoard DailyBoardMaker::Make(std::int32_t day, std::int32_t tubeCount) {
    return DailyBoardMaker(day, tubeCount).Finish();
}

}  // namespace tumblix
