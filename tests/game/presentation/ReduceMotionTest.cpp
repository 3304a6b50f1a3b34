#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/pool/Pools.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/analytics/LogManager.h"
#include "game/analytics/LoggerBase.h"
#include "game/presentation/ArrowUI.h"
#include "game/presentation/MotionSettings.h"
#include "game/presentation/PopUpManager.h"
#include "game/presentation/TweenComponents.h"
#include "game/presentation/TweenHelper.h"
#include "game/progress/GameManager.h"
#include "game/progress/LevelManager.h"
#include "game/puzzle/BallController.h"
#include "game/puzzle/GameController.h"
#include "game/puzzle/LevelCompletedPopUp.h"
#include "game/puzzle/ResumeRecord.h"
#include "game/puzzle/TubeController.h"
#include "game/puzzle/TubeSlotController.h"
#include "game/rewards/BonusManager.h"
#include "game/rewards/BonusPopUp.h"
#include "game/util/Constants.h"
#include "game/util/PrefabConstants.h"
#include "tests/harness/BoardFixture.h"

namespace tumblix::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

/// What one animation did, read frame by frame in virtual time.
struct Motion {
    /// Seconds from the start until the watched value rested for good (or, for an object
    /// that goes away, until it went); negative: not checked.
    double seconds = -1.0;
    /// Largest distance of the value from where it started (position units, scale or
    /// degrees); negative: not checked.
    float size = -1.0f;
    /// Separate rises of the value above half its largest distance; negative: not checked.
    int hops = -1;
};

/// Samples `value` every frame for `seconds` (or until `gone` holds) and reports how long it
/// moved (or lived, with `gone`), how far it went from its first sample and how often it rose
/// past half that far.
Motion Watch(const std::function<float()>& value, double seconds,
             const std::function<void(double)>& advance,
             const std::function<bool()>& gone = nullptr) {
    const double start = engine::Time::timeAsDouble();
    const float rest = value();
    std::vector<std::pair<double, float>> samples{{0.0, 0.0f}};
    while (engine::Time::timeAsDouble() - start < seconds - 1e-9) {
        advance(kFrame);
        const double t = engine::Time::timeAsDouble() - start;
        if (gone && gone()) {
            samples.emplace_back(t, samples.back().second);
            break;
        }
        samples.emplace_back(t, std::abs(value() - rest));
    }
    Motion m;
    m.size = 0.0f;
    for (const auto& s : samples) m.size = std::max(m.size, s.second);
    // At rest for good: the first sample after which the value never moves again.
    m.seconds = samples.back().first;
    for (std::size_t i = samples.size() - 1; i > 0 && !gone; --i) {
        if (std::abs(samples[i].second - samples[i - 1].second) > 1e-4f) break;
        m.seconds = samples[i - 1].first;
    }
    m.hops = 0;
    bool high = false;
    for (const auto& s : samples) {
        const bool now = s.second > m.size * 0.5f;
        if (now && !high) ++m.hops;
        high = now;
    }
    return m;
}

/// Keeps the custom analytics events with the virtual time they were sent at.
class TimedEvents : public LoggerBase {
  public:
    TimedEvents() : LoggerBase("TimedEvents") {}
    void LogCustom(std::string_view eventName, const LogParameters*) override {
        names.push_back(
            std::string(eventName) + " @" +
            std::to_string(std::lround((engine::Time::timeAsDouble() - origin) * 60.0)));
    }
    std::vector<std::string> names;
    double origin = 0.0;
};

class ReduceMotionTest : public BoardFixture {
  protected:
    void Advance(double seconds) { AdvanceSeconds(seconds); }

    Motion WatchValue(const std::function<float()>& value, double seconds,
                      const std::function<bool()>& gone = nullptr) {
        return Watch(
            value, seconds, [this](double s) { Advance(s); }, gone);
    }

    /// Tube 1 [0 1 0 1] full, tube 2 [1 0 0 0], tube 3 [0 0 0], tube 4 empty.
    void StartBoard() {
        StartLevel(MakeLevel(1, 4, {{0, 1, 0, 1}, {1, 0, 0, 0}, {0, 0, 0}}));
        AdvanceSeconds(1.0);  // entrance over
    }

    engine::SceneObject* TopBall(std::int32_t tubeId) {
        TubeSlotController* slot = tube(tubeId).GetTopFilledSlot();
        return slot ? slot->ball->gameObject() : nullptr;
    }

