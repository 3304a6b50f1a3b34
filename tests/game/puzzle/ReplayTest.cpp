#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/progress/GameManager.h"
#include "game/progress/LevelManager.h"
#include "game/puzzle/GameController.h"
#include "game/puzzle/TubeController.h"
#include "tests/harness/BoardFixture.h"

namespace tumblix::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class ReplayTest : public BoardFixture {
  protected:
    /// Two kinds mixed over two tubes, two spare tubes, and a stored solution of 8 moves:
    /// tube 1 [0 1 0 1], tube 2 [1 0 1 0].
    static LevelInfo MixedLevel(std::int32_t starMoveTarget) {
        return MakeLevel(1, 4, {{0, 1, 0, 1}, {1, 0, 1, 0}}, starMoveTarget,
                         {{1, 1, 3},
                          {0, 2, 4},
                          {1, 2, 3},
                          {0, 1, 4},
                          {0, 2, 4},
                          {1, 1, 3},
                          {1, 2, 3},
                          {0, 1, 4}});
    }

    /// Sets the replay request and starts the level as the hint's restart does.
    void StartReplay(const LevelInfo& level) {
        SetLevels({level});
        GameManager::Instance()->showLevelSolve = true;
        StartLevel(level.Id);
    }
};

TEST_F(ReplayTest, TheStoredSolutionWinsWithItsLengthAsTheMoveCount) {
    const LevelInfo level = MixedLevel(8);
    StartReplay(level);
    const double start = engine::Time::timeAsDouble();
    ASSERT_TRUE(AdvanceUntil([&] { return controller().gameState == GameState::Completed; }, 20.0));
    const double won = engine::Time::timeAsDouble() - start;
    GameController& game = controller();
    EXPECT_EQ(game.moveCount, static_cast<std::int32_t>(level.SolveInfo.size()));
    EXPECT_EQ(game.CalculateLevelStar(), 3);
    EXPECT_TRUE(game.lastMoveList.empty());  // the replay leaves the undo history alone
    EXPECT_FALSE(GameManager::Instance()->showLevelSolve);
    EXPECT_EQ(LevelManager::Instance()->GetCurrentLevel(), 2);
    EXPECT_EQ(LevelManager::Instance()->GetLevelScoreData(1).starCount, 3);
    // 1 s start delay, a second before each of the 8 moves; the last one wins.
    EXPECT_GE(won, 9.0 - 1e-6);
    EXPECT_LE(won, 9.0 + 10 * kFrame);
    for (std::int32_t id = 1; id <= 4; ++id) EXPECT_TRUE(tube(id).CheckIsCompleted()) << id;
}

TEST_F(ReplayTest, MovesComeOneASecondAfterAOneSecondDelay) {
    StartReplay(MixedLevel(8));
    AdvanceSeconds(1.9);
    EXPECT_EQ(Contents(3), (std::vector<std::int32_t>{}));
    AdvanceSeconds(0.2);
    EXPECT_EQ(Contents(3), (std::vector<std::int32_t>{1}));
    AdvanceSeconds(1.0);
    EXPECT_EQ(Contents(4), (std::vector<std::int32_t>{0}));
}

TEST_F(ReplayTest, AnEmptySolutionMakesNoMoveAndLeavesTheBoardUntouched) {
    StartReplay(MakeLevel(1, 4, {{0, 1, 0, 1}, {1, 0, 1, 0}}));
    ASSERT_TRUE(AdvanceUntil([] { return !GameManager::Instance()->showLevelSolve; }, 3.0));
    AdvanceSeconds(GameController::kPollInterval + kFrame);
    EXPECT_EQ(controller().moveCount, 0);
    EXPECT_EQ(controller().gameState, GameState::Idle);
    EXPECT_EQ(Contents(1), (std::vector<std::int32_t>{0, 1, 0, 1}));
}

