// The controls around the board: undo with its allowance, the move counter, the level label,
// restart and the hint paid by a rewarded video, their keys and their places on the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "content/BoardLayout.h"
#include "content/InLevelControls.h"
#include "content/PlayLoopTemplates.h"
#include "engine/core/Engine.h"
#include "engine/input/Keyboard.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/PrefsValue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawItem.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPlacement.h"
#include "engine/ui/Viewport.h"
#include "game/ads/AdmobManager.h"
#include "game/ads/IAdmobHelper.h"
#include "game/analytics/LogManager.h"
#include "game/analytics/LoggerBase.h"
#include "game/localization/LocalizationManager.h"
#include "game/progress/GameManager.h"
#include "game/progress/LevelManager.h"
#include "game/puzzle/GameController.h"
#include "game/puzzle/GoalUI.h"
#include "game/puzzle/HintUI.h"
#include "game/puzzle/LevelCompletedPopUp.h"
#include "game/puzzle/NextMoveUI.h"
#include "game/puzzle/ScoreboardUI.h"
#include "game/puzzle/SettingsPopUp.h"
#include "game/puzzle/TubeController.h"
#include "game/puzzle/UndoUI.h"
#include "game/rewards/InventoryItem.h"
#include "game/rewards/InventoryItemType.h"
#include "game/rewards/InventoryManager.h"
#include "game/util/Constants.h"
#include "services/ads/AdService.h"
#include "services/ads/FakeAdService.h"
#include "services/ads/HouseAdCards.h"
#include "tests/harness/AdmobTestHelper.h"
#include "tests/harness/BoardFixture.h"

namespace tumblix::test {
namespace {

class EventNames final : public LoggerBase {
  public:
    EventNames() : LoggerBase("Recorder") {}
    void LogCustom(std::string_view name, const LogParameters*) override {
        names.emplace_back(name);
    }
    int Count(const std::string& name) const {
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    std::vector<std::string> names;
};

class InLevelControlsTest : public BoardFixture {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        LogManager::AddLogger(events);
        services::ads::AdService::Install(engine(), ads);
        AdmobManager::Instance()->admobHelper = std::make_shared<AdmobTestHelper>();
        AdvanceSeconds(AdmobManager::kStartDelay + 0.1);
        ASSERT_TRUE(AdmobManager::Instance()->IsReady());
    }

    // Level `id` with two mixed tubes, two spare ones and its stored solution (8 moves).
    static LevelInfo Mixed(std::int32_t id) {
        return MakeLevel(id, 4, {{0, 1, 0, 1}, {1, 0, 1, 0}}, 8,
                         {{1, 1, 3},
                          {0, 2, 4},
                          {1, 2, 3},
                          {0, 1, 4},
                          {0, 2, 4},
                          {1, 1, 3},
                          {1, 2, 3},
                          {0, 1, 4}});
    }
    void StartMixed(std::int32_t id = 1) {
        StartLevel(Mixed(id));
        AdvanceSeconds(1.0);  // the entrance animation
    }

    template <class T>
    T* Control(const char* objectName) {
        engine::SceneObject* object = engine().Find(objectName);
        EXPECT_NE(object, nullptr) << objectName;
        return object ? object->GetComponent<T>() : nullptr;
    }
    std::string CoinText() {
        engine::SceneObject* panel = engine().Find("CoinCount");
        engine::SceneObject* count = panel ? panel->FindChild("Count") : nullptr;
        EXPECT_NE(count, nullptr);
        return count ? count->GetComponent<engine::Text>()->text() : "";
    }
    engine::Button* Button(const char* name) { return Control<engine::Button>(name); }
    UndoUI* Undo() { return Control<UndoUI>(InLevelControls::kUndoButton); }
    std::string Text(const char* path) {
        engine::SceneObject* object = engine().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? object->GetComponent<engine::Text>()->text() : "";
    }
    void Click(const char* name) {
        PointerDriver pointer(harness());
        pointer.Click(engine().Find(name));
    }
    // One move, and a quarter second for the counter to show it.
    void Move(std::int32_t from, std::int32_t to) {
        Drag(from, to);
        AdvanceSeconds(GameController::kPollInterval + 0.05);
    }