    /// A UI object under the canvas for a component to move.
    engine::SceneObject* UiObject(const char* name) {
        engine::SceneObject* object = engine().CreateObject(name);
        object->SetParent(engine::Canvas::Default()->gameObject(), false);
        return object;
    }

  public:
    // The animations, each started and watched from its first frame.

    Motion BallFall() {
        StartBoard();
        engine::SceneObject* ball = TopBall(1);
        Drag(1, 4);
        return WatchValue([ball] { return ball->localPosition().Length(); }, 1.0);
    }

    Motion TapLift() {
        StartBoard();
        engine::SceneObject* ball = TopBall(1);
        Tap(1);
        return WatchValue([ball] { return ball->position().y; }, 1.0);
    }

    Motion CompletedTubeHops() {
        StartBoard();
        engine::SceneObject* object = tube(3).gameObject();
        Drag(2, 4);  // a 0 goes to tube 4, tube 2 shows [1 0 0]
        AdvanceSeconds(1.0);
        Drag(2, 3);  // the fourth 0 completes tube 3
        return WatchValue([object] { return object->localPosition().y; }, 2.0);
    }

    Motion WinBounceOfAnEmptyTube() {
        // One move wins; tube 4 stays empty and bounces with the win only.
        StartLevel(MakeLevel(1, 4, {{0, 0, 0}, {1, 1, 1, 1}, {0}}));
        AdvanceSeconds(1.0);
        engine::SceneObject* object = tube(4).gameObject();
        Drag(3, 1);
        return WatchValue([object] { return object->localPosition().y; }, 2.0);
    }

    Motion RefusedTubeShakes() {
        StartBoard();
        engine::SceneObject* object = tube(1).gameObject();
        Drag(2, 1);  // tube 1 is full
        return WatchValue([object] { return object->localPosition().x; }, 1.0);
    }

    Motion FloatingMessage() {
        TweenUI* text = TweenHelper::CreateTween("ui.motion.test", std::string_view{}, false);
        const engine::Ref<engine::SceneObject> object(text->gameObject());
        return WatchValue([object] { return object ? object->position().y : 0.0f; }, 4.0,
                          [object] { return !object; });
    }

    Motion PooledCoinText() {
        EXPECT_TRUE(engine::Pools::Exists(Constants::POOL_TWEEN_COIN));
        TweenPoolableHelper::CreateCoinTween(5, {0.0f, 0.0f, 0.0f}, nullptr);
        const std::vector<engine::Ref<engine::SceneObject>>& listed =
            engine().GetOrAddService<FloatingTextLists>().pooledTexts;
        EXPECT_FALSE(listed.empty());
        if (listed.empty()) return {};
        const engine::Ref<engine::SceneObject> object = listed.back();
        return WatchValue([object] { return object->position().y; }, 2.0,
                          [object] { return !object->activeSelf(); });
    }

    Motion ScalePulse() {
        auto* pulse = UiObject("Pulse")->AddComponent<TweenScale>();
        pulse->prependDelay = 0.0f;
        pulse->appendDelay = 0.0f;
        engine::SceneObject* object = pulse->gameObject();
        Tick();  // the component starts
        return WatchValue([object] { return object->localScale().x; }, 2.0);
    }

    Motion PositionShake() {
        auto* shake = UiObject("Shake")->AddComponent<TweenShake>();
        shake->appendDelay = 0.0f;
        shake->isLoop = false;
        engine::SceneObject* object = shake->gameObject();
        Tick();
        return WatchValue([object] { return object->localPosition().Length(); }, 1.0);
    }

    Motion ButtonBreath() {
        engine::SceneObject* object = UiObject("Breath");
        object->AddComponent<engine::Button>();
        object->AddComponent<ButtonTweenerUI>();
        Tick();
        Motion m = WatchValue([object] { return object->localScale().x; }, 1.6);
        m.seconds = -1.0;  // it breathes on for 80 s
        return m;
    }

    Motion PointerNudge() {
        auto* arrow = UiObject("Arrow")->AddComponent<ArrowUI>();
        arrow->distance = 30;
        arrow->direction = Direction::Up;
        engine::SceneObject* object = arrow->gameObject();
        Tick();
        Motion m = WatchValue([object] { return object->localPosition().y; }, 1.0);
        m.seconds = -1.0;  // it nudges on without end
        return m;
    }

