/*
 * Pins down the daily puzzle: the calendar that turns a date into a day number, the maker that
 * turns a day number and a tube count into a solved board, and the record of won days. The board
 * tests compare the maker's tubes, par and solution with fixed strings, with boards made on other
 * threads or in small steps, and with a separate breadth-first search. The record tests fill
 * DailyPuzzleData through RecordWin or straight through its map, then check streaks, JSON text and
 * what Bound reports.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/json/Records.h"
#include "game/daily/DailyBoard.h"
#include "game/daily/DailyCalendar.h"
#include "game/daily/DailyPuzzleData.h"
#include "game/levels/BoardDeal.h"
#include "game/levels/LevelBands.h"
#include "game/levels/LevelBoard.h"
#include "game/rules/LevelRules.h"
#include "tests/tools/BoardOracle.h"

namespace tumblix {
namespace {

TEST(DailyCalendar, DayNumbersCountCalendarDaysFromTheEpoch) {
    struct Row {
        const char* date;
        std::int32_t day;
    };
    // Day 0 is 2024-01-01 and earlier dates are negative. The rows sit at leap days and year ends:
    // 2024 has 366 days, so 2025-01-01 is 366, and two years of 365 more put 2027-01-04 at 366 +
    // 730 + 3 = 1099. The year 2100 has no 29 February; counting one would give 27819 in the last
    // row.
    const Row rows[] = {
        {"2024-01-01", 0},   {"2023-12-31", -1},  {"2024-02-29", 59},   {"2024-03-01", 60},
        {"2024-12-31", 365}, {"2025-01-01", 366}, {"2027-01-04", 1099}, {"2100-03-01", 27818},
    };
    for (const Row& row : rows) {
        // Goes from text to date to number and back again, so each conversion is checked together
        // with its inverse.
        const std::optional<CivilDate> date = DailyCalendar::Parse(row.date);
        ASSERT_TRUE(date) << row.date;
        EXPECT_EQ(DailyCalendar::DayNumber(*date), row.day) << row.date;
        EXPECT_EQ(DailyCalendar::DateOf(row.day), *date) << row.date;
        EXPECT_EQ(DailyCalendar::Format(*date), row.date);
    }
    // Parse is strict: a day the month lacks, month 0 or 13, a one-digit month, other separators
    // and trailing text give no date, never a corrected one.
    for (const char* bad : {"2024-02-30", "2023-02-29", "2024-13-01", "2024-00-10", "2024-1-01",
                            "2024/01/01", "abcd-ef-gh", "", "2024-01-01x"})
        EXPECT_FALSE(DailyCalendar::Parse(bad)) << bad;
}

// The board of a date is fixed: the same tubes and par on every machine and build. A change of
// the deal, the seed rule or the solver's choice of solution shows here.
struct DailyCase {
    const char* date;
    // Counts the empty tubes too.
    std::int32_t tubes;
    // Tubes are separated by dots, with one letter per ball and a dash for an empty tube.
    // "BAAB.BAAB.-.-" is two tubes of four balls and two empty ones, with four balls each of A and
    // B.
    const char* board;
    std::int32_t par;
};

// 2027-01-04 appears with 4, 6 and 12 tubes, and 4 tubes appear on two days running, so both the
// day and the size must shape the board.
const DailyCase kDays[] = {
    {"2027-01-04", 4, "BAAB.BAAB.-.-", 8},
    {"2027-01-05", 4, "ABBA.BABA.-.-", 8},
    {"2027-01-04", 6, "CABD.CCDB.ABDA.DCAB.-.-", 14},
    {"2027-02-28", 7, "DADC.BEDA.ECEC.BBEA.CABD.-.-", 18},
    {"2027-03-01", 9, "EGDA.FGFC.CGEA.BBDD.CDFE.CBGF.BAEA.-.-", 25},
    {"2028-02-29", 10, "DEBG.HHAF.GFHH.ABFC.FEDG.GEBE.BACC.DDAC.-.-", 26},
    {"2027-01-04", 12, "FDEE.AEDA.GGJI.HHDF.JIBA.CCJF.BGIG.CIEB.ADHJ.HBCF.-.-", 32},
};

// The parsed date is used without a check, so every date in kDays must be valid.
DailyBoard BoardOf(const DailyCase& c) {
    return DailyBoardMaker::Make(DailyCalendar::DayNumber(*DailyCalendar::Parse(c.date)), c.tubes);
}

TEST(DailyBoard, ADateGivesItsFixedBoardOnAnyNumberOfThreads) {
    std::vector<DailyBoard> alone;
    for (const DailyCase& c : kDays) {
        alone.push_back(BoardOf(c));
        const DailyBoard& board = alone.back();
        // Stops here if no board was made, since the comparisons below would then say nothing
        // useful.
        ASSERT_TRUE(board.ready) << c.date;
        EXPECT_EQ(board.Compact(), c.board) << c.date << " " << c.tubes;
        EXPECT_EQ(board.par, c.par) << c.date << " " << c.tubes;
        // The empty tubes must not count as sorted, or this would fail on every row.
        EXPECT_FALSE(levels::BoardDeal::HasSortedTube(board.tubes));
    }
    // Made on threads of their own, all at once: the same boards.
    std::vector<DailyBoard> together(std::size(kDays));
    std::vector<std::thread> threads;
    // Each thread writes only its own element of a vector that is already at full size, so no lock
    // is needed. The index is captured by value because the loop changes it while the threads run.
    for (std::size_t i = 0; i < std::size(kDays); ++i)
        threads.emplace_back([&, i] { together[i] = BoardOf(kDays[i]); });
    // All writes must be finished before the comparison below, and destroying a thread that was
    // not joined would end the program.
    for (std::thread& thread : threads) thread.join();
    for (std::size_t i = 0; i < std::size(kDays); ++i) {
        EXPECT_EQ(together[i].tubes, alone[i].tubes) << kDays[i].date;
        EXPECT_EQ(together[i].solution, alone[i].solution) << kDays[i].date;
    }
}

// Step returns true once the board is done, so the making can be spread over many calls. However
// it is cut up, the maker has to resume exactly where it stopped and end where a single Make ends.
TEST(DailyBoard, StepsOfAnySizeMakeTheSameBoard) {
    const std::int32_t day = DailyCalendar::DayNumber({2027, 1, 4});
    for (const std::int32_t tubes : {5, 8, 11}) {
        const DailyBoard whole = DailyBoardMaker::Make(day, tubes);
        for (const std::uint64_t slice : {std::uint64_t{1}, std::uint64_t{7}}) {
            DailyBoardMaker maker(day, tubes);
            int steps = 0;
            while (!maker.Step(slice)) ++steps;
            EXPECT_EQ(maker.board().tubes, whole.tubes) << tubes << " by " << slice;
            EXPECT_EQ(maker.board().solution, whole.solution) << tubes << " by " << slice;
            // Equal node counts show that the cut-up run also did the same work, not just that it
            // reached the same answer.
            EXPECT_EQ(maker.board().nodes, whole.nodes) << tubes << " by " << slice;
        }
    }
}

// The par is the shortest solution: breadth-first search agrees on every small board, the
// stored solution wins in par moves, and the stars follow the levels' rule.
TEST(DailyBoard, ParIsTheShortestSolutionAndTheStarsFollowTheLevelRule) {
    // This is day 1096, so the ten days end at 1105, and 6-tube boards are searched for days 1096
    // to 1098 only.
    const std::int32_t first = DailyCalendar::DayNumber({2027, 1, 1});
    std::printf("days %d..%d\n", first, first + 9);
    for (std::int32_t day = first; day < first + 10; ++day) {
        for (const std::int32_t tubes : {4, 5, 6}) {
            // Breadth-first search of a 6-tube board takes a second: three days of them.
            if (tubes == 6 && day >= first + 3) continue;
            const DailyBoard board = DailyBoardMaker::Make(day, tubes);
            ASSERT_TRUE(board.ready) << day << " " << tubes;
            const LevelInfo level = board.ToLevelInfo();
            const Board start = levels::LevelBoard::ToBoard(level);
            EXPECT_EQ(levels::testing::BfsLength(start), board.par) << day << " " << tubes;
            EXPECT_EQ(level.TubeCount, tubes);
            // The star target is the par plus a slack that depends on the tube count, so changing
            // either one moves it.
            EXPECT_EQ(level.StarMoveTarget, board.par + levels::LevelBands::StarSlack(tubes));
            // The length check and the replay belong together: one shows that the solution has par
            // moves, the other that those moves win.
            ASSERT_EQ(level.SolveInfo.size(), static_cast<std::size_t>(board.par));
            Board replay = start;
            // Stored moves number the tubes from 1 and Apply counts from 0, so a stored move from
            // 1 to 3 is applied as 0 to 2. The first refused move ends the test, as later ones
            // would run on a wrong board.
            for (const MoveInfo& move : level.SolveInfo)
                ASSERT_TRUE(replay.Apply({move.sourceTube - 1, move.targetTube - 1}));
            EXPECT_TRUE(replay.IsWon()) << day << " " << tubes;
        }
    }
}

TEST(DailyPuzzleData, StreaksCountConsecutiveWonDaysUpToTodayOrYesterday) {
    struct Row {
        std::vector<std::int32_t> won;
        std::int32_t today;
        std::int32_t streak;
    };
    // The count begins at today, or at yesterday if today is not won, and runs back to the first
    // gap. For 5, 6, 8, 9 with today 10, the days 9 and 8 count and the missing 7 ends the run,
    // giving 2.
    const Row rows[] = {
        {{}, 10, 0},
        {{10}, 10, 1},
        {{9}, 10, 1},            // yesterday's still stands today
        {{8}, 10, 0},            // a missed day breaks it
        {{7, 8, 9, 10}, 10, 4},  // a run up to today
        {{5, 6, 8, 9}, 10, 2},   // only the run after the gap
        {{7, 8, 9}, 10, 3},
        {{10, 11}, 10, 1},  // a day after today (a clock set back) does not count
    };
    for (const Row& row : rows) {
        DailyPuzzleData data;
        for (std::int32_t day : row.won) data.RecordWin(day, 6, 2);
        EXPECT_EQ(data.Streak(row.today), row.streak) << "today " << row.today;
        // Unlike the streak, this counts every recorded day, even one after today: 10 and 11 give
        // 2 played but a streak of 1.
        EXPECT_EQ(data.DaysPlayed(), static_cast<std::int32_t>(row.won.size()));
    }
}

TEST(DailyPuzzleData, AReplayOfTheSameDayKeepsTheBestStarsAndCountsOnce) {
    DailyPuzzleData data;
    data.RecordWin(40, 7, 2);
    data.RecordWin(40, 7, 3);
    data.RecordWin(40, 9, 1);
    EXPECT_EQ(data.DaysPlayed(), 1);
    EXPECT_EQ(data.Streak(40), 1);
    EXPECT_EQ(data.StarsOf(40), 3);
    EXPECT_EQ(data.TubesOf(40), 7) << "the day keeps the size of its first win";
    // A day that was never won reads as 0 stars.
    EXPECT_EQ(data.StarsOf(41), 0);
}

TEST(DailyPuzzleData, IsWrittenAndReadBackAsStored) {
    DailyPuzzleData data;
    data.RecordWin(1099, 4, 3);
    data.RecordWin(1100, 6, 2);
    const std::string text = engine::json::Write(data);
    // The exact text matters because saved games hold it. Day numbers become string keys, in
    // rising order here, and stars come before tubes although RecordWin takes the tubes first.
    EXPECT_EQ(text,
              "{\"days\":{\"1099\":{\"stars\":3,\"tubes\":4},"
              "\"1100\":{\"stars\":2,\"tubes\":6}}}");
    DailyPuzzleData read;
    engine::json::ParseInto(text, read);
    EXPECT_EQ(read.DaysPlayed(), 2);
    // The keys must come back as numbers, or 1099 and 1100 would not be found as neighbours.
    EXPECT_EQ(read.Streak(1100), 2);
    EXPECT_EQ(read.StarsOf(1100), 2);
    EXPECT_EQ(read.TubesOf(1099), 4);
}

TEST(DailyPuzzleData, BoundDropsBrokenEntriesAndKeepsTheRest) {
    struct Row {
        std::int32_t day;
        DailyDayScore score;
        const char* said;  // nullptr: kept as it is
    };
    // Scores are given as stars, then tubes. A day out of range or a star count outside 1 to 3
    // costs the whole entry, while a bad tube count is only replaced by 0.
    const Row rows[] = {
        {3, {2, 6}, nullptr},
        {-4, {3, 6}, "days[-4] is outside 0..200000; dropped"},
        {DailyPuzzleData::kMaxDay + 1, {3, 6}, "is outside"},
        {5, {0, 6}, "days[5] has 0 stars; dropped"},
        {6, {4, 6}, "days[6] has 4 stars; dropped"},
        {7, {1, 99}, "days[7] has 99 tubes; read as 0"},
    };
    for (const Row& row : rows) {
        DailyPuzzleData data;
        data.days[1] = {3, 5};
        // Written straight into the map, past RecordWin, to plant an entry as damaged saved data
        // might hold it.
        data.days[row.day] = row.score;
        const std::string said = data.Bound();
        EXPECT_EQ(data.StarsOf(1), 3) << "the other days are kept";
        if (row.said == nullptr) {
            // An empty report means that nothing had to be changed.
            EXPECT_EQ(said, "") << row.day;
            continue;
        }
        EXPECT_NE(said.find(row.said), std::string::npos) << said;
    }
}

}  // namespace
}  // namespace tumblix