    std::shared_ptr<EventNames> events = std::make_shared<EventNames>();
    std::shared_ptr<services::ads::FakeAdService> ads =
        std::make_shared<services::ads::FakeAdService>();
};

TEST_F(InLevelControlsTest, FiveUndosUseUpTheAllowanceEvenWhenTheHistoryFillsAgain) {
    StartMixed();
    // One ball out of tube 1, then back and forth between the spare tubes: five moves.
    Move(1, 3);
    for (int i = 0; i < 4; ++i) Move(3 + i % 2, 4 - i % 2);
    for (int i = 0; i < 5; ++i) {
        Click(InLevelControls::kUndoButton);
        EXPECT_EQ(Text("UndoCount"), std::to_string(4 - i));
    }
    EXPECT_EQ(events->Count("InGame_UndoMove"), 5);
    Move(1, 3);
    Move(1, 4);
    const std::vector<std::int32_t> before = Contents(1);
    Click(InLevelControls::kUndoButton);
    EXPECT_EQ(Contents(1), before) << "a sixth undo does nothing";
    EXPECT_EQ(Undo()->undoCount, 0);
    EXPECT_EQ(events->Count("InGame_UndoMove"), 5);
}

TEST_F(InLevelControlsTest, AnUndoWithAnEmptyHistoryCostsNothing) {
    StartMixed();
    EXPECT_EQ(Text("UndoCount"), "5") << "the scene's text before the first undo";
    Move(1, 3);
    Click(InLevelControls::kUndoButton);
    EXPECT_EQ(Text("UndoCount"), "4");
    EXPECT_EQ(Contents(1), (std::vector<std::int32_t>{0, 1, 0, 1}));
    Click(InLevelControls::kUndoButton);
    EXPECT_EQ(Text("UndoCount"), "4");
    EXPECT_EQ(Undo()->undoCount, 4);
    EXPECT_EQ(events->Count("InGame_UndoMove"), 1);
}

TEST_F(InLevelControlsTest, TheMoveCounterShowsCountedMovesWithinAQuarterSecond) {
    StartMixed();
    const char* counter = "MoveCount";
    EXPECT_EQ(Text(counter), "0");
    Drag(1, 3);
    AdvanceSeconds(GameController::kPollInterval + 0.05);
    EXPECT_EQ(Text(counter), "1");
}

TEST_F(InLevelControlsTest, TheLevelLabelNamesTheSelectedLevel) {
    StartLevel(Mixed(12));
    EXPECT_EQ(Text("LevelLabel"), "LEVEL - 12");
}

struct RestartCase {
    std::int32_t level;
    bool logsResult;
};

class RestartControl : public InLevelControlsTest,
                       public ::testing::WithParamInterface<RestartCase> {};

TEST_P(RestartControl, CountsThePlayKeepsTheProgressAndReloadsWithAnInterstitial) {
    const RestartCase& c = GetParam();
    SetLevels({Mixed(1), Mixed(c.level)});
    StartLevel(c.level);
    ads->LastInterstitial()->FinishLoad();
    const std::int32_t current = LevelManager::Instance()->GetCurrentLevel();
    Click(InLevelControls::kRestartButton);
    Tick();
    EXPECT_EQ(LevelManager::Instance()->GetLevelScoreData(c.level).playCount, 1);
    EXPECT_EQ(LevelManager::Instance()->GetCurrentLevel(), current);
    EXPECT_EQ(events->Count("InGame_Restart"), 1);
    EXPECT_EQ(events->Count("LevelCompleted_" + std::to_string(c.level)), c.logsResult ? 1 : 0);
    EXPECT_EQ(events->Count("InterstitialAd_Show"), 1);
    EXPECT_TRUE(ads->LastInterstitial()->onScreen);
    EXPECT_EQ(events->Count("LevelStarted_" + std::to_string(c.level)), c.logsResult ? 2 : 0)
        << "a new attempt (started events follow the same rule)";
    EXPECT_EQ(controller().levelInfo->Id, c.level);
    EXPECT_EQ(Undo()->undoCount, UndoUI::kUndoAllowance) << "a fresh allowance";
}

INSTANTIATE_TEST_SUITE_P(Levels, RestartControl,
                         ::testing::Values(RestartCase{160, true}, RestartCase{161, false},
                                           RestartCase{7, true}));

TEST_F(InLevelControlsTest, TheHintPaysWithARewardedVideoThenReplaysTheSolutionToTheWin) {
    StartMixed();
    engine::Button* hint = Button(InLevelControls::kHintButton);
    EXPECT_FALSE(hint->interactable()) << "no video yet";
    ads->LastRewarded()->FinishLoad();
    AdvanceSeconds(HintUI::kAvailabilityInterval + 0.05);
    EXPECT_TRUE(hint->interactable());

    Click(InLevelControls::kHintButton);
    EXPECT_EQ(events->names, (std::vector<std::string>{"LevelStarted_1", "InGame_SolveLevel",
                                                       "RewardedVideoAd_Show"}));
    ads->LastRewarded()->EarnReward();
    AdvanceFrames(2);  // the load at the end of a frame, the new attempt's start in the next
    EXPECT_EQ(events->Count("LevelStarted_1"), 2) << "the level restarts";
    ads->LastRewarded()->Close();
    ASSERT_TRUE(AdvanceUntil([&] { return controller().gameState == GameState::Completed; }, 15.0));
    EXPECT_EQ(LevelManager::Instance()->GetCurrentLevel(), 2);
    EXPECT_EQ(events->Count("LevelCompleted_1"), 1);
}

TEST_F(InLevelControlsTest, AHintVideoClosedBeforeTheRewardChangesNothing) {
    StartMixed();
    ads->LastRewarded()->FinishLoad();
    AdvanceSeconds(HintUI::kAvailabilityInterval + 0.05);
    Move(1, 3);
    Click(InLevelControls::kHintButton);
    ads->LastRewarded()->Close();
    AdvanceSeconds(3.0);
    EXPECT_EQ(events->Count("LevelStarted_1"), 1) << "the same attempt goes on";
    EXPECT_EQ(controller().moveCount, 1);
    EXPECT_FALSE(GameManager::Instance()->showLevelSolve);
}

TEST_F(InLevelControlsTest, TheHintButtonTurnsUnclickableWithinHalfASecondOfTheVideoGoing) {
    StartMixed();
    ads->LastRewarded()->FinishLoad();
    AdvanceSeconds(HintUI::kAvailabilityInterval + 0.05);
    engine::Button* hint = Button(InLevelControls::kHintButton);
    ASSERT_TRUE(hint->interactable());
    ads->LastRewarded()->isLoaded = false;
    EXPECT_TRUE(AdvanceUntil([&] { return !hint->interactable(); }, HintUI::kAvailabilityInterval));
    Click(InLevelControls::kHintButton);
    EXPECT_EQ(events->Count("InGame_SolveLevel"), 0) << "an unclickable button does nothing";
}

// The counter's and the hint's periodic checks keep no still window awake, yet still run on
// time once a check would change what they show.
TEST_F(InLevelControlsTest, AStillBoardSleepsThroughChecksThatWouldChangeNothing) {
    LocalizationManager::Instance();  // as in the game: the texts wait for it, then rest
    StartMixed();
    ads->LastRewarded()->FinishLoad();
    AdvanceSeconds(HintUI::kAvailabilityInterval + 0.05);
    engine::Button* hint = Button(InLevelControls::kHintButton);
    ASSERT_TRUE(hint->interactable());
    EXPECT_GT(engine().SecondsUntilNextWake(), 1.0) << "nothing on the board would change";

    ads->LastRewarded()->isLoaded = false;
    EXPECT_LE(engine().SecondsUntilNextWake(), HintUI::kAvailabilityInterval);
    EXPECT_TRUE(AdvanceUntil([&] { return !hint->interactable(); }, HintUI::kAvailabilityInterval));
    EXPECT_GT(engine().SecondsUntilNextWake(), 1.0);

    engine::Text* counter = engine().Find("MoveCount")->GetComponent<engine::Text>();
    counter->SetText("7");
    EXPECT_LE(engine().SecondsUntilNextWake(), ScoreboardUI::kRefreshInterval);
    EXPECT_TRUE(
        AdvanceUntil([&] { return counter->text() == "0"; }, ScoreboardUI::kRefreshInterval));
    EXPECT_GT(engine().SecondsUntilNextWake(), 1.0);
}

TEST_F(InLevelControlsTest, KeysPressTheButtons) {
    StartMixed();
    Move(1, 3);
    engine::Keyboard::Post("u");
    Tick();
    EXPECT_EQ(Undo()->undoCount, 4);
    engine::Keyboard::Post("H");
    Tick();
    EXPECT_EQ(events->Count("InGame_SolveLevel"), 0) << "the hint button is not clickable yet";
    engine::Keyboard::Post("R");
    Tick();
    EXPECT_EQ(events->Count("InGame_Restart"), 1);
}

// Between the declared win and the level-completed pop-up (the tubes bounce first) every
// in-level control and key waits: the result is recorded once and the pop-up opens.
struct WinWindowCase {
    const char* name;
    void (*act)(InLevelControlsTest& test);
    friend void PrintTo(const WinWindowCase& c, std::ostream* os) { *os << c.name; }
};

class ControlsAfterTheWin : public InLevelControlsTest,
                            public ::testing::WithParamInterface<WinWindowCase> {
  public:
    using InLevelControlsTest::Click;
};

TEST_P(ControlsAfterTheWin, WaitForThePopUpAndRecordOneResult) {
    StartMixed();
    GameController& game = controller();
    for (const MoveInfo& move : game.levelInfo->SolveInfo) {
        Drag(move.sourceTube, move.targetTube);
        if (game.IsLevelWon()) break;
        AdvanceSeconds(GameController::kPollInterval + 0.05);
    }
    ASSERT_TRUE(game.IsLevelWon());
    ASSERT_EQ(engine::FindObjectOfType<LevelCompletedPopUp>(), nullptr) << "the tubes bounce first";
    GetParam().act(*this);
    Tick();
    ASSERT_TRUE(AdvanceUntil(
        [] { return engine::FindObjectOfType<LevelCompletedPopUp>() != nullptr; }, 5.0))
        << "the pop-up opens all the same";
    EXPECT_EQ(LevelManager::Instance()->GetLevelScoreData(1).playCount, 1);
    EXPECT_EQ(LevelManager::Instance()->GetCurrentLevel(), 2);
    EXPECT_EQ(events->Count("InGame_Restart"), 0);
    EXPECT_EQ(events->Count("LevelStarted_1"), 1) << "no new attempt";
    EXPECT_EQ(events->Count("InGame_UndoMove"), 0);
    EXPECT_EQ(engine::FindObjectOfType<SettingsPopUp>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, ControlsAfterTheWin,
    ::testing::Values(
        WinWindowCase{"RestartButton",
                      [](InLevelControlsTest& t) {
                          static_cast<ControlsAfterTheWin&>(t).Click(
                              InLevelControls::kRestartButton);
                      }},
        WinWindowCase{"RestartKey", [](InLevelControlsTest&) { engine::Keyboard::Post("R"); }},
        WinWindowCase{"UndoKey", [](InLevelControlsTest&) { engine::Keyboard::Post("U"); }},
        WinWindowCase{"UndoButton",
                      [](InLevelControlsTest& t) {
                          static_cast<ControlsAfterTheWin&>(t).Click(InLevelControls::kUndoButton);
                      }},
        // The settings offer a restart and the level map: they wait too.
        WinWindowCase{"SettingsButton",
                      [](InLevelControlsTest& t) {
                          static_cast<ControlsAfterTheWin&>(t).Click(
                              PlayLoopTemplates::kSettingsButton);
                      }}),
    [](const auto& info) { return std::string(info.param.name); });

// Every window size a player may use: phones from the smallest, tablets both ways, desktops.
struct WindowCase {
    int width, height;  // points (the headless window has one pixel per point)
    int tubes;
};

std::ostream& operator<<(std::ostream& out, const WindowCase& c) {
    return out << c.width << "x" << c.height << " with " << c.tubes << " tubes";
}

// The checks of a laid-out scene, for the window sizes of the tables below.
class LayoutChecks : public InLevelControlsTest {
  protected:
    // A world length in points of the window.
    static float Points(float units) { return units * engine::UiPlacement::PointsPerUnit(); }
    static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() &&
               b.yMin() < a.yMax();
    }
    // Every named control and label of the scene as a window of `c` needs them.
    void ExpectLaidOutFor(const WindowCase& c);
};

class ControlsLayout : public LayoutChecks, public ::testing::WithParamInterface<WindowCase> {
  protected:
    void SetUp() override {
        LayoutChecks::SetUp();
        engine::Screen::SetSize(GetParam().width, GetParam().height);
    }
};

TEST_P(ControlsLayout, LargeEnoughApartInsideTheWindowAndAroundTheBoard) {
    StartLevel(MakeLevel(1, GetParam().tubes, {{0, 1}}));
    AdvanceSeconds(1.0);  // the entrance animation
    ExpectLaidOutFor(GetParam());
}

// A window dragged to another size or a phone turned: the board and the controls follow, and
// a drag still lands on the tube it is released over.
TEST_F(LayoutChecks, TheLayoutFollowsTheWindowWhenItChangesSize) {
    for (const int tubes : {4, 13}) {
        engine::Screen::SetSize(540, 960);
        StartLevel(MakeLevel(1, tubes, {{0, 1}}));
        AdvanceSeconds(1.0);
        const WindowCase windows[] = {{1280, 720, tubes},
                                      {320, 480, tubes},
                                      {2048, 1536, tubes},
                                      {360, 640, tubes},
                                      {540, 960, tubes}};
        for (const WindowCase& w : windows) {
            SCOPED_TRACE(::testing::Message() << w);
            engine::Screen::SetSize(w.width, w.height);
            Tick();
            Tick();
            ExpectLaidOutFor(w);
            const std::size_t before = Contents(tubes).size();
            Drag(1, tubes);
            AdvanceSeconds(0.5);
            EXPECT_EQ(Contents(tubes).size(), before + 1) << "the drop missed tube " << tubes;
            Drag(tubes, 1);  // back, for the next window
            AdvanceSeconds(0.5);
        }
    }
}

// A phone turned to landscape and back, or a window that goes through several shapes: every
// label of the top bar and the buttons is back at the size it had in the first window (a size
// grown for a short landscape window is not kept).
TEST_F(LayoutChecks, LabelsGoBackToTheirSizesWhenTheWindowGoesBack) {
    struct Turn {
        const char* name;
        std::vector<std::pair<int, int>> windows;  // the first is also the last
    };
    const Turn turns[] = {
        {"phone turned and back", {{390, 844}, {844, 390}, {390, 844}}},
        {"desktop window shrunk, widened, restored",
         {{540, 960}, {320, 480}, {1280, 360}, {2048, 1536}, {540, 960}}},
    };
    for (const Turn& turn : turns) {
        SCOPED_TRACE(turn.name);
        engine::Screen::SetSize(turn.windows.front().first, turn.windows.front().second);
        StartLevel(MakeLevel(1, 4, {{0, 1}}));
        AdvanceSeconds(1.0);
        auto sizes = [&] {
            std::vector<std::pair<std::string, int>> all;
            for (engine::Text* text : engine::FindObjectsOfType<engine::Text>())
                all.emplace_back(text->gameObject()->name() + " \"" + text->text() + "\"",
                                 text->fontSize());
            std::sort(all.begin(), all.end());
            return all;
        };
        const auto first = sizes();
        bool grew = false;
        for (std::size_t i = 1; i < turn.windows.size(); ++i) {
            engine::Screen::SetSize(turn.windows[i].first, turn.windows[i].second);
            Tick();
            Tick();
            grew = grew || sizes() != first;
            ExpectLaidOutFor({turn.windows[i].first, turn.windows[i].second, 4});
        }
        EXPECT_TRUE(grew) << "some window grew a label (else this shows nothing)";
        EXPECT_EQ(sizes(), first);
    }
}

void LayoutChecks::ExpectLaidOutFor(const WindowCase& c) {
    const int tubes = c.tubes;

    engine::Rect board = engine::RectTransform(tube(1).gameObject()).WorldRect();
    std::vector<engine::Rect> tubeRects;
    for (std::int32_t id = 1; id <= tubes; ++id) {
        const engine::Rect r = engine::RectTransform(tube(id).gameObject()).WorldRect();
        tubeRects.push_back(r);
        board = engine::Rect::MinMax(
            {std::min(board.xMin(), r.xMin()), std::min(board.yMin(), r.yMin())},
            {std::max(board.xMax(), r.xMax()), std::max(board.yMax(), r.yMax())});
    }
    const engine::Rect screen = engine::Camera::MainViewport().WorldRect();
    EXPECT_NEAR(Points(screen.width), static_cast<float>(c.width), 0.5f);
    EXPECT_NEAR(Points(screen.height), static_cast<float>(c.height), 0.5f);
    const float bannerTop = screen.yMin() + services::ads::HouseAdCards::kSmartBannerHeight;

    // The tubes inside the window, above the banner strip with the gap.
    EXPECT_GE(board.xMin(), screen.xMin());
    EXPECT_LE(board.xMax(), screen.xMax());
    EXPECT_LE(board.yMax(), screen.yMax());
    EXPECT_GE(Points(board.yMin() - bannerTop), 8.0f) << "the board crowds the banner";

    // Every control a player taps: at least 44 x 44 points, inside the window, clear of the
    // banner, the board and each other.
    const char* controls[] = {InLevelControls::kRestartButton, InLevelControls::kUndoButton,
                              InLevelControls::kHintButton, InLevelControls::kNextMoveButton,
                              "SettingsButton"};
    std::vector<std::pair<const char*, engine::Rect>> placed;
    for (const char* name : controls) {
        engine::SceneObject* object = engine().Find(name);
        ASSERT_NE(object, nullptr) << name;
        ASSERT_NE(object->GetComponent<engine::Button>(), nullptr) << name;
        const engine::Rect r = engine::RectTransform(object).WorldRect();
        EXPECT_GE(Points(r.width), 44.0f) << name;
        EXPECT_GE(Points(r.height), 44.0f) << name;
        EXPECT_GE(r.xMin(), screen.xMin()) << name;
        EXPECT_LE(r.xMax(), screen.xMax()) << name;
        EXPECT_LE(r.yMax(), screen.yMax()) << name;
        EXPECT_GE(Points(r.yMin() - bannerTop), 8.0f) << name << " crowds the banner";
        for (std::size_t i = 0; i < tubeRects.size(); ++i)
            EXPECT_FALSE(Overlap(r, tubeRects[i])) << name << " overlaps tube " << i + 1;
        for (const auto& [other, rect] : placed)
            EXPECT_FALSE(Overlap(r, rect)) << name << " overlaps " << other;
        placed.emplace_back(name, r);
    }
    // The badges on the buttons' corners (the undo count, the next move's price): inside the
    // window and clear of every button but their own.
    for (const auto& [badge, owner] :
         {std::pair{"UndoCount", InLevelControls::kUndoButton},
          std::pair{"NextMovePrice", InLevelControls::kNextMoveButton}}) {
        engine::SceneObject* object = engine().Find(owner);
        ASSERT_NE(object, nullptr) << owner;
        engine::SceneObject* child = object->FindChild(badge);
        ASSERT_NE(child, nullptr) << badge;
        const engine::Rect r = engine::RectTransform(child).WorldRect();
        EXPECT_GE(r.xMin(), screen.xMin()) << badge;
        EXPECT_LE(r.xMax(), screen.xMax()) << badge;
        for (const auto& [other, rect] : placed) {
            if (std::string(other) == owner) continue;
            EXPECT_FALSE(Overlap(r, rect)) << badge << " overlaps " << other;
        }
    }
    // The labels above the board: inside the window, clear of the tubes and of the controls.
    for (const char* name : {"LevelLabel", "MoveCounter", "StarTarget", "CoinCount",
                             InLevelControls::kNextMoveMessage}) {
        engine::SceneObject* object = engine().Find(name);
        if (!object) continue;  // the coins show only with a coin item
        const engine::Rect r = engine::RectTransform(object).WorldRect();
        EXPECT_GE(r.yMin(), board.yMax()) << name << " overlaps the board";
        EXPECT_GE(r.xMin(), screen.xMin()) << name;
        EXPECT_LE(r.xMax(), screen.xMax()) << name;
        EXPECT_LE(r.yMax(), screen.yMax()) << name;
        for (const auto& [other, rect] : placed)
            EXPECT_FALSE(Overlap(r, rect)) << name << " overlaps " << other;
    }
    // Every label of the scene at least 11 points.
    int labels = 0;
    for (engine::Text* text : engine::FindObjectsOfType<engine::Text>()) {
        EXPECT_GE(Points(static_cast<float>(text->fontSize())), 11.0f)
            << text->gameObject()->name() << " \"" << text->text() << "\"";
        ++labels;
    }
    EXPECT_GT(labels, 5);

    const float ppu = engine::UiPlacement::PointsPerUnit();
    const float portraitColumn = engine::kReferenceWidth * ppu;  // a letterboxed canvas, points
    if (c.width > c.height) {
        // Landscape: the buttons in a column beside the board, the board wider than a portrait
        // column of the same height.
        for (const char* name : {InLevelControls::kRestartButton, InLevelControls::kUndoButton,
                                 InLevelControls::kHintButton}) {
            const engine::Rect r = engine::RectTransform(engine().Find(name)).WorldRect();
            EXPECT_GE(r.xMin(), board.xMax()) << name << " is not beside the board";
            EXPECT_LE(r.yMin(), board.yMax()) << name;
            EXPECT_GE(r.yMax(), board.yMin()) << name;
        }
        if (tubes >= 8) {
            EXPECT_GT(Points(board.width), portraitColumn);
        }
    } else {
        // Portrait: the buttons in a row below the board.
        for (const char* name : {InLevelControls::kRestartButton, InLevelControls::kUndoButton,
                                 InLevelControls::kHintButton}) {
            const engine::Rect r = engine::RectTransform(engine().Find(name)).WorldRect();
            EXPECT_LE(r.yMax(), board.yMin()) << name << " is not below the board";
        }
        // A wider window (a tablet) lets a long board use its width: wider than a phone allows.
        // A phone whose buttons take two rows of two (their captions' room) gives the board
        // that much less height, and a long board is as wide as the height lets it be.
        const float restartY = engine::RectTransform(engine().Find(InLevelControls::kRestartButton))
                                   .WorldRect()
                                   .center()
                                   .y;
        const float hintY = engine::RectTransform(engine().Find(InLevelControls::kHintButton))
                                .WorldRect()
                                .center()
                                .y;
        const bool oneRow = std::fabs(restartY - hintY) < 1.0f;
        if (screen.width > engine::kReferenceWidth + 100.0f && tubes == 14 && oneRow) {
            EXPECT_GT(board.width, BoardLayout::Area{}.width);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ControlsLayout,
                         ::testing::ValuesIn(std::vector<WindowCase>{
                             {320, 480, 4},    {320, 480, 7},   {320, 480, 8},    {320, 480, 14},
                             {360, 640, 7},    {360, 640, 14},  {540, 960, 4},    {540, 960, 14},
                             {768, 1024, 8},   {768, 1024, 14}, {1280, 720, 4},   {1280, 720, 8},
                             {1280, 720, 14},  {1920, 1080, 7}, {1920, 1080, 14}, {1536, 2048, 4},
                             {1536, 2048, 14}, {2048, 1536, 8}, {2048, 1536, 14}, {320, 700, 14},
                         }));

}  // namespace
}  // namespace tumblix::test

namespace tumblix::test {
namespace {

/// Texts now shown anywhere in the scene that read exactly `text`.
int Showing(const std::string& text) {
    int count = 0;
    for (engine::Text* label : engine::FindObjectsOfType<engine::Text>())
        if (label->text() == text) ++count;
    return count;
}

TEST_F(InLevelControlsTest, SwitchedOffUndoAndHintLookDisabledAndATapSaysWhyOnce) {
    constexpr const char* kNoUndos = "No undos left in this attempt";
    constexpr const char* kNoVideo = "No video ready yet, try again in a moment";
    LocalizationManager::Instance();  // English, from the shipped table
    StartMixed();
    // No video has loaded: the hint is off from the start.
    AdvanceSeconds(HintUI::kAvailabilityInterval + 0.05);
    EXPECT_FALSE(Button(InLevelControls::kHintButton)->interactable());
    Click(InLevelControls::kHintButton);
    Tick();
    EXPECT_EQ(Showing(kNoVideo), 1);
    Click(InLevelControls::kHintButton);  // the message still floats: no second one
    Tick();
    EXPECT_EQ(Showing(kNoVideo), 1);
    EXPECT_EQ(events->Count("InGame_SolveLevel"), 0);

    // Five undos leave the undo button off; before that, taps on it say nothing.
    Move(1, 3);
    for (int i = 0; i < 4; ++i) Move(3 + i % 2, 4 - i % 2);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(Button(InLevelControls::kUndoButton)->interactable());
        Click(InLevelControls::kUndoButton);
    }
    EXPECT_EQ(Showing(kNoUndos), 0);
    EXPECT_FALSE(Button(InLevelControls::kUndoButton)->interactable());
    Click(InLevelControls::kUndoButton);
    Tick();
    EXPECT_EQ(Showing(kNoUndos), 1);
    // The messages float away.
    AdvanceSeconds(6.0);
    EXPECT_EQ(Showing(kNoUndos) + Showing(kNoVideo), 0);

