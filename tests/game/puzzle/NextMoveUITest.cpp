// The next-move button on the board: it thinks while frames go on, lights the first move of a
// shortest solution from where the player stands, drops an answer for a board that changed
// meanwhile, and says when nothing wins from here.

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "content/InLevelControls.h"
#include "engine/core/Engine.h"
#include "engine/input/Keyboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationManager.h"
#include "game/puzzle/GameController.h"
#include "game/puzzle/NextMoveUI.h"
#include "game/puzzle/TubeController.h"
#include "tests/harness/BoardFixture.h"
#include "tests/harness/PointerDriver.h"
#include "tests/tools/BoardOracle.h"

namespace tumblix::test {
namespace {

class NextMoveUITest : public BoardFixture {
  protected:
    // Two mixed tubes and two spare ones: shortest solution 8 moves from the start.
    void StartMixed() {
        LocalizationManager::Instance();  // English, from the shipped table
        StartLevel(MakeLevel(1, 4, {{0, 1, 0, 1}, {1, 0, 1, 0}}, 8));
        AdvanceSeconds(1.0);  // the entrance animation
    }
    NextMoveUI& ui() {
        engine::SceneObject* object = engine().Find(InLevelControls::kNextMoveButton);
        EXPECT_NE(object, nullptr);
        return *object->GetComponent<NextMoveUI>();
    }
    engine::Button& button() {
        return *engine().Find(InLevelControls::kNextMoveButton)->GetComponent<engine::Button>();
    }
    std::string Message() { return ui().message ? ui().message->text() : ""; }
    void Click() {
        PointerDriver pointer(harness());
        pointer.Click(engine().Find(InLevelControls::kNextMoveButton));
    }
    bool Lit(std::int32_t tubeId) {
        TubeController& t = tube(tubeId);
        return t.glowEffect && t.glowEffect->activeSelf();
    }
    // A search held until the test releases it.
    void HoldSearch() {
        ui().search = [this](const Board& board) {
            searching = true;
            released.wait();
            return FindNextMove(board, 10.0);
        };
    }
    void ReleaseAndDeliver() {
        release.set_value();
        while (engine().mainThread().Pending() == 0) std::this_thread::yield();
        Tick();
    }
    // The real search's result, handed to the main thread and delivered by the next frame.
    bool AwaitHint() {
        while (engine().mainThread().Announced() > 0) std::this_thread::yield();
        Tick();
        return ui().shownHint().has_value();
    }

    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> searching{false};
};

TEST_F(NextMoveUITest, ThinksWhileFramesGoOnThenLightsAShortestFirstMove) {
    StartMixed();
    Drag(1, 3);  // two wrong moves first
    Drag(3, 4);
    AdvanceSeconds(0.5);
    const Board board = *NextMoveUI::CurrentBoard();
    const std::optional<int> shortest = levels::testing::BfsLength(board);
    ASSERT_TRUE(shortest.has_value());
    const std::string idle = ui().caption->text();

    HoldSearch();
    Click();
    while (!searching) std::this_thread::yield();
    EXPECT_TRUE(ui().IsThinking());
    EXPECT_FALSE(button().interactable());
    EXPECT_NE(ui().caption->text(), idle) << "the button shows it is thinking";
    EXPECT_EQ(AdvanceSeconds(1.0), 60) << "frames go on while the solver runs";
    EXPECT_FALSE(ui().shownHint().has_value());

    ReleaseAndDeliver();
    ASSERT_TRUE(ui().shownHint().has_value());
    const NextMoveHint hint = *ui().shownHint();
    EXPECT_EQ(hint.kind, NextMoveHint::Kind::Proven);
    EXPECT_EQ(hint.movesLeft, *shortest);
    EXPECT_EQ(ui().caption->text(), idle);
    EXPECT_TRUE(button().interactable());
    const std::int32_t from = controller().tubeList[hint.move.from]->tubeId;
    const std::int32_t to = controller().tubeList[hint.move.to]->tubeId;
    EXPECT_TRUE(Lit(from));
    EXPECT_TRUE(Lit(to));
    EXPECT_NE(Message().find(std::to_string(*shortest)), std::string::npos) << Message();
    EXPECT_NE(Message().find("moves to go"), std::string::npos) << Message();
    // The arrows stand over the two tubes, just above their mouths.
    for (const auto& [pointer, id] :
         {std::pair{ui().fromPointer.get(), from}, std::pair{ui().toPointer.get(), to}}) {
        ASSERT_NE(pointer, nullptr);
        EXPECT_TRUE(pointer->activeSelf());
        const engine::Rect at = engine::RectTransform(pointer).WorldRect();
        const engine::Rect glass = engine::RectTransform(tube(id).gameObject()).WorldRect();
        EXPECT_NEAR(at.x + at.width * 0.5f, glass.x + glass.width * 0.5f, 1.0f) << id;
        EXPECT_GE(at.yMin(), glass.yMax()) << id;
        EXPECT_LE(at.yMin(), glass.yMax() + 50.0f) << id;
    }

    // The lit move made by hand keeps to a shortest solution, and the hint goes away.
    Drag(from, to);
    AdvanceSeconds(0.5);
    EXPECT_FALSE(ui().shownHint().has_value());
    EXPECT_EQ(Message(), "");
    EXPECT_FALSE(ui().fromPointer->activeSelf());
    EXPECT_FALSE(ui().toPointer->activeSelf());
    EXPECT_EQ(levels::testing::BfsLength(*NextMoveUI::CurrentBoard()), *shortest - 1);
}

TEST_F(NextMoveUITest, AnAnswerForABoardThatChangedMeanwhileIsDropped) {
    StartMixed();
    HoldSearch();
    Click();
    while (!searching) std::this_thread::yield();
    Drag(1, 3);
    AdvanceSeconds(0.5);
    ReleaseAndDeliver();
    EXPECT_FALSE(ui().IsThinking());
    EXPECT_FALSE(ui().shownHint().has_value());
    for (std::int32_t id = 1; id <= 4; ++id) EXPECT_FALSE(Lit(id)) << id;
    EXPECT_TRUE(button().interactable()) << "a new search can start";
}

TEST_F(NextMoveUITest, TheKeyNAsksAndAStuckBoardPointsAtUndoAndRestart) {
    // Every tube full and none sorted: no ball can move.
    LocalizationManager::Instance();
    StartLevel(MakeLevel(1, 4, {{0, 0, 0, 1}, {1, 1, 1, 0}, {2, 2, 2, 3}, {3, 3, 3, 2}}, 8));
    AdvanceSeconds(1.0);
    engine::Keyboard::Post("N");
    Tick();
    ASSERT_TRUE(AwaitHint());
    EXPECT_EQ(ui().shownHint()->kind, NextMoveHint::Kind::NoSolution);
    EXPECT_NE(Message().find("undo"), std::string::npos) << Message();
}

TEST_F(NextMoveUITest, AMoveFoundPastTheBudgetIsCalledGoodNotBest) {
    StartMixed();
    // The solver's answer as it comes when the budget runs out: a move, no proof.
    ui().search = [](const Board& board) {
        NextMoveHint hint = FindNextMove(board, 10.0);
        hint.kind = NextMoveHint::Kind::GoodMove;
        return hint;
    };
    Click();
    ASSERT_TRUE(AwaitHint());
    EXPECT_NE(Message().find("not proven best"), std::string::npos) << Message();
    EXPECT_TRUE(ui().fromPointer->activeSelf());
    EXPECT_TRUE(ui().toPointer->activeSelf());
}

}  // namespace
}  // namespace tumblix::test