    BonusPopUp* OpenBonusPopUp() {
        engine::SceneObject* popUp =
            PopUpManager::Instance()->CreatePopUp(PrefabConstants::POPUP_BONUS, nullptr);
        Tick();
        auto* bonus = popUp->GetComponent<BonusPopUp>();
        EXPECT_NE(bonus, nullptr);
        AdvanceSeconds(BonusPopUp::kGiftGrowDuration + kFrame);  // the gift has grown in
        return bonus;
    }

    Motion BonusGiftShake() {
        BonusPopUp* bonus = OpenBonusPopUp();
        if (!bonus || !bonus->giftIcon) return {};
        engine::SceneObject* gift = bonus->giftIcon->gameObject();
        const engine::Vec3 rest = gift->localPosition();
        Motion m =
            WatchValue([gift, rest] { return (gift->localPosition() - rest).Length(); }, 2.0);
        m.seconds = -1.0;  // it shakes on without end
        return m;
    }

    Motion BonusFlareTurn() {
        BonusPopUp* bonus = OpenBonusPopUp();
        if (!bonus || !bonus->flare) return {};
        engine::SceneObject* flare = bonus->flare->gameObject();
        Motion m = WatchValue([flare] { return flare->localEulerAngles().z; }, 3.0);
        m.seconds = -1.0;
        m.hops = -1;
        return m;
    }
};

TEST_F(ReduceMotionTest, EachAnimationWithTheSwitchOffAndOn) {
    struct Row {
        const char* name;
        Motion (ReduceMotionTest::*play)();
        Motion off;
        Motion on;
        /// Allowed difference of `size`.
        float sizeTolerance;
    };
    // Off: the game's own values. On: the ball travels in 0.4 of the time, the same way; a
    // completed tube hops once at a quarter of the height; floating texts fade in place on
    // the same timing; pulses, shakes, breaths and nudges are a quarter of their size; the
    // flare stands still.
    const std::vector<Row> rows = {
        {"ball falls into its slot",
         &ReduceMotionTest::BallFall,
         {0.25, -1, -1},
         {0.10, -1, -1},
         0.0f},
        {"completed tube hops",
         &ReduceMotionTest::CompletedTubeHops,
         {0.25 + 0.6, 10.0f, 3},
         {0.25 + 0.2, 2.5f, 1},
         0.05f},
        // Tube 4 is the last of four: its bounce waits 0.25 + 3 x 0.1 s after the win.
        {"empty tube bounces with the win",
         &ReduceMotionTest::WinBounceOfAnEmptyTube,
         {0.25 + 0.3 + 0.6, 10.0f, 3},
         {0.25 + 0.3 + 0.2, 2.5f, 1},
         0.05f},
        {"refused full tube shakes",
         &ReduceMotionTest::RefusedTubeShakes,
         {0.30, 14.0f, -1},
         {0.12, 3.5f, -1},
         14.0f * 0.3f},
        {"floating message rises and fades",
         &ReduceMotionTest::FloatingMessage,
         {2.5, 140.0f, -1},
         {2.5, 0.0f, -1},
         2.0f},
        {"pooled coin text rises and fades",
         &ReduceMotionTest::PooledCoinText,
         {1.0, 120.0f, -1},
         {1.0, 0.0f, -1},
         2.0f},
        // The punch dies away before its end, so only its size and count are read.
        {"scale pulse", &ReduceMotionTest::ScalePulse, {-1, 0.2f, 1}, {-1, 0.05f, 1}, 0.01f},
        {"position shake",
         &ReduceMotionTest::PositionShake,
         {0.5, 10.0f, -1},
         {0.5, 2.5f, -1},
         10.0f * 0.3f},
        {"button breath",
         &ReduceMotionTest::ButtonBreath,
         {-1, 0.05f, 2},
         {-1, 0.0125f, 2},
         0.002f},
        {"tutorial pointer nudge",
         &ReduceMotionTest::PointerNudge,
         {-1, 30.0f, -1},
         {-1, 7.5f, -1},
         1.0f},
        {"bonus gift shake",
         &ReduceMotionTest::BonusGiftShake,
         {-1, 10.0f, -1},
         {-1, 2.5f, -1},
         10.0f * 0.3f},
    };
    for (const Row& row : rows) {
        for (const bool reduced : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (reduced ? ", reduced" : ", full motion"));
            MotionSettings::SetReduced(reduced);
            // Every case begins on a fresh game scene (its canvas holds the UI cases) and a
            // fresh attempt: the board the case before stored after its moves is dropped.
            ResumeRecord::Clear();
            StartLevel(MakeLevel(1, 4, {{0, 1, 0, 1}, {1, 0, 0, 0}, {0, 0, 0}}));
            const Motion got = (this->*row.play)();
            const Motion& want = reduced ? row.on : row.off;
            if (want.seconds >= 0.0) {
                EXPECT_NEAR(got.seconds, want.seconds, 2 * kFrame + 1e-6);
            }
            if (want.size >= 0.0f) {
                EXPECT_NEAR(got.size, want.size, row.sizeTolerance);
            }
            if (want.hops >= 0) {
                EXPECT_EQ(got.hops, want.hops);
            }
            // What the case left floating or open ends before the next one.
            TweenHelper::DestroyAllTweens();
            TweenPoolableHelper::DestroyAllTweens();
            PopUpManager::Instance()->CloseAllPopUps();
        }
    }
}