    // A video ready: the hint is on again and a tap shows the video, not the message.
    ads->LastRewarded()->FinishLoad();
    AdvanceSeconds(HintUI::kAvailabilityInterval + 0.05);
    ASSERT_TRUE(Button(InLevelControls::kHintButton)->interactable());
    Click(InLevelControls::kHintButton);
    Tick();
    EXPECT_EQ(Showing(kNoVideo), 0);
    EXPECT_EQ(events->Count("InGame_SolveLevel"), 1);
}

// A refusal's message floats up from below the top bar and stops short of it: in every frame
// of its rise it stays below the level label, the move counter and the goal beside it, and it
// is drawn after them, in the smallest window (where it starts lower) and in a tall one.
TEST_F(InLevelControlsTest, ARefusalMessageStaysBelowTheMoveCounterWhileItFloats) {
    constexpr const char* kNoVideo = "No video ready yet, try again in a moment";
    LocalizationManager::Instance();
    for (const auto& [width, height] : {std::pair{320, 480}, std::pair{540, 960}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        engine::Screen::SetSize(width, height);
        StartMixed();
        AdvanceSeconds(HintUI::kAvailabilityInterval + 0.05);
        ASSERT_FALSE(Button(InLevelControls::kHintButton)->interactable());
        Click(InLevelControls::kHintButton);
        Tick();
        int framesShown = 0;
        for (int frame = 0; frame < 200 && Showing(kNoVideo) > 0; ++frame, Tick()) {
            std::vector<engine::DrawItem> items;
            engine::DrawList::Collect(engine(), items);
            const auto message = std::find_if(items.begin(), items.end(), [&](const auto& item) {
                return item.kind == engine::DrawKind::Text && item.text == kNoVideo;
            });
            ASSERT_NE(message, items.end());
            ++framesShown;
            const float messageTop = message->center.y + message->size.y * 0.5f;
            for (auto item = items.begin(); item != items.end(); ++item) {
                for (const engine::SceneObject* o = item->object; o; o = o->parent()) {
                    const std::string& name = o->name();
                    if (name != "LevelLabel" && name != "MoveCounter" && name != "StarTarget")
                        continue;
                    const engine::Rect bar =
                        engine::RectTransform(const_cast<engine::SceneObject*>(o)).WorldRect();
                    EXPECT_LE(messageTop, bar.yMin()) << "frame " << frame << ": over " << name;
                    EXPECT_GT(message - items.begin(), item - items.begin()) << "under " << name;
                    break;
                }
            }
        }
        EXPECT_GT(framesShown, 60) << "the message should float for a while";
        EXPECT_EQ(Showing(kNoVideo), 0) << "the message never went";
    }
}

TEST_F(InLevelControlsTest, TheGoalAndTheCoinsAreInSightAndTheCounterChangesWithTheDrop) {
    LocalizationManager::Instance();
    InventoryManager::Instance()->AddInventoryItem(
        InventoryItem(InventoryItemType::Coin, Constants::COIN_MAX));
    InventoryManager::Instance()->IncreaseInventoryItem(InventoryItemType::Coin, 40);
    const int coins = InventoryManager::Instance()->GetInventoryItem(InventoryItemType::Coin);
    StartMixed();
    EXPECT_EQ(Text("StarTarget"), "\u2605\u2605\u2605 in 8 moves");
    EXPECT_EQ(CoinText(), std::to_string(coins));
    InventoryManager::Instance()->DecreaseInventoryItem(InventoryItemType::Coin, 15);
    Tick();
    EXPECT_EQ(CoinText(), std::to_string(coins - 15));

    // The frame of the drop shows the new count, and the frame of an undo takes it back.
    Drag(1, 3);
    EXPECT_EQ(controller().moveCount, 1);
    EXPECT_EQ(Text("MoveCount"), "1");
    Click(InLevelControls::kUndoButton);
    EXPECT_EQ(Text("MoveCount"), "0");

    // Another language, the same goal in its words.
    LocalizationManager::Instance()->ChangeLanguage(engine::SystemLanguage::German, false);
    Tick();
    EXPECT_EQ(Text("StarTarget"), "\u2605\u2605\u2605 in 8 Z\u00fcgen");
}

TEST_F(InLevelControlsTest, WithoutACoinItemTheCoinPanelStaysHidden) {
    StartMixed();  // the fixture registers no coin item
    engine::SceneObject* panel = engine::Canvas::Default()->gameObject()->FindChild("CoinCount");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());
}

// Coins that mean something: a win pays one coin a star in the save that stores the win, the
// next-move hint costs ten, and with fewer a rewarded video pays twenty.
class MemoryWithCommits : public engine::MemoryPrefs {
  public:
    // What each Save() committed, in order: what a kill right after it would leave on disk.
    bool Save() override {
        std::map<std::string, engine::PrefsValue> copy;
        for (const std::string& key : Keys()) copy.emplace(key, *Find(key));
        commits.push_back(std::move(copy));
        return MemoryPrefs::Save();
    }
    std::vector<std::map<std::string, engine::PrefsValue>> commits;
};

class CoinsTest : public InLevelControlsTest {
  protected:
    void SetUp() override {
        InLevelControlsTest::SetUp();
        auto store = std::make_unique<MemoryWithCommits>();
        prefs = store.get();
        engine().ReplacePrefs(std::move(store));
        LocalizationManager::Instance();
        InventoryManager::Instance()->AddInventoryItem(
            InventoryItem(InventoryItemType::Coin, Constants::COIN_MAX));
    }
    static int Coins() {
        return InventoryManager::Instance()->GetInventoryItem(InventoryItemType::Coin);
    }
    void SetCoins(int coins) {
        InventoryManager::Instance()->IncreaseInventoryItem(InventoryItemType::Coin,
                                                            coins - Coins());
    }
    // The coins in the last commit, or -1.
    std::int64_t CommittedCoins() const {
        if (prefs->commits.empty()) return -1;
        const auto& last = prefs->commits.back();
        const auto it = last.find("Inventory_Coin");
        return it == last.end() ? -1 : std::get<int>(it->second);
    }
    NextMoveUI* NextMove() { return Control<NextMoveUI>(InLevelControls::kNextMoveButton); }
    // The search's result, handed to the main thread and delivered by the next frame.
    bool AwaitHint() {
        while (engine().mainThread().Announced() > 0) std::this_thread::yield();
        Tick();
        return NextMove()->shownHint().has_value();
    }

