/*
 * Tests that an unfinished attempt at a level is stored, comes back when the level opens again,
 * and is dropped once the attempt ends or the stored text does not fit the level. The record tests
 * need no running board: they alter a good record and read the reason MismatchWith gives. The
 * fixture tests drag balls on a live board, pass through the background and start the same level
 * again, which takes up what the preferences hold. Those preferences are the state shared between
 * two starts, so a start expected to be fresh needs nothing usable stored.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "game/puzzle/GameController.h"
#include "game/puzzle/ResumeRecord.h"
#include "game/puzzle/TubeController.h"
#include "game/rewards/BonusManager.h"
#include "tests/harness/BoardFixture.h"

namespace tumblix::test {
namespace {

using Tubes = std::vector<std::vector<std::int32_t>>;

/// Tube 1 [0 0 0 1], tube 2 [1 1 1 0], two empty tubes.
LevelInfo SmallLevel(std::int32_t id = 1) {
    LevelInfo level;
    level.Id = id;
    level.TubeCount = 4;
    // Each list runs from the bottom ball to the top one, so the first move off tube 1 takes ball
    // 1. Tubes 3 and 4 get no list and start empty.
    level.BallList = {{0, 0, 0, 1}, {1, 1, 1, 0}};
    return level;
}

// SmallLevel after one move, tube 1 to tube 3. Moves number the tubes from 1 while the vector is
// indexed from 0, so tubes[3] is tube 4. The parts must agree with each other, because each case
// below spoils one of them and expects the refusal to name it.
ResumeRecord GoodRecord() {
    ResumeRecord r;
    r.levelId = 1;
    r.tubes = {{0, 0, 0}, {1, 1, 1, 0}, {1}, {}};
    r.moveCount = 1;
    r.lastMoveList = {{.ballId = 1, .sourceTube = 1, .targetTube = 3}};
    r.undosLeft = 5;
    return r;
}

TEST(ResumeRecordTest, ABoardMatchesItsLevelOnlyWhenEveryPartFits) {
    EXPECT_EQ(GoodRecord().MismatchWith(SmallLevel()), std::nullopt);
    struct Case {
        const char* what;
        void (*spoil)(ResumeRecord&);
        const char* reason;
    };
    const Case cases[] = {
        {"another level", [](ResumeRecord& r) { r.levelId = 2; }, "belongs to level 2"},
        {"a tube short", [](ResumeRecord& r) { r.tubes.pop_back(); }, "3 tubes"},
        {"an overfull tube",
         [](ResumeRecord& r) {
             // Still four balls of each kind, eight in all, so comparing the balls with the
             // level's would find nothing wrong; only the limit of four to a tube refuses this
             // board.
             r.tubes = {{0, 0, 0, 1, 1}, {1, 1, 0}, {}, {}};
         },
         "holds 5 balls"},
        {"a ball too many", [](ResumeRecord& r) { r.tubes[3] = {0}; }, "not the level's balls"},
        {"a ball swapped", [](ResumeRecord& r) { r.tubes[2] = {7}; }, "not the level's balls"},
        {"a negative count", [](ResumeRecord& r) { r.moveCount = -1; }, "negative move count"},
        // Counting on from the int limit would overflow at the first move.
        {"a count at the int limit", [](ResumeRecord& r) { r.moveCount = 2147483647; },
         "move count of 2147483647"},
        {"a long history",
         [](ResumeRecord& r) {
             // These moves would not replay either: once one is taken back, tube 2 ends with ball
             // 1, not 0. The length has to be refused before the replay is tried for this reason
             // to come out.
             r.lastMoveList.assign(6, {.ballId = 0, .sourceTube = 1, .targetTube = 2});
         },
         "undo history of 6"},
        {"a tube past the board", [](ResumeRecord& r) { r.lastMoveList[0].targetTube = 5; },
         "naming tube 5"},
        {"undos past five", [](ResumeRecord& r) { r.undosLeft = 6; }, "6 undos left"},
        // Histories that do not replay on the board: taking them back would move another ball
        // or drop one.
        {"an undo back onto a full tube",
         [](ResumeRecord& r) {
             // Ball 1 is on top of tube 3, so the lift is possible; the landing is not, as tube 2
             // already holds [1 1 1 0].
             r.lastMoveList[0] = {.ballId = 1, .sourceTube = 2, .targetTube = 3};
         },
         "cannot be taken back: it drops a ball on a full tube"},
        {"an undo of a ball not on top", [](ResumeRecord& r) { r.lastMoveList[0].ballId = 0; },
         "does not end with that ball"},
        {"an undo from an empty tube",
         [](ResumeRecord& r) {
             r.lastMoveList[0] = {.ballId = 1, .sourceTube = 3, .targetTube = 4};
         },
         "does not end with that ball"},
        {"an undo onto its own tube",
         [](ResumeRecord& r) {
             // Lifting ball 1 from tube 3 and putting it back would succeed and change nothing, so
             // this needs a check of its own.
             r.lastMoveList[0] = {.ballId = 1, .sourceTube = 3, .targetTube = 3};
         },
         "onto its own tube"},
        {"an older move that no longer fits",
         [](ResumeRecord& r) {
             // Moves are taken back newest first. The good move empties tube 3, and the older one
             // then looks there for a ball 1 that is gone. The reason counts from 1, oldest first.
             r.lastMoveList.insert(r.lastMoveList.begin(),
                                   {.ballId = 1, .sourceTube = 4, .targetTube = 3});
         },
         "undo history move 1"},
        {"negative undos", [](ResumeRecord& r) { r.undosLeft = -1; }, "-1 undos left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so that one spoiled part cannot hide the next.
        ResumeRecord r = GoodRecord();
        c.spoil(r);
        const std::optional<std::string> mismatch = r.MismatchWith(SmallLevel());
        ASSERT_TRUE(mismatch.has_value());
        EXPECT_NE(mismatch->find(c.reason), std::string::npos) << *mismatch;
    }
}

class ResumeTest : public BoardFixture {
  protected:
    // Also serves as reopening the level: a board stored by an earlier start in the same test is
    // resumed here. The second lets the entrance animation finish before any drag.
    void Start() {
        StartLevel(SmallLevel());
        AdvanceSeconds(1.0);
    }
    // The pause and the return each get a frame of their own, so the game handles the pause before
    // it hears of the return.
    void Background() {
        engine().PostPause(true);
        Tick();
        engine().PostPause(false);
        Tick();
    }
    static bool Stored() { return engine::Prefs::HasKey(ResumeRecord::kKey); }
    static int StoredMoveCount() {
        const std::optional<ResumeRecord> record = ResumeRecord::Load();
        // -1 stands for no readable record; it cannot be mistaken for a real count, which is never
        // negative.
        return record ? record->moveCount : -1;
    }
    static int Saves() {
        // The cast is unchecked and relies on the tests running on the in-memory backend. Starting
        // a level may save too, so the tests compare differences, not totals.
        return static_cast<engine::MemoryPrefs&>(engine::Prefs::Backend()).SaveCount();
    }
};

TEST_F(ResumeTest, EveryMoveIsStoredWithoutAPauseAtMostOnceASecond) {
    Start();
    const int savesBefore = Saves();
    Drag(1, 3);
    EXPECT_EQ(StoredMoveCount(), 1) << "the first move is stored at once";
    // Two more moves within the second: coalesced into one store when the second is over.
    Drag(1, 4);
    ASSERT_TRUE(controller().UndoLastMove());
    Drag(1, 4);
    // The count went 2, 1, 2 meanwhile, so a stored 1 could also come from a save made after the
    // undo. The number of saves rules that out.
    EXPECT_EQ(StoredMoveCount(), 1);
    EXPECT_EQ(Saves(), savesBefore + 1);
    AdvanceSeconds(1.0);
    EXPECT_EQ(StoredMoveCount(), 2) << "the board of the last move, a second after the first store";
    EXPECT_EQ(Saves(), savesBefore + 2);
    // Nothing new, nothing written.
    AdvanceSeconds(3.0);
    EXPECT_EQ(Saves(), savesBefore + 2);
    // A move long after the last store is stored at once.
    ASSERT_TRUE(controller().UndoLastMove());
    EXPECT_EQ(StoredMoveCount(), 1);
    EXPECT_EQ(Saves(), savesBefore + 3);
}

TEST_F(ResumeTest, AWinCommitsItsProgressBonusPointAndClearedAttemptInOneSave) {
    Start();
    Drag(1, 3);
    Background();
    Start();
    ASSERT_TRUE(controller().resumed);
    Drag(2, 4);
    Drag(3, 2);
    // Without this wait the pending store of the last two moves could fall into the win's save
    // count.
    AdvanceSeconds(2.0);  // the coalesced store of the board is written
    ASSERT_TRUE(Stored());
    const int bonusBefore = BonusManager::Instance()->bonusData->bonusPoint;
    const int savesBefore = Saves();
    // Before this drag the board is [0 0 0] [1 1 1 1] [] [0]; the last ball completes tube 1.
    Drag(4, 1);
    ASSERT_TRUE(controller().IsLevelWon());
    EXPECT_EQ(Saves(), savesBefore + 1) << "one save for everything the win earns";
    EXPECT_FALSE(Stored());
    EXPECT_NE(engine::Prefs::GetString("LevelData").find(R"("1":{"playCount":1,"starCount":1})"),
              std::string::npos)
        << engine::Prefs::GetString("LevelData");
    // The stored text is the one written by the win's save: the point was added before it.
    EXPECT_NE(engine::Prefs::GetString("BonusData")
                  .find("\"bonusPoint\":" + std::to_string(bonusBefore + 1)),
              std::string::npos)
        << engine::Prefs::GetString("BonusData");
}

TEST_F(ResumeTest, TheBoardStoredInTheBackgroundIsRestoredWhenTheLevelOpensNext) {
    Start();
    Background();
    EXPECT_FALSE(Stored()) << "an untouched board is the level's own";
    Drag(1, 3);
    Drag(1, 4);
    // Leaves one move on the board but an undo already spent, so both facts have to survive the
    // restart.
    ASSERT_TRUE(controller().UndoLastMove());
    Background();
    ASSERT_TRUE(Stored());

    Start();  // the level opens next (as after the system ended the app)
    EXPECT_TRUE(controller().resumed);
    EXPECT_EQ(Contents(1), (std::vector<std::int32_t>{0, 0, 0}));
    EXPECT_EQ(Contents(3), (std::vector<std::int32_t>{1}));
    EXPECT_TRUE(tube(4).IsEmpty());
    EXPECT_EQ(controller().moveCount, 1);
    ASSERT_EQ(controller().lastMoveList.size(), 1u);
    EXPECT_EQ(controller().lastMoveList[0].targetTube, 3);
    // No undo has been made since the level reopened, so this can only come from the stored
    // attempt.
    EXPECT_TRUE(controller().undoUsed);
    // Play goes on from there: the undo takes back the stored move.
    ASSERT_TRUE(controller().UndoLastMove());
    EXPECT_EQ(Contents(1), (std::vector<std::int32_t>{0, 0, 0, 1}));
    EXPECT_EQ(controller().moveCount, 0);
}

TEST_F(ResumeTest, AWinARestartOrAHintClearsTheStoredBoard) {
    enum class End { Restart, Hint, Win };
    const std::pair<End, const char*> cases[] = {
        {End::Restart, "restart"}, {End::Hint, "hint"}, {End::Win, "win"}};
    for (const auto& [end, what] : cases) {
        SCOPED_TRACE(what);
        // Each round relies on the one before having cleared the store; a board left over would be
        // resumed here instead of dealt afresh.
        Start();
        Drag(1, 3);
        Background();
        ASSERT_TRUE(Stored());
        Start();
        ASSERT_TRUE(controller().resumed);
        if (end == End::Win) {
            // The stored move is made already: [0 0 0] [1 1 1 0] [1] [] sorts in three more.
            Drag(2, 4);
            Drag(3, 2);
            Drag(4, 1);
            ASSERT_TRUE(controller().IsLevelWon());
        } else {
            if (end == End::Restart)
                controller().RestartGame(false);
            else
                controller().ShowLevelSolve();
            // A restart for the hint reloads the scene at the end of a frame, so that frame has to
            // run before the check.
            Tick();
        }
        EXPECT_FALSE(Stored());
        // Going to the background stores a board in play, so this would bring the record back if
        // the ended attempt still counted as one.
        Background();
        EXPECT_FALSE(Stored()) << "nothing comes back after the end of the attempt";
    }
}

TEST_F(ResumeTest, AStoredBoardThatDoesNotMatchOrCannotBeReadIsDroppedAndTheLevelStartsAfresh) {
    // The level id and the four tubes are right, but there are four balls instead of eight and
    // ball 7 is not in the level.
    const std::string mismatched = R"({"levelId":1,"tubes":[[0],[1,0],[7],[]],"moveCount":1})";
    // The balls fit, but the one move back would land on the full tube 2.
    const std::string hostileHistory =
        R"({"levelId":1,"tubes":[[0,0,0],[1,1,1,0],[1],[]],"moveCount":1,)"
        R"("lastMoveList":[{"ballId":1,"sourceTube":2,"targetTube":3}],"undosLeft":5})";
    for (const std::string& text : {mismatched, hostileHistory, std::string("{not json"),
                                    std::string(R"({"levelId":"one"})")}) {
        SCOPED_TRACE(text);
        // Written straight under the key, so the text reaches the loader as it stands, even where
        // no record could produce it.
        engine::Prefs::SetString(ResumeRecord::kKey, text);
        Start();
        EXPECT_FALSE(controller().resumed);
        EXPECT_EQ(Contents(1), (std::vector<std::int32_t>{0, 0, 0, 1}));
        EXPECT_EQ(Contents(2), (std::vector<std::int32_t>{1, 1, 1, 0}));
        EXPECT_EQ(controller().moveCount, 0);
        EXPECT_FALSE(Stored());
    }
}

TEST(ResumeRecordTest, AHistoryOfSeveralMovesThatReplaysIsAccepted) {
    // From [0 0 0 1] [1 1 1 0] [] []: tube 1 to 3, tube 2 to 4, tube 2 to 3.
    ResumeRecord r = GoodRecord();
    // Taken back newest first: ball 1 from tube 3 gives tube 2 [1 1 1], ball 0 from tube 4 gives
    // [1 1 1 0], and ball 1 from tube 3 gives tube 1 [0 0 0 1], the level as dealt.
    r.tubes = {{0, 0, 0}, {1, 1}, {1, 1}, {0}};
    r.moveCount = 3;
    r.lastMoveList = {{.ballId = 1, .sourceTube = 1, .targetTube = 3},
                      {.ballId = 0, .sourceTube = 2, .targetTube = 4},
                      {.ballId = 1, .sourceTube = 2, .targetTube = 3}};
    EXPECT_EQ(r.MismatchWith(SmallLevel()), std::nullopt);
}

// An undo history that does not fit the board (here set on the running attempt, as a stored one
// that slipped past the check would) is dropped by the undo: no ball leaves the board.
TEST_F(ResumeTest, AnUndoThatDoesNotFitTheBoardNeverDropsABall) {
    Start();
    Drag(1, 3);  // [0 0 0] [1 1 1 0] [1] []
    // Taking this back would carry ball 1 from tube 3 onto tube 2, which is full.
    controller().lastMoveList = {{.ballId = 1, .sourceTube = 2, .targetTube = 3}};
    EXPECT_FALSE(controller().UndoLastMove());
    EXPECT_EQ(Contents(2), (std::vector<std::int32_t>{1, 1, 1, 0}));
    EXPECT_EQ(Contents(3), (std::vector<std::int32_t>{1}));
    EXPECT_TRUE(controller().lastMoveList.empty());
    // The entry goes but the count stays at 1, since no ball moved.
    EXPECT_EQ(controller().moveCount, 1);
}

}  // namespace
}  // namespace tumblix::test
