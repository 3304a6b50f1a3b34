#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/presentation/RateUsPopUp.h"
#include "game/puzzle/GameController.h"
#include "game/puzzle/LevelCompletedPopUp.h"
#include "game/puzzle/TubeController.h"
#include "game/rewards/BonusManager.h"
#include "game/rewards/BonusPopUp.h"
#include "tests/harness/BoardFixture.h"

namespace tumblix::test {

/// Wins played as a player plays them: the level's stored solution, the level-completed pop-up
/// opening, the bonus pop-up and the rating prompt answered, then the pop-up's next button.
class PopUpWinFixture : public BoardFixture {
  protected:
    static void Press(engine::SceneObject* root, const std::string& path) {
        root->FindChild(path)->GetComponent<engine::Button>()->Press();
    }

    /// Replays the level's stored solution and runs until its pop-up has started; returns with
    /// the pop-up open, before next (none when it did not open within 5 s).
    LevelCompletedPopUp* WinOnce() {
        AdvanceSeconds(0.3);
        GameController& game = controller();
        for (const MoveInfo& move : game.levelInfo->SolveInfo) {
            game.SelectTube(&tube(move.sourceTube));
            game.MoveBallToTube(tube(move.sourceTube).selectedBall, &tube(move.targetTube));
        }
        LevelCompletedPopUp* popUp = nullptr;
        EXPECT_TRUE(AdvanceUntil(
            [&] {
                popUp = engine::FindObjectOfType<LevelCompletedPopUp>();
                return popUp != nullptr && popUp->openingEffect().IsActive();
            },
            5.0));
        return popUp;
    }

    /// Answers the bonus pop-up (when the meter is full) and the rating prompt, presses next
    /// and runs until the next attempt has built its board.
    void Next(LevelCompletedPopUp* popUp) {
        if (BonusManager::Instance()->bonusData->bonusPoint >= 8) {
            BonusPopUp* bonus = nullptr;
            EXPECT_TRUE(AdvanceUntil(
                [&] {
                    bonus = engine::FindObjectOfType<BonusPopUp>();
                    return bonus != nullptr;
                },
                3.0));
            if (bonus) Press(bonus->gameObject(), "Window/ClaimButton");
        }
        Press(popUp->gameObject(), "Window/NextButton");
        Tick();
        if (RateUsPopUp* prompt = engine::FindObjectOfType<RateUsPopUp>()) {
            Press(prompt->gameObject(), "Window/CloseButton");
            Press(popUp->gameObject(), "Window/NextButton");
        }
        AdvanceFrames(2);  // the next attempt builds its board
    }
};

}  // namespace tumblix::test