TEST_F(ReduceMotionTest, TheTapLiftIsShorterButRisesAsHigh) {
    MotionSettings::SetReduced(false);
    const Motion off = TapLift();
    StartLevel(MakeLevel(1, 4, {{0, 1, 0, 1}, {1, 0, 0, 0}, {0, 0, 0}}));
    MotionSettings::SetReduced(true);
    const Motion on = TapLift();
    EXPECT_NEAR(off.seconds, GameController::kTapLiftDuration, 2 * kFrame);
    EXPECT_NEAR(on.seconds, GameController::kTapLiftDuration * MotionSettings::kCalmTravelShare,
                2 * kFrame);
    EXPECT_GT(off.size, 0.0f);
    EXPECT_NEAR(on.size, off.size, 0.01f);
}

TEST_F(ReduceMotionTest, TheFlareTurnsOnlyWithFullMotion) {
    MotionSettings::SetReduced(false);
    EXPECT_GT(BonusFlareTurn().size, 10.0f);
    PopUpManager::Instance()->CloseAllPopUps();
    Tick();
    MotionSettings::SetReduced(true);
    EXPECT_EQ(BonusFlareTurn().size, 0.0f);
}

/// Everything a level played through gives the rules, the records and the analytics: what a
/// calmer look must leave exactly as it is.
struct Transcript {
    std::vector<std::string> steps;
    std::vector<std::string> events;
    std::string records;

    bool operator==(const Transcript&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Transcript& t) {
    for (const std::string& s : t.steps) out << s << "\n";
    for (const std::string& e : t.events) out << e << "\n";
    return out << t.records;
}

class ReduceMotionPlayTest : public ReduceMotionTest {
  protected:
    std::string BoardState(const char* step) {
        GameController& game = controller();
        std::ostringstream s;
        s << step << ": moves " << game.moveCount << ", state " << static_cast<int>(game.gameState)
          << ", board";
        for (std::int32_t id = 1; id <= 4; ++id) {
            s << " [";
            for (std::int32_t ball : Contents(id)) s << ball;
            s << "]";
        }
        s << ", history";
        for (const MoveInfo& m : game.lastMoveList)
            s << " " << m.ballId << ":" << m.sourceTube << ">" << m.targetTube;
        s << " @" << std::lround((engine::Time::timeAsDouble() - origin_) * 60.0);
        return s.str();
    }

    std::string Records() {
        LevelManager* levels = LevelManager::Instance();
        const PlayerLevelScore& score = levels->GetLevelScoreData(1);
        return "current " + std::to_string(levels->GetCurrentLevel()) + ", plays " +
               std::to_string(score.playCount) + ", stars " + std::to_string(score.starCount) +
               ", bonus " + std::to_string(BonusManager::Instance()->bonusData->bonusPoint);
    }

