/*
 * Plays small boards to a win and checks what the level-completed pop-up then shows, logs and does
 * when its buttons are pressed. The usual path is to set the levels, start one, let Win play its
 * stored solution and wait for the pop-up, then press a button by name and run a few frames until
 * the next attempt is built. Virtual time drives it all, so star growth, the ad and the bonus
 * meter are checked at chosen moments. Managers reached through Instance() hold progress, pacing
 * and bonus points, and a logger added in SetUp records event names, which Win also uses to tell
 * one pop-up from the next. A separate parameterised test checks the interstitial rule without a
 * board.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Keyboard.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdmobManager.h"
#include "game/analytics/LogManager.h"
#include "game/analytics/LoggerBase.h"
#include "game/presentation/RateUsPopUp.h"
#include "game/presentation/TweenComponents.h"
#include "game/presentation/TweenHelper.h"
#include "game/progress/GameManager.h"
#include "game/progress/LevelManager.h"
#include "game/puzzle/GameController.h"
#include "game/puzzle/LevelCompletedPopUp.h"
#include "game/puzzle/TubeController.h"
#include "game/rewards/BonusManager.h"
#include "game/rewards/BonusUI.h"
#include "services/ads/FakeInterstitialAd.h"
#include "tests/harness/BoardFixture.h"

namespace tumblix::test {
namespace {

// Keeps the name of each custom event in the order logged and drops its parameters. Count gives
// the number of exact matches, so a test can tell a second occurrence from the first.
class EventNames : public LoggerBase {
  public:
    EventNames() : LoggerBase("EventNames") {}
    void LogCustom(std::string_view eventName, const LogParameters*) override {
        names.emplace_back(eventName);
    }
    std::size_t Count(std::string_view name) const {
        return static_cast<std::size_t>(std::count(names.begin(), names.end(), name));
    }
    std::vector<std::string> names;
};

// ---- the interstitial rule ----

struct InterstitialCase {
    std::int32_t level;
    bool shows;
};

class InterstitialRuleTest : public ::testing::TestWithParam<InterstitialCase> {};

TEST_P(InterstitialRuleTest, EvenLevelsFromFourAndEveryLevelFromTwenty) {
    EXPECT_EQ(LevelCompletedPopUp::ShowsInterstitial(GetParam().level), GetParam().shows)
        << "level " << GetParam().level;
}

// The values sit on both sides of each boundary: 2 is even but below 4, 17 and 18 show that parity
// still decides just before 20, and 21 is the first odd level that shows an ad.
INSTANTIATE_TEST_SUITE_P(Levels, InterstitialRuleTest,
                         ::testing::Values(InterstitialCase{1, false}, InterstitialCase{2, false},
                                           InterstitialCase{3, false}, InterstitialCase{4, true},
                                           InterstitialCase{5, false}, InterstitialCase{6, true},
                                           InterstitialCase{17, false}, InterstitialCase{18, true},
                                           InterstitialCase{19, false}, InterstitialCase{20, true},
                                           InterstitialCase{21, true},
                                           InterstitialCase{999, true}));

// ---- the pop-up over a won board ----

/// Levels 1..count, each one move from its win (tube 3 onto tube 1), target 10 moves.
class LevelCompletedPopUpTest : public BoardFixture {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        LogManager::AddLogger(events);
    }

    // Ball kinds are listed per tube: three 0s in tube 1, a finished tube of 1s, and the last 0
    // alone in tube 3. The single solution step {0, 3, 1} moves kind 0 from tube 3 to tube 1. A
    // test lowers the target to lose stars without changing the board.
    static LevelInfo OneMove(std::int32_t id, std::int32_t target = 10) {
        return MakeLevel(id, 4, {{0, 0, 0}, {1, 1, 1, 1}, {0}}, target, {{0, 3, 1}});
    }
    void MakeLevels(std::int32_t count) {
        std::vector<LevelInfo> levels;
        for (std::int32_t id = 1; id <= count; ++id) levels.push_back(OneMove(id));
        SetLevels(std::move(levels));
    }
    /// A loaded interstitial that counts its shows.
    std::shared_ptr<services::ads::FakeInterstitialAd> LoadedInterstitial() {
        auto ad = std::make_shared<services::ads::FakeInterstitialAd>(
            "unit", services::ads::FakeLoadOutcome::Fill);
        // Marked loaded by hand, so the ad is ready at once. The test shares ownership with the
        // manager and can read showCount after the pop-up has used the ad.
        ad->isLoaded = true;
        AdmobManager::Instance()->interstitial = ad;
        return ad;
    }
    /// Plays the stored solution of the started level and runs until its pop-up has started.
    LevelCompletedPopUp* Win(int extraMoves = 0) {
        GameController& game = controller();
        AdvanceSeconds(0.5);
        // Each round adds two moves, there and back, so a win takes 2 * extraMoves + 1 moves: 2
        // extra rounds give 5. The board ends each round as it began, which keeps the stored
        // solution valid.
        for (int i = 0; i < extraMoves; ++i) {
            // Tube 4 to tube 3 and back: moves that change nothing.
            for (auto [from, to] : {std::pair{3, 4}, std::pair{4, 3}}) {
                // The tube must be selected first: selectedBall is read from it on the next line
                // to say which ball moves.
                game.SelectTube(&tube(from));
                game.MoveBallToTube(tube(from).selectedBall, &tube(to));
                AdvanceSeconds(0.3);
            }
        }
        for (const MoveInfo& move : game.levelInfo->SolveInfo) {
            game.SelectTube(&tube(move.sourceTube));
            game.MoveBallToTube(tube(move.sourceTube).selectedBall, &tube(move.targetTube));
            AdvanceSeconds(0.3);
        }
        LevelCompletedPopUp* popUp = nullptr;
        // Finding a pop-up is not enough, as the object may exist before it has started or be left
        // from an earlier win. The wait also needs one more start event than the earlier wins used
        // up. If the limit passes first, the result can be null, so callers assert on it before
        // reading the pop-up.
        AdvanceUntil(
            [&] {
                popUp = engine::FindObjectOfType<LevelCompletedPopUp>();
                return popUp != nullptr && events->Count("LevelCompleted_Start") > starts;
            },
            5.0);
        starts = events->Count("LevelCompleted_Start");
        return popUp;
    }
    // Counts active star objects whatever their scale, so a star counts as lit from its
    // activation, even while its growth has yet to begin.
    static int LitStars(const LevelCompleteStarUI& row) {
        return static_cast<int>(std::count_if(row.starList.begin(), row.starList.end(),
                                              [](const auto& s) { return s->activeSelf(); }));
    }
    static void Press(LevelCompletedPopUp* popUp, const char* button) {
        popUp->gameObject()
            ->FindChild(std::string("Window/") + button)
            ->GetComponent<engine::Button>()
            ->Press();
    }
    /// Runs until the next attempt has built its board.
    void RunToNextAttempt() { AdvanceFrames(3); }

    std::shared_ptr<EventNames> events = std::make_shared<EventNames>();
    // Start events already accounted for by earlier calls of Win; a test that wins twice relies on
    // it to get the second pop-up.
    std::size_t starts = 0;
};

TEST_F(LevelCompletedPopUpTest, ShowsTheMovesAndStarsOfTheWin) {
    struct Case {
        int extraMoves;
        std::int32_t target;
        std::int32_t moves;
        int stars;
    };
    // With the target at 1, the 5 moves of two extra rounds earn one star and the 3 moves of one
    // round earn two. A single move against a target of 10 earns all three.
    for (const Case c : {Case{0, 10, 1, 3}, Case{2, 1, 5, 1}, Case{1, 1, 3, 2}}) {
        SetLevels({OneMove(1, c.target)});
        StartLevel(1);
        LevelCompletedPopUp* popUp = Win(c.extraMoves);
        ASSERT_NE(popUp, nullptr);
        EXPECT_EQ(popUp->moveCount, c.moves);
        EXPECT_EQ(popUp->moveCountText->text(), std::to_string(c.moves));
        EXPECT_EQ(popUp->starCount, c.stars);
        EXPECT_EQ(LitStars(*popUp->starUI), c.stars);
        EXPECT_EQ(popUp->level, 1);
        popUp->ClosePopUp();
        Tick();
    }
}

TEST_F(LevelCompletedPopUpTest, TheStarRowShowsAtMostItsStarsOneAfterAnother) {
    MakeLevels(1);
    StartLevel(1);
    LevelCompletedPopUp* popUp = Win();
    ASSERT_NE(popUp, nullptr);
    LevelCompleteStarUI& row = *popUp->starUI;
    struct Case {
        std::int32_t asked;
        std::int32_t shown;
    };
    // A request of 5 is cut to the row's 3 stars, while -1 is stored unchanged and lights none,
    // hence the max with 0 below. The case of 2 must stay last, because the timing checks after
    // the loop measure the growth it starts.
    for (const Case c : {Case{5, 3}, Case{0, 0}, Case{-1, -1}, Case{2, 2}}) {
        for (const auto& star : row.starList) {
            // The win and the previous case have started tweens on these stars. Left running, they
            // would go on changing the scales that are measured below.
            engine::Tweens::Kill(star.get());
            star->SetActive(false);
        }
        row.SetStarCount(c.asked);
        EXPECT_EQ(row.starCount, c.shown) << c.asked;
        EXPECT_EQ(LitStars(row), std::max(c.shown, 0)) << c.asked;
    }
    // The two stars grow from 0: the first over 0.25 s, the second in the 0.25 s after it.
    const double start = engine::Time::timeAsDouble();  // made between frames: the next one counts
    // The small tolerance keeps rounding in the summed frame times from costing one frame more, by
    // which the second star would already have grown.
    AdvanceUntil([&] { return engine::Time::timeAsDouble() - start >= 0.25 - 1e-6; });
    EXPECT_NEAR(row.starList[0]->localScale().x, 1.0f, 1e-3);
    EXPECT_NEAR(row.starList[1]->localScale().x, 0.0f, 1e-3);
    AdvanceUntil([&] { return engine::Time::timeAsDouble() - start >= 0.5 - 1e-6; });
    EXPECT_NEAR(row.starList[1]->localScale().x, 1.0f, 1e-3);
}

TEST_F(LevelCompletedPopUpTest, InterstitialOnLevelFourNotOnNineteenNeverOnPlayAgain) {
    MakeLevels(20);
    struct Case {
        std::int32_t level;
        int shows;
    };
    for (const Case c : {Case{4, 1}, Case{19, 0}, Case{20, 1}}) {
        // Each level asks on a fresh pacing: here the rule of which wins ask is checked.
        AdmobManager::Instance()->pacing = InterstitialPacing{};
        StartLevel(c.level);
        const auto ad = LoadedInterstitial();
        LevelCompletedPopUp* popUp = Win();
        ASSERT_NE(popUp, nullptr);
        EXPECT_EQ(ad->showCount, 0) << "level " << c.level << ": not before the stars";
        // The ad is due once the stars have been shown, so the wait follows the number earned,
        // with 0.05 s to spare.
        AdvanceSeconds(LevelCompleteStarUI::SecondsToShow(popUp->starCount) + 0.05);
        EXPECT_EQ(ad->showCount, c.shows) << "level " << c.level;
        // Loaded again so that a missing show after Play Again comes from the rule and not from an
        // ad that was already used.
        ad->isLoaded = true;
        Press(popUp, "PlayAgainButton");
        RunToNextAttempt();
        EXPECT_EQ(ad->showCount, c.shows) << "play again after level " << c.level;
        EXPECT_EQ(GameManager::Instance()->selectedLevel->Id, c.level);
    }
}

TEST_F(LevelCompletedPopUpTest, NextAfterTheLastLevelShowsTheMessageAndStays) {
    MakeLevels(2);
    StartLevel(1);
    Press(Win(), "NextButton");
    RunToNextAttempt();
    ASSERT_EQ(GameManager::Instance()->selectedLevel->Id, 2);
    LevelCompletedPopUp* popUp = Win();
    ASSERT_NE(popUp, nullptr);
    Press(popUp, "NextButton");
    Tick();
    EXPECT_FALSE(popUp->gameObject()->destroyPending());
    const std::vector<engine::SceneObject*> texts = TweenHelper::Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->GetComponent<engine::Text>()->text(),
              "Max Level Reached. \n Wait for the updates!");
    const engine::RectTransform rect(texts[0]);
    EXPECT_EQ(rect.anchorMin().y, 0.8f);
    EXPECT_EQ(rect.anchorMax().x, 0.5f);
    EXPECT_EQ(GameManager::Instance()->selectedLevel->Id, 2);
}

TEST_F(LevelCompletedPopUpTest, NextGoesToTheFirstLevelNotWonAfterReplayingAnEarlierOne) {
    MakeLevels(9);
    // Progress stands at level 9 while level 3 is played, so Next has to lead to 9 and not to 4.
    LevelManager::Instance()->SetLevel(9);
    StartLevel(3);
    LevelCompletedPopUp* popUp = Win();
    ASSERT_NE(popUp, nullptr);
    Press(popUp, "PlayAgainButton");
    RunToNextAttempt();
    EXPECT_EQ(GameManager::Instance()->selectedLevel->Id, 3);
    Press(Win(), "NextButton");
    RunToNextAttempt();
    EXPECT_EQ(GameManager::Instance()->selectedLevel->Id, 9);
    EXPECT_EQ(events->Count("LevelCompleted_Restart"), 1u);
    EXPECT_EQ(events->Count("LevelCompleted_Next"), 1u);
}

TEST_F(LevelCompletedPopUpTest, AtTheFifthPlayNextOpensTheRatingPromptFirst) {
    MakeLevels(9);
    // Four reported wins plus the one played on level 5 make the fifth play.
    for (std::int32_t id = 1; id <= 4; ++id)
        LevelManager::Instance()->ReportGameResult(id, true, 3);
    StartLevel(5);
    LevelCompletedPopUp* popUp = Win();
    ASSERT_NE(popUp, nullptr);
    Press(popUp, "NextButton");
    Tick();
    RateUsPopUp* prompt = engine::FindObjectOfType<RateUsPopUp>();
    ASSERT_NE(prompt, nullptr);
    // The first press leaves the pop-up open and the level unchanged behind the prompt. Once the
    // prompt is closed, a second press of the same button moves on to level 6.
    EXPECT_FALSE(popUp->gameObject()->destroyPending());
    EXPECT_EQ(GameManager::Instance()->selectedLevel->Id, 5);
    prompt->CloseButtonClicked();
    Press(popUp, "NextButton");
    RunToNextAttempt();
    EXPECT_EQ(GameManager::Instance()->selectedLevel->Id, 6);
}

TEST_F(LevelCompletedPopUpTest, EveryWinAddsOneBonusPointAndTheMeterFillsToIt) {
    MakeLevels(3);
    StartLevel(1);
    LevelCompletedPopUp* popUp = Win();
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(BonusManager::Instance()->bonusData->bonusPoint, 1);
    engine::Image* gift = popUp->bonusUI->giftIcon.get();
    // The point is already counted in the bonus data here, but the meter still shows the state
    // before it and fills later.
    EXPECT_EQ(gift->fillAmount(), 0.0f);
    AdvanceSeconds(0.75 + 1.0 + 0.1);
    // One point of eight is 0.125, or 12.5 percent, which the label shows without its fraction as
    // %12.
    EXPECT_FLOAT_EQ(gift->fillAmount(), 0.125f);
    EXPECT_EQ(popUp->bonusUI->percentageText->text(), "%12");
    EXPECT_EQ(popUp->bonusUI->countText->text(), "1/8");
}

TEST_F(LevelCompletedPopUpTest, NoDragReachesATubeWhileTheSettingsPopUpIsOpen) {
    // Tube 3 starts empty, so a drag that got through would show there. The last entry of a tube
    // is its top ball: once the drag is allowed, the 1 of {0, 1} is what arrives.
    StartLevel(MakeLevel(1, 4, {{0, 1}, {1, 0}}));
    AdvanceSeconds(1.0);
    engine::Find("SettingsButton")->GetComponent<engine::Button>()->Press();
    Tick();  // the dim covers the screen from the pop-up's first frame
    Drag(1, 3);
    AdvanceSeconds(0.5);
    EXPECT_EQ(Contents(1), (std::vector<std::int32_t>{0, 1}));
    EXPECT_TRUE(tube(3).IsEmpty());
    EXPECT_EQ(controller().gameState, GameState::Idle);
    // Closed, the board takes the drag again.
    engine::Find("ContinueButton")->GetComponent<engine::Button>()->Press();
    Tick();
    Drag(1, 3);
    AdvanceSeconds(0.5);
    EXPECT_EQ(Contents(3), (std::vector<std::int32_t>{1}));
}

TEST_F(LevelCompletedPopUpTest, TheKeysOfTheControlsDoNothingBehindAnOpenPopUp) {
    MakeLevels(2);
    StartLevel(1);
    LevelCompletedPopUp* popUp = Win();
    ASSERT_NE(popUp, nullptr);
    // Taken after the win, so a key that undid or added a move would change the size. The play
    // count staying at 1 shows that no further play was recorded either.
    const std::size_t undoHistory = controller().lastMoveList.size();
    for (const char* key : {"U", "R", "H"}) {
        engine::Keyboard::Of(engine()).PostKey(key);
        AdvanceFrames(2);
    }
    EXPECT_EQ(controller().lastMoveList.size(), undoHistory);
    EXPECT_EQ(controller().gameState, GameState::Completed);
    EXPECT_EQ(LevelManager::Instance()->GetLevelScoreData(1).playCount, 1);
    EXPECT_FALSE(popUp->gameObject()->destroyPending());
}

}  // namespace
}  // namespace tumblix::test
