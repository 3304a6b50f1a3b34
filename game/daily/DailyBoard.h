#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/rules/LevelInfo.h"
#include "game/rules/Move.h"
#include "game/solver/ExactSolver.h"

namespace tumblix {

/// The daily puzzle of one day and one board size, the same on every machine.
///
/// The seed rule: the day number d (DailyCalendar: days since 2024-01-01 of the player's local
/// calendar date) and the tube count n give the pictures, the first n - 2 of the 24 ball ids
/// shuffled by the seed BoardDeal::SeedOf(kSeed, d, 0, 0), and the deals
/// BoardDeal::SeedOf(kSeed, d, n, draw) for draw = 0, 1, ...: the first deal with no tube
/// already sorted that the exact solver proves within kProofNodes boards expanded (a count, not
/// a time, so every machine stops at the same deal) is the day's board. Its par is the proven
/// shortest solution's length; its star target par + LevelBands::StarSlack(n), the rule of the
/// levels.
struct DailyBoard {
    /// Seed of every daily deal.
    static constexpr std::uint32_t kSeed = 20270104;
    /// Boards the proof of one deal may expand before the deal is drawn again. Bounds the time
    /// and memory of making a board on the slowest machine (see bench_daily_board).
    static constexpr std::uint64_t kProofNodes = 5'000;
    /// Deals tried before making the board gives up (never met on the days tested).
    static constexpr int kMaxDraws = 200;

    /// Day number and tube count it was made for.
    std::int32_t day = 0;
    std::int32_t tubeCount = 0;
    /// Full tubes, ball ids from the bottom up (the two spare tubes start empty).
    std::vector<std::vector<std::int32_t>> tubes;
    /// A proven shortest solution (0-based tube indices).
    std::vector<Move> solution;
    /// Its length: the par.
    std::int32_t par = 0;
    /// Deals drawn, the day's board included, and boards the proofs expanded.
    int draws = 0;
    std::uint64_t nodes = 0;
    /// True once made; false when no deal was proven within kMaxDraws.
    bool ready = false;

    /// The board as a level record for the game scene: Id 0, the tubes, the star target and
    /// the proven solution as the stored one.
    LevelInfo ToLevelInfo() const;
    /// The tubes in the solver's compact form, e.g. "AB.BA" (kinds by ascending ball id).
    std::string Compact() const;
};

/// Makes a DailyBoard in steps of a few boards of the exact search, so that a caller without
/// threads can spread the work over frames and one with threads runs Finish on a worker. The
/// result does not depend on how the steps are cut.
class DailyBoardMaker {
  public:
    /// Day number and tube count (kMinTubeCount..kMaxTubeCount; clamped).
    DailyBoardMaker(std::int32_t day, std::int32_t tubeCount);
    ~DailyBoardMaker();
    DailyBoardMaker(DailyBoardMaker&&) noexcept;
    DailyBoardMaker& operator=(DailyBoardMaker&&) noexcept;

    /// Goes on with the proof of the current deal for at most `boards` boards expanded (a deal
    /// that needs no proof, or one just drawn, counts as a step of its own); true once the
    /// board is made or given up.
    bool Step(std::uint64_t boards = DailyBoard::kProofNodes);
    /// Steps until done and returns the board.
    DailyBoard Finish();
    /// True once Step has made the board or given up.
    bool done() const { return done_; }
    /// The board (ready once done and made).
    const DailyBoard& board() const { return board_; }

    /// The board of `day` at `tubeCount` tubes, made at once.
    static DailyBoard Make(std::int32_t day, std::int32_t tubeCount);

  private:
    DailyBoard board_;
    std::vector<std::int32_t> kinds_;
    /// The deal being proven and its search; none between deals.
    std::vector<std::vector<std::int32_t>> deal_;
    std::unique_ptr<levels::ExactSearch> search_;
    bool done_ = false;
};

}  // namespace tumblix