TEST_F(ReplayTest, AReplayMakesNoMoveOnceTheBoardIsWon) {
    // Tube 1 [0 0 0], tube 2 [1 1 1 1], tube 3 [0]; the stored solution goes round by tube 4.
    StartReplay(MakeLevel(1, 4, {{0, 0, 0}, {1, 1, 1, 1}, {0}}, 10, {{0, 3, 4}, {0, 4, 1}}));
    AdvanceSeconds(0.5);
    controller().SelectTube(&tube(3));
    controller().MoveBallToTube(tube(3).selectedBall, &tube(1));  // the player wins first
    ASSERT_EQ(controller().gameState, GameState::Completed);
    AdvanceSeconds(4.0);
    EXPECT_EQ(controller().moveCount, 1);
    EXPECT_TRUE(tube(4).IsEmpty());
    EXPECT_FALSE(log().Contains(engine::LogLevel::Error, "cannot move"));
    EXPECT_EQ(LevelManager::Instance()->GetLevelScoreData(1).playCount, 1);
}

TEST_F(ReplayTest, ShowLevelSolveRestartsTheLevelAndTheNextAttemptReplays) {
    SetLevels({MixedLevel(8)});
    StartLevel(1);
    controller().ShowLevelSolve();
    EXPECT_TRUE(GameManager::Instance()->showLevelSolve);
    Tick();  // the scene reloads at the end of this frame
    Tick();
    EXPECT_TRUE(GameManager::Instance()->showLevelSolve);  // read 1 s after the start
    AdvanceSeconds(1.05);
    EXPECT_FALSE(GameManager::Instance()->showLevelSolve);
    EXPECT_TRUE(AdvanceUntil([&] { return controller().gameState == GameState::Completed; }, 10.0));
}

TEST_F(ReplayTest, WithoutARequestTheBoardStaysAsDealt) {
    StartLevel(MixedLevel(8));
    AdvanceSeconds(3.0);
    EXPECT_EQ(Contents(1), (std::vector<std::int32_t>{0, 1, 0, 1}));
    EXPECT_EQ(controller().moveCount, 0);
}

/// A hand action tried while the replay runs, and the tubes that shake for it as for any
/// refused move: a refused lift shakes the tube touched, a refused drop the tube aimed at; a
/// ball lifted before the replay began is put back by it, so its release drops nothing.
struct HandAction {
    const char* name;
    enum Kind { DragOnTarget, TapTapOnTarget, DragToLegalTube, LiftBeforeReplay, Undo } kind;
    std::vector<std::int32_t> shaken;
};

class ReplayHandMoveTest : public ReplayTest, public ::testing::WithParamInterface<HandAction> {};