    MemoryWithCommits* prefs = nullptr;
};

struct StarsCase {
    int detours;  // back-and-forth pairs before the stored solution: two moves each
    std::int32_t stars;
    friend void PrintTo(const StarsCase& c, std::ostream* os) { *os << c.stars << " stars"; }
};

class CoinsForStars : public CoinsTest, public ::testing::WithParamInterface<StarsCase> {};

TEST_P(CoinsForStars, AWinPaysOneCoinAStarInTheSaveThatStoresIt) {
    SetCoins(7);
    StartMixed();
    for (int i = 0; i < GetParam().detours; ++i) {
        Move(1, 3);
        Move(3, 1);
    }
    const std::size_t commitsBefore = prefs->commits.size();
    for (const MoveInfo& move : controller().levelInfo->SolveInfo) {
        Drag(move.sourceTube, move.targetTube);
        if (controller().IsLevelWon()) break;
        AdvanceSeconds(GameController::kPollInterval + 0.05);
    }
    ASSERT_TRUE(controller().IsLevelWon());
    EXPECT_EQ(controller().CalculateLevelStar(), GetParam().stars);
    EXPECT_EQ(Coins(), 7 + GetParam().stars);
    EXPECT_EQ(events->Count("Coins_Earned"), 1);
    // The commit that stores the win (the boards stored after the moves come before it) holds
    // its coins too.
    const auto stores_win = [](const auto& commit) {
        return commit.count("LevelData") &&
               std::get<std::string>(commit.at("LevelData")).find("\"1\":{\"playCount\":1") !=
                   std::string::npos;
    };
    const auto win =
        std::find_if(prefs->commits.begin() + static_cast<std::ptrdiff_t>(commitsBefore),
                     prefs->commits.end(), stores_win);
    ASSERT_NE(win, prefs->commits.end()) << "no commit stores the win";
    ASSERT_TRUE(win->count("Inventory_Coin")) << "the win's commit holds no coins";
    EXPECT_EQ(std::get<int>(win->at("Inventory_Coin")), 7 + GetParam().stars);
}

INSTANTIATE_TEST_SUITE_P(Stars, CoinsForStars,
                         ::testing::Values(StarsCase{0, 3}, StarsCase{1, 2}, StarsCase{2, 1}));

TEST_F(CoinsTest, TheNextMoveHintCostsTenCoinsSavedWhenItIsShown) {
    SetCoins(40);
    StartMixed();
    Click(InLevelControls::kNextMoveButton);
    ASSERT_TRUE(AwaitHint());
    EXPECT_EQ(Coins(), 30);
    EXPECT_EQ(CommittedCoins(), 30);
    EXPECT_EQ(events->Count("Coins_Spent"), 1);
    EXPECT_EQ(NextMove()->priceText->text(), "10");
    EXPECT_TRUE(NextMove()->priceText->gameObject()->activeInHierarchy());

    // The top bar: the count at once, the change in place of the icon while the panel pulses,
    // then the icon again and the panel at rest.
    engine::SceneObject* panel = engine().Find("CoinCount");
    EXPECT_EQ(CoinText(), "30");
    auto icon = [&] { return panel->FindChild("Icon")->GetComponent<engine::Text>()->text(); };
    EXPECT_EQ(icon(), "-10");
    AdvanceSeconds(GoalUI::kCoinPulseSeconds * 0.3);
    EXPECT_GT(std::abs(panel->localScale().x - 1.0f), 0.01f) << "the panel pulses";
    AdvanceSeconds(GoalUI::kCoinDeltaSeconds);
    EXPECT_EQ(icon(), "\U0001FA99");
    EXPECT_NEAR(panel->localScale().x, 1.0f, 1e-4f);
}

TEST_F(CoinsTest, WithTooFewCoinsTheButtonOffersAVideoThatPaysTwenty) {
    SetCoins(5);
    StartMixed();
    AdvanceFrames(1);
    EXPECT_EQ(NextMove()->priceText->text(), "\u25B6+20");
    // No video ready: the player is told, and nothing is spent or searched.
    Click(InLevelControls::kNextMoveButton);
    EXPECT_FALSE(NextMove()->IsThinking());
    EXPECT_EQ(NextMove()->message->text(), "No video ready yet, try again in a moment");

    ads->LastRewarded()->FinishLoad();
    Click(InLevelControls::kNextMoveButton);
    EXPECT_EQ(events->Count("RewardedVideoAd_Show"), 1);
    EXPECT_FALSE(NextMove()->IsThinking()) << "the video comes instead of the hint";
    ads->LastRewarded()->EarnReward();
    ads->LastRewarded()->Close();
    Tick();
    EXPECT_EQ(Coins(), 25);
    EXPECT_EQ(CommittedCoins(), 25);
    EXPECT_EQ(events->Count("Coins_Earned"), 1);
    AdvanceFrames(1);
    EXPECT_EQ(NextMove()->priceText->text(), "10");

    // Now the hint is bought.
    Click(InLevelControls::kNextMoveButton);
    ASSERT_TRUE(AwaitHint());
    EXPECT_EQ(Coins(), 15);
}

}  // namespace
}  // namespace tumblix::test
