/*
 * Plays small boards through the game controller and checks counting, undo, win detection,
 * reporting and the routine that follows a win. StartLevel builds the board, then Move lifts a
 * ball and drops it, which takes the state from Idle to Moved or, on a sorted board, to Completed.
 * The win reaches the level manager within the drop itself; the bounce and the pop-up follow over
 * later frames, so those tests advance virtual time. Loggers, templates and stores have to be
 * installed before StartLevel to see what it does.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/pool/Pools.h"
#include "engine/prefs/MemoryPrefs.h"
#include "game/analytics/LogManager.h"
#include "game/analytics/LoggerBase.h"
#include "game/core/CommonData.h"
#include "game/core/DataManager.h"
#include "game/progress/GameManager.h"
#include "game/progress/LevelManager.h"
#include "game/puzzle/BallController.h"
#include "game/puzzle/GameController.h"
#include "game/puzzle/TubeController.h"
#include "game/puzzle/TubeGenerator.h"
#include "game/puzzle/TubeSlotController.h"
#include "game/util/Constants.h"
#include "game/util/PrefabConstants.h"
#include "services/gameanalytics/FakeGameAnalytics.h"
#include "services/gameanalytics/GameAnalytics.h"
#include "tests/harness/BoardFixture.h"

namespace tumblix::test {
namespace {

// Length of one frame of virtual time in seconds. Timing checks allow for it, because a routine
// can react no sooner than the next frame.
constexpr double kFrame = 1.0 / 60.0;

/// Keeps the names of the custom analytics events.
class EventNames : public LoggerBase {
  public:
    EventNames() : LoggerBase("EventNames") {}
    void LogCustom(std::string_view eventName, const LogParameters*) override {
        // Builds a string from the view, since the caller's text need not last beyond the call.
        names.emplace_back(eventName);
    }
    std::vector<std::string> names;
};

/// A store whose writes end only when the test says so, as the web page's IndexedDB confirms
/// its transactions later.
class LaterPrefs : public engine::MemoryPrefs {
  public:
    // The write itself goes through at once, so the data can be read back; just the confirmation
    // is held back. The flag stays false until the test sets it.
    bool Save() override {
        settled = false;
        return MemoryPrefs::Save();
    }
    bool Settled() const override { return settled; }
    // Starts as true: with no write under way there is nothing to wait for.
    bool settled = true;
};

class GameControllerTest : public BoardFixture {
  protected:
    /// A board of four tubes that one move wins: tube 1 [0 0 0], tube 2 [1 1 1 1],
    /// tube 3 [0], tube 4 empty. Moving 3 -> 1 wins.
    static LevelInfo OneMoveFromWin(std::int32_t id = 1, std::int32_t target = 10) {
        // Tubes are numbered from 1 in the order of the lists, and the last number in a list is
        // the top ball. A count above the number of lists, here 4 against 3, leaves the remaining
        // tubes empty.
        return MakeLevel(id, 4, {{0, 0, 0}, {1, 1, 1, 1}, {0}}, target, {{0, 3, 1}});
    }

    /// Moves the top ball of `from` to `to` as a successful drop does.
    void Move(std::int32_t from, std::int32_t to) {
        GameController& game = controller();
        // Selecting comes first, because it sets the tube's selectedBall that the drop on the next
        // line reads. On a won board it lifts nothing, and the drop must then change nothing.
        game.SelectTube(&tube(from));
        game.MoveBallToTube(tube(from).selectedBall, &tube(to));
    }

    /// Lets a quarter second pass (the win routine's first wait).
    void RunPoll() { AdvanceSeconds(GameController::kPollInterval + kFrame); }

    /// Records the virtual time at which the level-completed pop-up template is built.
    void WatchPopUp() {
        // Registered in place of the real pop-up, so opening it runs this callback. Call it before
        // the win, or the opening goes unnoticed.
        engine::Templates::Register(PrefabConstants::POPUP_LEVEL_COMPLETED,
                                    [this](engine::SceneObject&) {
                                        popUpTime = engine::Time::timeAsDouble();
                                        ++popUps;
                                    });
    }

    // Negative until the pop-up has been built.
    double popUpTime = -1.0;
    int popUps = 0;
};

// Ids count from 1 while the list counts from 0, so tube id sits at index id - 1. Other code
// relies on that order when it goes through tubeList.
TEST_F(GameControllerTest, StartFillsTheTubesInIdOrderAndLeavesTheRestEmpty) {
    StartLevel(MakeLevel(3, 6, {{0, 1, 2, 3}, {3, 2}, {1}}));
    GameController& game = controller();
    ASSERT_EQ(game.tubeList.size(), 6u);
    for (std::int32_t id = 1; id <= 6; ++id) EXPECT_EQ(game.tubeList[id - 1]->tubeId, id);
    EXPECT_EQ(Contents(1), (std::vector<std::int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(Contents(2), (std::vector<std::int32_t>{3, 2}));
    EXPECT_EQ(Contents(3), (std::vector<std::int32_t>{1}));
    for (std::int32_t id = 4; id <= 6; ++id) EXPECT_TRUE(tube(id).IsEmpty());
    EXPECT_EQ(game.moveCount, 0);
    EXPECT_EQ(game.gameState, GameState::Idle);
    EXPECT_EQ(game.levelInfo->Id, 3);
}

TEST_F(GameControllerTest, AMoveIsCountedAtTheDrop) {
    StartLevel(MakeLevel(1, 4, {{0, 1}, {2}}));
    Move(1, 3);
    GameController& game = controller();
    EXPECT_EQ(game.gameState, GameState::Moved);
    // Checked without advancing a frame: the count has to rise inside the drop. The check after
    // RunPoll shows that later frames do not count the same move again.
    EXPECT_EQ(game.moveCount, 1);
    RunPoll();
    EXPECT_EQ(game.moveCount, 1);
    EXPECT_EQ(Contents(3), (std::vector<std::int32_t>{1}));
}

struct QuickMovesCase {
    const char* name;
    // 0 puts the moves in one frame, 30 sets them half a second apart at 60 frames a second.
    int framesBetween;  // frames between one move and the next
    bool dragAfter;     // a new drag begins right after the last move
};

class QuickMoves : public GameControllerTest,
                   public ::testing::WithParamInterface<QuickMovesCase> {};

// The count must not depend on when moves happen relative to frames: several within one frame may
// not merge into one, and a move followed by a pause may not count twice.
TEST_P(QuickMoves, EveryMoveCountsOnce) {
    StartLevel(MakeLevel(1, 4, {{0, 1, 2}, {3, 4, 5}}));
    RunPoll();
    const std::vector<std::pair<int, int>> moves{{1, 3}, {1, 4}, {3, 1}, {4, 3},
                                                 {2, 4}, {3, 2}, {1, 3}};
    // Played out, the seven moves leave [0], [3 4 1], [2] and [5]. The six balls are all of
    // different kinds, so no step can win the board and end the counting early.
    for (auto [from, to] : moves) {
        Move(from, to);
        AdvanceFrames(GetParam().framesBetween);
    }
    // A new drag touches the game state while the last move is still fresh, and that move has to
    // stay counted.
    if (GetParam().dragAfter) controller().SelectTube(&tube(2));
    RunPoll();
    EXPECT_EQ(controller().moveCount, 7);
}

INSTANTIATE_TEST_SUITE_P(Timings, QuickMoves,
                         ::testing::Values(QuickMovesCase{"SameFrame", 0, false},
                                           QuickMovesCase{"TwoFramesApart", 2, false},
                                           QuickMovesCase{"ThenANewDrag", 1, true},
                                           QuickMovesCase{"HalfASecondApart", 30, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameControllerTest, ATouchRightAfterTheWinningDropLeavesTheWinDeclared) {
    StartLevel(OneMoveFromWin());
    Move(3, 1);  // the winning move
    // Stands for a touch that arrives in the same frame as the winning drop. It must not push the
    // state out of Completed, since the win routine is still to run.
    controller().SelectTube(&tube(2));
    EXPECT_EQ(controller().gameState, GameState::Completed);
    EXPECT_FALSE(tube(2).IsSelected()) << "the won board lifts no ball";
    RunPoll();
    EXPECT_EQ(controller().moveCount, 1);
    EXPECT_EQ(LevelManager::Instance()->GetLevelScoreData(1).playCount, 1);
}

struct StarCase {
    std::int32_t moves;
    std::int32_t stars;
};

class Stars : public GameControllerTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(Stars, AgainstAMoveTargetOfTen) {
    StartLevel(OneMoveFromWin(1, 10));
    // Sets the count directly, so the star rule is tested without playing that many moves.
    controller().moveCount = GetParam().moves;
    EXPECT_EQ(controller().CalculateLevelStar(), GetParam().stars);
}

// The target itself still earns three stars, up to two moves over it earn two, and from three over
// it is one. With target 10 the steps lie between 10 and 11 and between 12 and 13. There is no
// result of zero stars.
INSTANTIATE_TEST_SUITE_P(Boundaries, Stars,
                         ::testing::Values(StarCase{0, 3}, StarCase{10, 3}, StarCase{11, 2},
                                           StarCase{12, 2}, StarCase{13, 1}, StarCase{40, 1}));

TEST_F(GameControllerTest, TheHistoryKeepsTheLastFiveMovesAndUndoesThem) {
    StartLevel(MakeLevel(1, 4, {{0, 1, 2}, {3, 4, 5}}));
    // Six moves: 1->3, 1->3, 2->4, 2->4, 3->1, 4->2.
    const std::vector<std::pair<int, int>> moves{{1, 3}, {1, 3}, {2, 4}, {2, 4}, {3, 1}, {4, 2}};
    // The balls moved are 2, 1, 5, 4, 1 and 4. With room for five entries, the sixth move pushes
    // out the first, so the history begins with ball 1 leaving tube 1.
    for (auto [from, to] : moves) Move(from, to);
    GameController& game = controller();
    ASSERT_EQ(game.lastMoveList.size(), 5u);
    EXPECT_EQ(game.lastMoveList.front().ballId, 1);  // the first move (ball 2) was dropped
    EXPECT_EQ(game.lastMoveList.front().sourceTube, 1);
    EXPECT_EQ(game.lastMoveList.back().ballId, 4);
    EXPECT_EQ(game.lastMoveList.back().targetTube, 2);

    // Undo runs from the newest entry to the oldest; any other order would find a different ball
    // on top of the target tube.
    for (int undo = 0; undo < 5; ++undo) EXPECT_TRUE(game.UndoLastMove()) << undo;
    // The history is used up, although one move is still in effect on the board: ball 2 stays in
    // tube 3 because its entry was dropped.
    EXPECT_FALSE(game.UndoLastMove());
    // Only the first move stays done.
    EXPECT_EQ(Contents(1), (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(Contents(2), (std::vector<std::int32_t>{3, 4, 5}));
    EXPECT_EQ(Contents(3), (std::vector<std::int32_t>{2}));
    EXPECT_TRUE(tube(4).IsEmpty());
}

// An undone move is free: the count goes from 1 back to 0, and waiting afterwards must not add it
// again.
TEST_F(GameControllerTest, UndoTakesTheCountedMoveBack) {
    StartLevel(MakeLevel(1, 4, {{0, 1}, {2}}));
    Move(1, 3);
    ASSERT_TRUE(controller().UndoLastMove());
    EXPECT_EQ(controller().moveCount, 0);
    RunPoll();
    EXPECT_EQ(controller().moveCount, 0);
    EXPECT_EQ(Contents(1), (std::vector<std::int32_t>{0, 1}));
}

TEST_F(GameControllerTest, AnUndoBackToASortedBoardWinsIt) {
    // The board changed twice; the second change leaves it sorted.
    StartLevel(MakeLevel(1, 4, {{0, 0, 0, 0}, {1, 1, 1, 1}}));
    // Leaves [0 0 0] and a single 0 in tube 3, which is not sorted. The undo restores the full
    // tube, and the win check has to run after an undo just as after a drop.
    Move(1, 3);
    ASSERT_TRUE(controller().UndoLastMove());
    EXPECT_EQ(controller().gameState, GameState::Completed);
    // The undo takes its move off before the win is declared, so this win is reached with a count
    // of 0.
    EXPECT_EQ(controller().moveCount, 0);
    EXPECT_EQ(LevelManager::Instance()->GetLevelScoreData(1).playCount, 1);
}

TEST_F(GameControllerTest, UndoWithAnEmptyHistoryChangesNothing) {
    StartLevel(MakeLevel(1, 4, {{0, 1}}));
    EXPECT_FALSE(controller().UndoLastMove());
    // A refused undo must not take the count below zero.
    EXPECT_EQ(controller().moveCount, 0);
    EXPECT_EQ(Contents(1), (std::vector<std::int32_t>{0, 1}));
}

TEST_F(GameControllerTest, AStartingBoardThatIsWonIsOnlyDeclaredWonAfterAMove) {
    StartLevel(MakeLevel(1, 4, {{0, 0, 0, 0}, {1, 1, 1, 1}}));
    // Two seconds of frames without a move: the win is looked for when the board changes, not by
    // watching the board.
    AdvanceSeconds(2.0);
    EXPECT_EQ(controller().gameState, GameState::Idle);
    Move(1, 3);
    EXPECT_EQ(controller().gameState, GameState::Moved);
    // Moving the ball back completes tube 1 again. Both moves count, out and back.
    Move(3, 1);
    EXPECT_EQ(controller().gameState, GameState::Completed);
    EXPECT_EQ(controller().moveCount, 2);
}

TEST_F(GameControllerTest, TheWinIsDetectedAtTheDropAndReported) {
    StartLevel(OneMoveFromWin(1, 10));
    Move(3, 1);
    EXPECT_EQ(controller().gameState, GameState::Completed);
    LevelManager* levels = LevelManager::Instance();
    // No frame has passed since the drop, so the result was reported by the drop itself and not by
    // a later routine.
    EXPECT_EQ(levels->GetCurrentLevel(), 2);
    EXPECT_EQ(levels->GetLevelScoreData(1).playCount, 1);
    // One move against a target of 10 earns three stars.
    EXPECT_EQ(levels->GetLevelScoreData(1).starCount, 3);
    // Reported once: later frames leave Completed alone.
    AdvanceSeconds(2.0);
    EXPECT_EQ(levels->GetLevelScoreData(1).playCount, 1);
}

TEST_F(GameControllerTest, TheWonBoardTakesNoMoveUndoOrHint) {
    StartLevel(OneMoveFromWin(1, 10));
    Move(3, 1);
    ASSERT_EQ(controller().gameState, GameState::Completed);
    // Out and back again: before the mend this reported a second win.
    Move(1, 3);
    Move(3, 1);
    EXPECT_EQ(Contents(1), (std::vector<std::int32_t>{0, 0, 0, 0}));
    EXPECT_TRUE(tube(3).IsEmpty());
    // The winning move is still the last one played, so the refusal comes from the finished state
    // and not from an empty history.
    EXPECT_FALSE(controller().UndoLastMove());
    EXPECT_EQ(Contents(1), (std::vector<std::int32_t>{0, 0, 0, 0}));
    controller().ShowLevelSolve();
    // Asking for the solution of a won board must leave the shared game manager untouched, as its
    // flag outlives this controller.
    EXPECT_FALSE(GameManager::Instance()->showLevelSolve);
    AdvanceSeconds(2.0);
    EXPECT_EQ(controller().moveCount, 1);
    EXPECT_EQ(LevelManager::Instance()->GetLevelScoreData(1).playCount, 1);
    EXPECT_EQ(LevelManager::Instance()->GetCurrentLevel(), 2);
}

TEST_F(GameControllerTest, TheWinRoutineOpensThePopUpAfterTheTubesBounced) {
    WatchPopUp();
    StartLevel(MakeLevel(1, 6, {{0, 0, 0}, {1, 1, 1, 1}, {0}}));
    // Lets the start of the level run out first, so that it does not mix with the times measured
    // after the win.
    AdvanceSeconds(1.0);
    Move(3, 1);
    const double won = SecondsUntil([&] { return controller().gameState == GameState::Completed; });
    // SecondsUntil gives a negative number when the condition was not met in time.
    ASSERT_GE(won, 0.0);
    const double detected = engine::Time::timeAsDouble();
    ASSERT_TRUE(AdvanceUntil([&] { return popUps > 0; }, 3.0));
    // 0.25 s, then 0.25 s plus 0.1 s for each of the 6 tubes: 1.1 s after the detection.
    EXPECT_GE(popUpTime - detected, 1.1 - 1e-6);
    // The routine waits twice in a row, and either wait can end up to one frame late, which gives
    // the two frames of slack. The small constant absorbs rounding.
    EXPECT_LE(popUpTime - detected, 1.1 + 2 * kFrame + 1e-6);
    EXPECT_EQ(popUps, 1);
}

// Opening the pop-up lets the player leave the level, so the win must be confirmed by the store
// before that.
TEST_F(GameControllerTest, ThePopUpWaitsUntilTheStoreHasCommittedTheWin) {
    auto later = std::make_unique<LaterPrefs>();
    LaterPrefs* store = later.get();
    // The engine takes ownership, so the raw pointer above is what the test keeps for steering the
    // store. Replacing comes before StartLevel, so that the win is saved here.
    engine().ReplacePrefs(std::move(later));
    WatchPopUp();
    StartLevel(MakeLevel(1, 6, {{0, 0, 0}, {1, 1, 1, 1}, {0}}));
    AdvanceSeconds(1.0);
    // Starting the level may have saved something and left the flag false. Setting it again makes
    // the later false come from the win's save.
    store->settled = true;
    Move(3, 1);
    ASSERT_GE(SecondsUntil([&] { return controller().gameState == GameState::Completed; }), 0.0);
    EXPECT_FALSE(store->Settled()) << "the win's save is on its way";
    const double detected = engine::Time::timeAsDouble();
    // Long past the bounce (1.1 s): no pop-up while the write has not ended.
    AdvanceSeconds(3.0);
    EXPECT_EQ(popUps, 0);
    store->settled = true;
    const double committed = engine::Time::timeAsDouble();
    ASSERT_TRUE(AdvanceUntil([&] { return popUps > 0; }, 1.0));
    EXPECT_GE(popUpTime, committed);
    // The routine looks at the store again frame by frame, so the pop-up follows the confirmation
    // within two frames instead of starting its waits over.
    EXPECT_LE(popUpTime - committed, 2 * kFrame + 1e-6);
    EXPECT_GE(popUpTime - detected, 3.0);
    EXPECT_EQ(popUps, 1);
}

TEST_F(GameControllerTest, TheWinBouncesEveryTubeOneAfterAnother) {
    StartLevel(MakeLevel(1, 5, {{0, 0, 0}, {1, 1, 1, 1}, {0}}));
    AdvanceSeconds(1.0);
    Move(3, 1);
    ASSERT_GE(SecondsUntil([&] { return controller().gameState == GameState::Completed; }), 0.0);
    // -1 marks a tube that has not risen yet, so just the first rise is kept.
    std::vector<double> rises(5, -1.0);
    const double start = engine::Time::timeAsDouble();
    AdvanceUntil(
        [&] {
            for (std::int32_t id = 1; id <= 5; ++id) {
                // A tube rests at height 0, so the first frame above that shows its bounce has
                // begun.
                if (rises[id - 1] < 0 && tube(id).gameObject()->localPosition().y > 0.0f)
                    rises[id - 1] = engine::Time::timeAsDouble() - start;
            }
            // The last tube starts last, so once it has risen the others have been recorded too.
            return rises.back() >= 0.0;
        },
        3.0);
    // The empty tubes 4 and 5 bounce too; tube i starts 0.1 s after tube i - 1. Tube 1 is
    // left out: the winning ball started a bounce of its own there.
    for (std::size_t i = 2; i < rises.size(); ++i) {
        // Either rise is noticed up to a frame late, hence two frames of tolerance around the 0.1
        // s.
        EXPECT_NEAR(rises[i] - rises[i - 1], 0.1, 2 * kFrame) << "tube " << i + 1;
    }
}

TEST_F(GameControllerTest, AfterTheWinEveryTubeRestsWhereItStood) {
    StartLevel(MakeLevel(1, 5, {{0, 0, 0}, {1, 1, 1, 1}, {0}}));
    AdvanceSeconds(1.0);
    Move(3, 1);  // tube 1 bounces for its last ball, then again with the win
    AdvanceSeconds(3.0);
    ASSERT_EQ(controller().gameState, GameState::Completed);
    // Exact zero is asked for. Tube 1 gets a second bounce while the first may still be running;
    // if that one took the raised height as its resting place, the tube would stay too high.
    for (std::int32_t id = 1; id <= 5; ++id)
        EXPECT_EQ(tube(id).gameObject()->localPosition().y, 0.0f) << "tube " << id;
}

TEST_F(GameControllerTest, SendsProgressionStartAndCompleteForTheLevel) {
    namespace ga = services::gameanalytics;
    auto fake = std::make_shared<ga::FakeGameAnalytics>();
    // Installed before the level starts, because the Start event is sent during StartLevel.
    ga::GameAnalytics::Install(engine(), fake);
    StartLevel(OneMoveFromWin(7));
    Move(3, 1);
    RunPoll();
    std::vector<std::pair<ga::GAProgressionStatus, std::string>> progression;
    // Other kinds of event are passed over first, as the status is dereferenced and is needed for
    // progression events alone.
    for (const auto& event : fake->events())
        if (event.kind == "progression") progression.emplace_back(*event.status, event.id);
    // Order and number both matter: one Start, then one Complete, with the level id as text.
    EXPECT_EQ(progression, (std::vector<std::pair<ga::GAProgressionStatus, std::string>>{
                               {ga::GAProgressionStatus::Start, "7"},
                               {ga::GAProgressionStatus::Complete, "7"}}));
}

struct LevelEventCase {
    std::int32_t level;
    bool logged;
};

class LevelStartedEvent : public GameControllerTest,
                          public ::testing::WithParamInterface<LevelEventCase> {};

TEST_P(LevelStartedEvent, UpTo150EveryLevelThenMultiplesOfFive) {
    auto events = std::make_shared<EventNames>();
    // The logger has to be in place before StartLevel, which is where the event is logged.
    LogManager::AddLogger(events);
    StartLevel(OneMoveFromWin(GetParam().level));
    const std::string name = "LevelStarted_" + std::to_string(GetParam().level);
    const bool found =
        std::find(events->names.begin(), events->names.end(), name) != events->names.end();
    EXPECT_EQ(found, GetParam().logged) << name;
}

// 150 is the last level that logs unconditionally. 151 and 999 are no multiples of five and stay
// silent, while 155 is one and logs.
INSTANTIATE_TEST_SUITE_P(Ids, LevelStartedEvent,
                         ::testing::Values(LevelEventCase{1, true}, LevelEventCase{7, true},
                                           LevelEventCase{150, true}, LevelEventCase{151, false},
                                           LevelEventCase{155, true}, LevelEventCase{999, false}));

// Layouts begin at four tubes, so the index is the count minus 4: 7 tubes use index 3, and 14 use
// index 10.
struct LayoutCase {
    std::int32_t tubeCount;
    std::size_t layoutIndex;
};

class LayoutChoice : public GameControllerTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutChoice, TubeKHangsAtTheKthPlaceOfTheLayoutForTheCount) {
    const LayoutCase c = GetParam();
    StartLevel(MakeLevel(1, c.tubeCount, {{0, 1}}));
    TubeGenerator& generator = *controller().tubeGenerator;
    EXPECT_EQ(generator.tubeCount, c.tubeCount);
    engine::SceneObject* layout = generator.tubeSlotList[c.layoutIndex];
    ASSERT_EQ(generator.tubeList.size(), static_cast<std::size_t>(c.tubeCount));
    for (std::int32_t id = 1; id <= c.tubeCount; ++id) {
        engine::SceneObject* tubeObject = tube(id).gameObject();
        // The tube becomes a child of the layout's place, so tube 1 hangs under child 0.
        EXPECT_EQ(tubeObject->parent(), layout->GetChild(static_cast<std::size_t>(id - 1)));
        EXPECT_EQ(tubeObject->name(), "Tube_" + std::to_string(id));
        // Zero offset and unit scale matter because tubes come from a pool: values left over from
        // earlier use would shift the tube away from its place.
        EXPECT_EQ(tubeObject->localPosition(), Constants::VECTOR3_ZERO);
        EXPECT_EQ(tubeObject->localScale(), Constants::VECTOR3_ONE);
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, LayoutChoice,
                         ::testing::Values(LayoutCase{4, 0}, LayoutCase{5, 1}, LayoutCase{7, 3},
                                           LayoutCase{8, 4}, LayoutCase{11, 7},
                                           LayoutCase{14, 10}));

// 15 is one more than the largest layout. The generator has to refuse and log it instead of
// reading past the end of tubeSlotList.
TEST_F(GameControllerTest, ATubeCountWithoutALayoutBuildsNothingAndSaysSo) {
    StartLevel(MakeLevel(1, 15, {{0, 1}}));
    EXPECT_TRUE(controller().tubeList.empty());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "no layout for 15 tubes"));
}

TEST_F(GameControllerTest, RestartReturnsTubesAndBallsAndPlaysTheSameLevelAgain) {
    StartLevel(MakeLevel(4, 5, {{0, 1, 2}, {3}}));
    Move(1, 3);
    RunPoll();
    controller().RestartGame(false);
    // Checked before any tick: the objects go back to their pools during the call. If they were
    // left until the scene loads, they could be destroyed along with it.
    EXPECT_EQ(engine::Pools::TakenCount(Constants::POOL_TUBE), 0);
    EXPECT_EQ(engine::Pools::TakenCount(Constants::POOL_EMOJI), 0);
    Tick();  // the scene loads at the end of the frame
    Tick();  // the new controller starts
    // Fetched anew, because the controller from before the restart went away with its scene. No
    // reference to it or its tubes may be used from here on.
    GameController& fresh = controller();
    EXPECT_EQ(fresh.moveCount, 0);
    EXPECT_TRUE(fresh.lastMoveList.empty());
    EXPECT_EQ(fresh.levelInfo->Id, 4);
    EXPECT_EQ(Contents(1), (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(engine::Pools::TakenCount(Constants::POOL_TUBE), 5);
    // Four balls in two tubes, 3 + 1; together with the five tubes this shows that nothing is
    // taken twice.
    EXPECT_EQ(engine::Pools::TakenCount(Constants::POOL_EMOJI), 4);
}

TEST_F(GameControllerTest, ThousandRestartsOfTheLargestBoardLeaveObjectsAndPoolsAsAfterTheFirst) {
    std::vector<std::vector<std::int32_t>> balls;
    for (std::int32_t t = 0; t < 12; ++t) {
        // Each tube gets four neighbouring kinds, wrapping at 12, so tube 12 holds 11, 0, 1, 2.
        // That makes 48 balls, with four of each kind, and two of the 14 tubes empty.
        balls.push_back({t, (t + 1) % 12, (t + 2) % 12, (t + 3) % 12});
    }
    StartLevel(MakeLevel(1, 14, balls));
    auto restart = [&] {
        controller().RestartGame(false);
        Tick();
        Tick();
    };
    // The reference numbers are taken after one restart, so that objects created once during the
    // first pass do not count as growth.
    restart();
    const std::size_t objects = engine().ObjectCount();
    const int tubes = engine::Pools::Size(Constants::POOL_TUBE);
    const int emoji = engine::Pools::Size(Constants::POOL_EMOJI);
    for (int i = 0; i < 1000; ++i) restart();
    EXPECT_EQ(engine().ObjectCount(), objects);
    EXPECT_EQ(engine::Pools::Size(Constants::POOL_TUBE), tubes);
    EXPECT_EQ(engine::Pools::Size(Constants::POOL_EMOJI), emoji);
    // 14 tubes and 48 balls are out, exactly one board, so the restarts neither leaked nor lost a
    // pooled object.
    EXPECT_EQ(engine::Pools::TakenCount(Constants::POOL_TUBE), 14);
    EXPECT_EQ(engine::Pools::TakenCount(Constants::POOL_EMOJI), 48);
}

TEST_F(GameControllerTest, WithTheTutorialTheBallsStandAtFullSize) {
    DataManager::Instance()->GetData<CommonData>()->tutorialInfoList.clear();  // a fresh player
    int tutorials = 0;
    // Counts how often the tutorial is built without needing its real content.
    engine::Templates::Register(PrefabConstants::PREFAB_TUTORIAL_STARTER,
                                [&](engine::SceneObject&) { ++tutorials; });
    StartLevel(OneMoveFromWin(1));
    EXPECT_TRUE(controller().isTutorialActive);
    EXPECT_EQ(tutorials, 1);
    EXPECT_EQ(tube(1).tubeSlotList[0]->ball->gameObject()->localScale(), Constants::VECTOR3_ONE);
    // No routine runs on the tube: the balls are there at once and do not grow in, so the tutorial
    // can begin with a board that is ready.
    EXPECT_EQ(tube(1).RoutineCount(), 0u);
}

TEST_F(GameControllerTest, TheTutorialIsOnlyForLevelOneUntilItIsCompleted) {
    DataManager::Instance()->GetData<CommonData>()->tutorialInfoList.clear();  // a fresh player
    int tutorials = 0;
    engine::Templates::Register(PrefabConstants::PREFAB_TUTORIAL_STARTER,
                                [&](engine::SceneObject&) { ++tutorials; });
    SetLevels({OneMoveFromWin(1), OneMoveFromWin(2)});
    // Still a fresh player, so it is the level number that rules the tutorial out here.
    StartLevel(2);
    EXPECT_FALSE(controller().isTutorialActive);
    // Now the level fits but the tutorial is done, so the second condition is tested separately
    // from the first.
    DataManager::Instance()->GetData<CommonData>()->CompleteTutorial(TutorialType::Starter);
    StartLevel(1);
    EXPECT_FALSE(controller().isTutorialActive);
    EXPECT_EQ(tutorials, 0);
    // Without the tutorial the balls begin at zero size, the counterpart of the full size expected
    // in the test above.
    EXPECT_EQ(tube(1).tubeSlotList[0]->ball->gameObject()->localScale(), Constants::VECTOR3_ZERO);
}

TEST_F(GameControllerTest, FindTubeWithIdYieldsNoneForAnUnknownId) {
    StartLevel(OneMoveFromWin());
    EXPECT_EQ(controller().FindTubeWithId(4), &tube(4));
    EXPECT_EQ(controller().FindTubeWithId(5), nullptr);
    // Id 0 is simply unknown here; it has no special meaning as it does when looking up a level.
    EXPECT_EQ(controller().FindTubeWithId(0), nullptr);
}

}  // namespace
}  // namespace tumblix::test