    /// Plays one scripted attempt: a refused drop, quick drags (one while the ball before
    /// still flies), an undo, a tap move, the win and the pop-up.
    Transcript Play(bool reduced) {
        MotionSettings::SetReduced(reduced);
        auto events = std::make_shared<TimedEvents>();
        LogManager::AddLogger(events);
        // Tube 1 [0 0 0 1] full, tube 2 [1 1 1 0] full, tubes 3 and 4 empty.
        const LevelInfo level = MakeLevel(1, 4, {{0, 0, 0, 1}, {1, 1, 1, 0}}, 5);
        SetLevels({level});
        LevelManager::Instance()->SetLevel(1);
        LevelManager::Instance()->GetLevelScoreData(1) = PlayerLevelScore{};
        BonusManager::Instance()->bonusData->bonusPoint = 0;
        Transcript t;
        t.records = Records() + " -> ";
        origin_ = engine::Time::timeAsDouble();
        events->origin = origin_;
        StartLevel(level.Id);
        AdvanceSeconds(1.0);
        t.steps.push_back(BoardState("start"));

        Drag(1, 2);  // full: refused
        t.steps.push_back(BoardState("refused"));
        Drag(1, 3);
        Drag(2, 4);  // at once, while the ball before still flies in
        t.steps.push_back(BoardState("two quick drags"));
        AdvanceSeconds(0.1);
        controller().UndoLastMove();
        t.steps.push_back(BoardState("undo"));
        AdvanceSeconds(0.5);
        Drag(2, 4);
        Drag(2, 3);
        AdvanceSeconds(0.05);
        Tap(2);  // lifts, then the second tap drops it on tube 3
        Tap(3);
        t.steps.push_back(BoardState("tap move"));
        Drag(2, 3);
        t.steps.push_back(BoardState("tube 3 full"));
        AdvanceSeconds(0.3);
        Drag(4, 1);  // the winning move
        t.steps.push_back(BoardState("win"));

        LevelCompletedPopUp* popUp = nullptr;
        const double won = engine::Time::timeAsDouble();
        EXPECT_TRUE(AdvanceUntil(
            [&] { return (popUp = engine::FindObjectOfType<LevelCompletedPopUp>()) != nullptr; },
            3.0));
        t.steps.push_back("pop-up after " +
                          std::to_string(std::lround((engine::Time::timeAsDouble() - won) * 60)) +
                          " frames, stars " + std::to_string(popUp ? popUp->starCount : -1) +
                          ", moves " + std::to_string(popUp ? popUp->moveCount : -1));
        AdvanceSeconds(2.0);
        t.steps.push_back(BoardState("settled"));
        t.records += Records();
        t.events = events->names;
        LogManager::RemoveAllLoggers();
        PopUpManager::Instance()->CloseAllPopUps();
        Tick();
        return t;
    }

    double origin_ = 0.0;
};

TEST_F(ReduceMotionPlayTest, ALevelPlayedWithTheSwitchOnGivesTheSameMovesRecordsAndEvents) {
    const Transcript off = Play(false);
    const Transcript on = Play(true);
    EXPECT_EQ(off, on);
    // The attempt itself: six moves kept (seven made, one undone), three stars against a
    // target of 5 missed by one: two stars; the win reported once.
    ASSERT_FALSE(off.steps.empty());
    EXPECT_NE(off.steps.back().find("moves 6, state 3, board [0000] [] [1111] []"),
              std::string::npos)
        << off.steps.back();
    EXPECT_EQ(off.records,
              "current 1, plays 0, stars 0, bonus 0 -> current 2, plays 1, "
              "stars 2, bonus 1");
}

TEST_F(ReduceMotionPlayTest, TheHintReplayKeepsItsBeatWithTheSwitchOn) {
    // The stored solution plays a move a second after a one-second delay, both ways.
    const LevelInfo level = MakeLevel(
        1, 4, {{0, 1, 0, 1}, {1, 0, 1, 0}}, 8,
        {{1, 1, 3}, {0, 2, 4}, {1, 2, 3}, {0, 1, 4}, {0, 2, 4}, {1, 1, 3}, {1, 2, 3}, {0, 1, 4}});
    std::vector<std::vector<std::string>> runs;
    for (const bool reduced : {false, true}) {
        MotionSettings::SetReduced(reduced);
        SetLevels({level});
        LevelManager::Instance()->SetLevel(1);
        GameManager::Instance()->showLevelSolve = true;
        origin_ = engine::Time::timeAsDouble();
        StartLevel(level.Id);
        std::vector<std::string> states;
        std::string last;
        AdvanceUntil(
            [&] {
                std::string now = BoardState("replay");
                const std::string board = now.substr(0, now.find(" @"));
                if (board != last) states.push_back(now);
                last = board;
                return controller().gameState == GameState::Completed;
            },
            20.0);
        runs.push_back(states);
        PopUpManager::Instance()->CloseAllPopUps();
    }
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], runs[1]);
    ASSERT_FALSE(runs[0].empty());
    EXPECT_NE(runs[0].back().find("moves 8, state 3"), std::string::npos) << runs[0].back();
}

}  // namespace
}  // namespace tumblix::test