TEST_P(ReplayHandMoveTest, TheBoardTakesNoHandMoveAndTheReplayStillWins) {
    const HandAction action = GetParam();
    const LevelInfo level = MixedLevel(8);
    StartReplay(level);
    if (action.kind == HandAction::LiftBeforeReplay) {
        PressAndBeginDrag(2);  // lifted before the replay starts, released after its first move
        AdvanceSeconds(1.2);
        EXPECT_FALSE(tube(2).IsSelected()) << "the replay put the lifted ball back";
        MovePointer(TubeScreenPoint(3));
    } else {
        AdvanceSeconds(1.5);  // the replay has started; its first move (1 -> 3) comes at 2 s
        ASSERT_TRUE(controller().IsReplayRunning());
    }
    const std::vector<std::int32_t> before2 = Contents(2), before3 = Contents(3);
    std::vector<engine::Vec3> rest;
    for (std::int32_t id = 1; id <= 4; ++id) rest.push_back(tube(id).gameObject()->localPosition());
    std::vector<std::int32_t> shaken;
    const auto watch = [&] {
        for (std::int32_t id = 1; id <= 4; ++id) {
            const bool moved = tube(id).gameObject()->localPosition() != rest[id - 1];
            if (moved && std::find(shaken.begin(), shaken.end(), id) == shaken.end())
                shaken.push_back(id);
        }
        return false;
    };
    switch (action.kind) {
        case HandAction::DragOnTarget:
            Drag(2, 3);
            break;
        case HandAction::TapTapOnTarget:
            Tap(2);
            watch();
            Tap(3);
            break;
        case HandAction::DragToLegalTube:
            Drag(1, 4);
            break;
        case HandAction::LiftBeforeReplay:
            Release();
            break;
        case HandAction::Undo:
            EXPECT_FALSE(controller().UndoLastMove());
            break;
    }
    AdvanceUntil(watch, 0.1);
    std::sort(shaken.begin(), shaken.end());
    EXPECT_EQ(shaken, action.shaken);
    EXPECT_EQ(Contents(2), before2);
    EXPECT_EQ(Contents(3), before3);
    EXPECT_FALSE(tube(2).IsSelected());
    EXPECT_FALSE(controller().tapLiftedTube);

    ASSERT_TRUE(AdvanceUntil([&] { return controller().gameState == GameState::Completed; }, 20.0));
    EXPECT_EQ(controller().moveCount, static_cast<std::int32_t>(level.SolveInfo.size()));
    EXPECT_FALSE(controller().IsReplayRunning());
    for (std::int32_t id = 1; id <= 4; ++id) EXPECT_TRUE(tube(id).CheckIsCompleted()) << id;
    EXPECT_FALSE(log().Contains(engine::LogLevel::Error, "cannot move"));
}

INSTANTIATE_TEST_SUITE_P(
    Actions, ReplayHandMoveTest,
    ::testing::Values(HandAction{"DragOnTheNextTarget", HandAction::DragOnTarget, {2}},
                      HandAction{"TapTapOnTheNextTarget", HandAction::TapTapOnTarget, {2, 3}},
                      HandAction{"DragToAnEmptyTube", HandAction::DragToLegalTube, {1}},
                      HandAction{"LiftedBeforeTheReplay", HandAction::LiftBeforeReplay, {}},
                      HandAction{"Undo", HandAction::Undo, {}}),
    [](const ::testing::TestParamInfo<HandAction>& info) { return std::string(info.param.name); });

TEST_F(ReplayTest, AStoredMoveThatCannotBeMadeStopsTheReplayWithoutLosingABall) {
    // The stored move aims at tube 2, which is full: no ball may leave tube 1.
    StartReplay(MakeLevel(1, 4, {{0, 1, 0, 1}, {1, 0, 1, 0}}, 10, {{1, 1, 2}, {1, 1, 3}}));
    AdvanceSeconds(3.5);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "cannot move"));
    EXPECT_EQ(Contents(1), (std::vector<std::int32_t>{0, 1, 0, 1}));
    EXPECT_EQ(Contents(2), (std::vector<std::int32_t>{1, 0, 1, 0}));
    EXPECT_TRUE(tube(3).IsEmpty());
    EXPECT_EQ(controller().moveCount, 0);
    EXPECT_FALSE(controller().IsReplayRunning());
    Drag(1, 3);  // the stopped replay gives the board back to the player
    EXPECT_EQ(Contents(3), (std::vector<std::int32_t>{1}));
}

TEST_F(ReplayTest, SolveLevelWritesTheShortestPlayOutToTheErrorLog) {
    StartLevel(MixedLevel(8));
    controller().SolveLevel();
    const std::vector<std::string> errors = log().Texts(engine::LogLevel::Error);
    ASSERT_FALSE(errors.empty());
    const std::string& line = errors.back();
    ASSERT_EQ(line.rfind("MinResult : ", 0), 0u) << line;
    const int best = std::stoi(line.substr(12));
    EXPECT_GE(best, 6);  // six balls sit above the bottom ones and must move at least once
    EXPECT_GE(controller().SolveLevelRoutine(), best);
}

}  // namespace
}  // namespace tumblix::test
