/*
 * Tests the level map from the rule for a level's state up to playing a level picked on it.
 * LevelMapTest stores a progress, opens the map through the settings pop-up with a simulated
 * finger, then scrolls, taps or posts keys and moves time on itself. SetProgress has to come
 * before OpenMap, which starts the current level and returns the map after its opening.
 * ExpectCellsMatchTheGrid is the shared check: it works out where each of the 1,000 levels must
 * lie at the present scroll position and compares that with the cells there are. The parameterised
 * suites repeat a test for several levels or window sizes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/LevelMapTemplate.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Keyboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationManager.h"
#include "game/presentation/LevelMapCell.h"
#include "game/presentation/PopUpManager.h"
#include "game/presentation/ScrollView.h"
#include "game/progress/GameManager.h"
#include "game/progress/LevelManager.h"
#include "game/puzzle/GameController.h"
#include "game/puzzle/LevelCompletedPopUp.h"
#include "game/puzzle/LevelMapPopUp.h"
#include "game/puzzle/SettingsPopUp.h"
#include "game/puzzle/TubeController.h"
#include "game/util/PrefabConstants.h"
#include "tests/harness/BoardFixture.h"
#include "tests/harness/PointerDriver.h"

namespace tumblix::test {
namespace {

// ---- the state of a level ----

struct StateCase {
    std::int32_t level;
    // The first level not yet won, so it stands one past the last level once all are won: 1001 for
    // 1,000 levels.
    std::int32_t current;
    LevelMapCellState expected;
};

// Needs no board or scene, since StateOf is static and works from the two numbers alone.
class LevelMapStateTest : public ::testing::TestWithParam<StateCase> {};

TEST_P(LevelMapStateTest, BelowTheCurrentLevelWonAtItCurrentPastItLocked) {
    const StateCase& c = GetParam();
    EXPECT_EQ(LevelMapPopUp::StateOf(c.level, c.current), c.expected)
        << "level " << c.level << ", current " << c.current;
}

INSTANTIATE_TEST_SUITE_P(Progress, LevelMapStateTest,
                         ::testing::Values(StateCase{1, 1, LevelMapCellState::Current},
                                           StateCase{2, 1, LevelMapCellState::Locked},
                                           StateCase{1, 2, LevelMapCellState::Won},
                                           StateCase{536, 537, LevelMapCellState::Won},
                                           StateCase{537, 537, LevelMapCellState::Current},
                                           StateCase{538, 537, LevelMapCellState::Locked},
                                           StateCase{1000, 1001,
                                                     LevelMapCellState::Won},  // every level won
                                           StateCase{1000, 1000, LevelMapCellState::Current}));

// ---- the map over a game of 1,000 levels ----

/// 1,000 levels, each one move from its win (tube 3 onto tube 1); the map opened from the
/// settings pop-up of the game scene, as a player opens it.
class LevelMapTest : public BoardFixture {
  protected:
    // Ids run from 1 to kLevels, so a current level of kLevels + 1 means that every level is won.
    static constexpr std::int32_t kLevels = 1000;

    void SetUp() override {
        BoardFixture::SetUp();
        std::vector<LevelInfo> levels;
        // Tube 1 holds three balls of kind 0 and tube 3 the fourth; tube 2 is already complete and
        // tube 4 is empty. The one stored move, from tube 3 to tube 1, completes the board, which
        // is what WinTheBoard plays.
        for (std::int32_t id = 1; id <= kLevels; ++id)
            levels.push_back(
                MakeLevel(id, 4, {{0, 0, 0}, {1, 1, 1, 1}, {0}}, 10, {MoveInfo{0, 3, 1}}));
        SetLevels(std::move(levels));
    }

    /// The player has won the levels before `current`; `stars` are the stored bests.
    static void SetProgress(std::int32_t current, const std::map<std::int32_t, int>& stars) {
        // Writes the stored data directly instead of reporting results, so that a test can set up
        // states that winning levels in turn would not give, such as stars on a locked level.
        LevelManager* levels = LevelManager::Instance();
        levels->SetLevel(current);
        for (const auto& [id, count] : stars) {
            // Only the ids named in `stars` are given an entry; the other levels below `current`
            // count as won without one.
            levels->levelData->levelDict[id].playCount = 1;
            levels->levelData->levelDict[id].starCount = count;
        }
    }

    /// Starts the current level, opens the settings pop-up and presses its main-menu row;
    /// returns the map once its opening has played.
    LevelMapPopUp* OpenMap() {
        // With every level won the current level is 1001, which does not exist, so level 1000 is
        // started instead.
        StartLevel(std::min(LevelManager::Instance()->GetCurrentLevel(), kLevels));
        settings = PopUpManager::Instance()->CreatePopUp(PrefabConstants::POPUP_SETTINGS, nullptr);
        // Lets the opening effect finish, so that the row is clicked where it comes to rest.
        AdvanceSeconds(0.7);
        finger.Click(settings->FindChild("Window/SettingsOptions/MainMenuButton"));
        AdvanceSeconds(0.7);
        // The click hands nothing back, so the map is looked up by type. The result is null if
        // none opened, and the tests check for that before using it.
        return engine::FindObjectOfType<LevelMapPopUp>();
    }

    // The visible band of the list, not the whole scrolled content.
    engine::Rect ListRect(LevelMapPopUp& map) {
        return engine::RectTransform(map.scroll()->gameObject()).WorldRect();
    }
    static engine::Rect CellRect(const LevelMapCell& cell) {
        return engine::RectTransform(cell.gameObject()).WorldRect();
    }
    // The comparisons are strict: rectangles that merely share an edge do not overlap, so a row
    // that ends exactly at the list's border counts as out of view.
    static bool Overlaps(const engine::Rect& a, const engine::Rect& b) {
        return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() &&
               b.yMin() < a.yMax();
    }
    static bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
        // Takes up float rounding where a cell lies flush with the edge of the list.
        constexpr float kSlack = 0.01f;
        return inner.xMin() >= outer.xMin() - kSlack && inner.xMax() <= outer.xMax() + kSlack &&
               inner.yMin() >= outer.yMin() - kSlack && inner.yMax() <= outer.yMax() + kSlack;
    }

    /// Every level whose place in the grid overlaps the list has exactly one cell, which shows
    /// that level at that place; no other level has a cell. A level's place: its column from
    /// the list's left side, its row from the list's top, less the scroll position.
    void ExpectCellsMatchTheGrid(LevelMapPopUp& map, const std::string& where) {
        const engine::Rect list = ListRect(map);
        const engine::Vec2 size = map.cellExtent();
        // From the left edge of one cell to that of the next: the cell and one gap.
        const float pitchX = size.x + map.cellGap;
        const float pitchY = map.rowPitch();
        const float position = map.scroll()->position();
        std::set<std::int32_t> seen;
        // First the cells that exist: no level twice, and number and object name in step with the
        // level. A reused cell that kept its old label is caught here.
        for (const LevelMapCell* cell : map.VisibleCells()) {
            EXPECT_TRUE(seen.insert(cell->level()).second)
                << where << ": level " << cell->level() << " shown twice";
            EXPECT_EQ(cell->numberText->text(), std::to_string(cell->level())) << where;
            EXPECT_EQ(cell->gameObject()->name(), "Level_" + std::to_string(cell->level()));
        }
        int inView = 0;
        for (std::int32_t level = 1; level <= kLevels; ++level) {
            // Levels count from 1 and the grid from 0, hence the - 1. With five columns, level 7
            // falls in row 1, column 1.
            const int row = (level - 1) / map.columns();
            const int column = (level - 1) % map.columns();
            // Scrolling on raises the position and lifts every row by as much. With a row pitch of
            // 100 and a position of 250, the top of row 3 lies 300 - 250 = 50 units below the
            // padded top of the list.
            const float top =
                list.yMax() - map.listPadding - static_cast<float>(row) * pitchY + position;
            // The rectangle starts at its lower left corner, so the cell's height is taken off its
            // top.
            const engine::Rect expected{list.xMin() + static_cast<float>(column) * pitchX,
                                        top - size.y, size.x, size.y};
            LevelMapCell* cell = map.CellOf(level);
            if (!Overlaps(expected, list)) {
                EXPECT_EQ(cell, nullptr) << where << ": level " << level << " out of view";
                continue;
            }
            ++inView;
            // ASSERT leaves only this helper, so the calling test goes on after a missing cell.
            ASSERT_NE(cell, nullptr) << where << ": level " << level << " has no cell";
            const engine::Rect actual = CellRect(*cell);
            EXPECT_NEAR(actual.x, expected.x, 0.05f) << where << ": level " << level;
            EXPECT_NEAR(actual.y, expected.y, 0.05f) << where << ": level " << level;
        }
        // The loop has shown that each level in view has its cell; equal counts then rule out
        // further cells among the visible ones.
        EXPECT_EQ(static_cast<std::size_t>(inView), seen.size()) << where;
        // A list with nothing in view would pass all the checks above, so at least a row's worth
        // of levels is asked for.
        EXPECT_GE(inView, map.columns()) << where;
    }

    // Acts under the mouse pointer's id. It works in screen pixels, while the rectangles here are
    // in world units.
    PointerDriver finger{harness(), engine::kMousePointerId};
    // Null until the pop-up is opened. The engine owns the object, and playing a level from the
    // map takes it away.
    engine::SceneObject* settings = nullptr;
};

struct CellCase {
    std::int32_t level;
    LevelMapCellState state;
    // The stars the cell should show, which may differ from the number stored.
    int stars;
};

TEST_F(LevelMapTest, EachCellShowsItsStateAndBestStarsAndAddsNoStoredEntry) {
    // Level 3 was won (the current level is past it) but has no stored entry; level 4 holds
    // more stars than a level can have; level 7 is locked although an entry says 2 stars.
    SetProgress(6, {{1, 3}, {2, 1}, {4, 5}, {5, 2}, {7, 2}});
    // Counted before the map opens: a cell that made an entry while looking its level up would
    // change the size compared at the end.
    const std::size_t entries = LevelManager::Instance()->levelData->levelDict.size();
    LevelMapPopUp* map = OpenMap();
    ASSERT_NE(map, nullptr);
    // The 5 stars stored for level 4 come out as 3, and the 2 stored for the locked level 7 as
    // none.
    const CellCase cases[] = {
        {1, LevelMapCellState::Won, 3},    {2, LevelMapCellState::Won, 1},
        {3, LevelMapCellState::Won, 0},    {4, LevelMapCellState::Won, 3},
        {5, LevelMapCellState::Won, 2},    {6, LevelMapCellState::Current, 0},
        {7, LevelMapCellState::Locked, 0}, {8, LevelMapCellState::Locked, 0},
    };
    for (const CellCase& c : cases) {
        LevelMapCell* cell = map->CellOf(c.level);
        ASSERT_NE(cell, nullptr) << "level " << c.level;
        EXPECT_EQ(cell->state(), c.state) << "level " << c.level;
        EXPECT_EQ(cell->shownStars(), c.stars) << "level " << c.level;
        // Counts the star objects that are switched on, so that the number from shownStars is held
        // against the objects themselves.
        int lit = 0;
        for (const auto& star : cell->stars) lit += star->activeInHierarchy() ? 1 : 0;
        EXPECT_EQ(lit, c.stars) << "level " << c.level;
        const bool locked = c.state == LevelMapCellState::Locked;
        // A locked cell's button does not react, yet a tap on the cell still brings up the notice,
        // as a later test checks.
        EXPECT_EQ(cell->button->interactable(), !locked) << "level " << c.level;
        EXPECT_EQ(cell->lockIcon->activeInHierarchy(), locked) << "level " << c.level;
        EXPECT_EQ(cell->currentMark->activeInHierarchy(), c.state == LevelMapCellState::Current)
            << "level " << c.level;
    }
    EXPECT_EQ(LevelManager::Instance()->levelData->levelDict.size(), entries);
}

struct OpenCase {
    std::int32_t current;
    // The list must stand exactly at its top or its end in these cases; both are false for a level
    // in the middle, where it may touch neither.
    bool atTop;
    bool atEnd;
};

class LevelMapOpensAt : public LevelMapTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(LevelMapOpensAt, TheCurrentLevelsCellWholeInView) {
    const OpenCase& c = GetParam();
    SetProgress(c.current, {});
    LevelMapPopUp* map = OpenMap();
    ASSERT_NE(map, nullptr);
    // Every level won: the last one is shown.
    LevelMapCell* cell = map->CellOf(std::min(c.current, kLevels));
    ASSERT_NE(cell, nullptr) << "current " << c.current;
    EXPECT_TRUE(Inside(CellRect(*cell), ListRect(*map))) << "current " << c.current;
    // Exact comparison is right here, because positions past either end are set to exactly 0 or
    // maxPosition.
    EXPECT_EQ(map->scroll()->position() == 0.0f, c.atTop);
    EXPECT_EQ(map->scroll()->position() == map->scroll()->maxPosition(), c.atEnd);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelMapOpensAt,
                         ::testing::Values(OpenCase{1, true, false}, OpenCase{537, false, false},
                                           OpenCase{1000, false, true},
                                           OpenCase{1001, false, true}));

TEST_F(LevelMapTest, ScrollingThroughAllLevelsAndBackReusesAFewCells) {
    SetProgress(1, {});
    LevelMapPopUp* map = OpenMap();
    ASSERT_NE(map, nullptr);
    ScrollView& scroll = *map->scroll();
    // A capacity of 0 would meet the upper bound below without saying anything.
    ASSERT_GT(map->PoolCapacity(), 0u);
    // The pool holds the rows a visible band can touch, far fewer than the levels.
    EXPECT_LT(map->PoolCapacity(), 80u);
    // Taken before any scrolling, as the measure for how many cells the walk may add.
    const std::size_t firstScreen = map->createdCells();
    // Steps that are no multiple of the row pitch, so rows enter and leave at every offset.
    const float step = map->rowPitch() * 0.37f;
    int checks = 0;
    bool sawTheEnd = false;
    for (const int direction : {1, -1}) {
        // Has no end condition of its own: the walk stops when SetPosition no longer changes the
        // position, which relies on the clamping at both ends.
        for (int i = 0;; ++i) {
            const float before = scroll.position();
            scroll.SetPosition(before + static_cast<float>(direction) * step);
            Tick();
            EXPECT_LE(map->createdCells(), map->PoolCapacity());
            // The grid check goes through all 1,000 levels, so it runs on every seventh step and
            // once more where the walk stops.
            if (i % 7 == 0 || scroll.position() == before) {
                ExpectCellsMatchTheGrid(*map, "at " + std::to_string(scroll.position()));
                ++checks;
            }
            if (scroll.position() == before) {
                // Looked at only on the way down, at the moment the end is reached; on the way
                // back the last level has to leave the view again.
                if (direction > 0)
                    sawTheEnd = map->CellOf(kLevels) != nullptr && map->CellOf(1) == nullptr;
                break;
            }
        }
    }
    // Keeps the test from passing on a walk that ended after a few steps.
    EXPECT_GT(checks, 20);
    // The walk went all the way: it saw the last level and not the first.
    EXPECT_TRUE(sawTheEnd);
    EXPECT_EQ(scroll.position(), 0.0f);
    // At most one more row was made than the first screen needed.
    EXPECT_LE(map->createdCells(), firstScreen + static_cast<std::size_t>(map->columns()));
    EXPECT_NE(map->CellOf(1), nullptr);
    EXPECT_EQ(map->CellOf(kLevels), nullptr);
}

TEST_F(LevelMapTest, DraggingMovesTheListWithTheFingerThenItGlidesAndStops) {
    // Level 300 opens the map far from both ends, so neither cuts the drag or the flick short.
    SetProgress(300, {});
    LevelMapPopUp* map = OpenMap();
    ASSERT_NE(map, nullptr);
    ScrollView& scroll = *map->scroll();
    const engine::Rect list = ListRect(*map);
    // Turns world units into screen pixels: at a scale of 0.5, 100 units of list are 50 pixels of
    // finger movement.
    const float scale = engine::Camera::MainViewport().Scale();
    const engine::Vec2 centre = finger.ScreenPointOf(map->scroll()->gameObject());

    // A slow drag up by a quarter of the list: the list follows the finger exactly.
    const float start = scroll.position();
    const float distance = list.height * 0.25f;
    finger.Press(centre);
    // Screen y grows upwards too, so adding to it moves the finger up, and that raises the scroll
    // position.
    finger.MoveTo({centre.x, centre.y + distance * scale}, 30);
    EXPECT_NEAR(scroll.position() - start, distance, 1.0f);
    finger.Release(finger.position());
    ExpectCellsMatchTheGrid(*map, "after a slow drag");

    // A fast flick: the list goes on after the release, slows down and stops.
    AdvanceSeconds(3.0);
    // The three seconds before this let whatever motion the first drag left run out, so the flick
    // is measured from a list at rest.
    const float beforeFlick = scroll.position();
    finger.Press(centre);
    finger.MoveTo({centre.x, centre.y + distance * scale}, 3);
    finger.Release(finger.position());
    // Read before time moves on, so that whatever is added from here is the glide and not the
    // finger.
    const float atRelease = scroll.position();
    EXPECT_GT(scroll.velocity(), 0.0f);
    AdvanceSeconds(0.5);
    EXPECT_GT(scroll.position(), atRelease);
    // The glide has to end in a velocity of exactly 0, not merely a small one; after that the
    // position may not change at all.
    ASSERT_TRUE(AdvanceUntil([&] { return scroll.velocity() == 0.0f; }, 5.0));
    const float stopped = scroll.position();
    AdvanceSeconds(0.5);
    EXPECT_EQ(scroll.position(), stopped);
    // The finger itself accounts for `distance`; whatever goes beyond it was covered by the glide.
    EXPECT_GT(stopped - beforeFlick, distance);
    ExpectCellsMatchTheGrid(*map, "after a flick");
    // No cell was tapped by the drags.
    EXPECT_EQ(GameManager::Instance()->selectedLevel->Id, 300);
}

TEST_F(LevelMapTest, ATapOnAGlidingListStopsItAndTheNextTapPlays) {
    SetProgress(800, {});
    LevelMapPopUp* map = OpenMap();
    ASSERT_NE(map, nullptr);
    ScrollView& scroll = *map->scroll();
    const float scale = engine::Camera::MainViewport().Scale();
    const engine::Vec2 centre = finger.ScreenPointOf(map->scroll()->gameObject());
    // A flick down the list (towards level 1: every cell there is won).
    finger.Press(centre);
    finger.MoveTo({centre.x, centre.y - ListRect(*map).height * 0.3f * scale}, 3);
    finger.Release(finger.position());
    AdvanceSeconds(0.2);
    // The list must still be gliding here, otherwise the tap below would play a level instead of
    // stopping it.
    ASSERT_LT(scroll.velocity(), 0.0f);
    LevelMapCell* cell = map->CellOf(map->VisibleCells().front()->level());
    // Kept as a number because cells are reused for other levels; before the second tap the test
    // makes sure that this cell still shows the same one.
    const std::int32_t level = cell->level();
    finger.Click(cell->gameObject());
    EXPECT_EQ(scroll.velocity(), 0.0f);
    const float stopped = scroll.position();
    AdvanceSeconds(0.5);
    EXPECT_EQ(scroll.position(), stopped);
    // The first tap is used up by stopping the list: level 800 stays selected and the map stays
    // open.
    EXPECT_EQ(GameManager::Instance()->selectedLevel->Id, 800);
    ASSERT_NE(engine::FindObjectOfType<LevelMapPopUp>(), nullptr);
    // The list stands still: a tap plays.
    ASSERT_EQ(map->CellOf(level), cell);
    finger.Click(cell->gameObject());
    AdvanceFrames(3);
    EXPECT_EQ(GameManager::Instance()->selectedLevel->Id, level);
    // Both the selection and the controller now running have to name the tapped level.
    EXPECT_EQ(controller().levelInfo->Id, level);
}

TEST_F(LevelMapTest, TheListStopsAtBothEnds) {
    SetProgress(1, {});
    LevelMapPopUp* map = OpenMap();
    ASSERT_NE(map, nullptr);
    ScrollView& scroll = *map->scroll();
    const float scale = engine::Camera::MainViewport().Scale();
    const engine::Vec2 centre = finger.ScreenPointOf(map->scroll()->gameObject());
    // Less than half the list's height, so a finger that starts at the centre stays within the
    // list.
    const float reach = ListRect(*map).height * 0.4f * scale;

    // At the top, a flick down (finger moving down) goes nowhere.
    EXPECT_EQ(scroll.position(), 0.0f);
    finger.Press(centre);
    finger.MoveTo({centre.x, centre.y - reach}, 3);
    finger.Release(finger.position());
    AdvanceSeconds(1.0);
    EXPECT_EQ(scroll.position(), 0.0f);
    EXPECT_EQ(scroll.velocity(), 0.0f);
    ExpectCellsMatchTheGrid(*map, "at the top");

    // Near the end, a hard flick up stops at the end exactly, with level 1,000 in view.
    scroll.SetPosition(scroll.maxPosition() - map->rowPitch());
    Tick();
    finger.Press(centre);
    finger.MoveTo({centre.x, centre.y + reach}, 2);
    finger.Release(finger.position());
    AdvanceSeconds(2.0);
    EXPECT_EQ(scroll.position(), scroll.maxPosition());
    EXPECT_EQ(scroll.velocity(), 0.0f);
    ASSERT_NE(map->CellOf(kLevels), nullptr);
    EXPECT_TRUE(Inside(CellRect(*map->CellOf(kLevels)), ListRect(*map)));
    ExpectCellsMatchTheGrid(*map, "at the end");
    // And SetPosition past either end clamps.
    scroll.SetPosition(-500.0f);
    EXPECT_EQ(scroll.position(), 0.0f);
    scroll.SetPosition(scroll.maxPosition() + 500.0f);
    EXPECT_EQ(scroll.position(), scroll.maxPosition());
}

// The expected move is `rows` row pitches plus `screens` visible heights. Both are ignored when
// `end` names a side, because the list then has to stand exactly there.
struct KeyCase {
    const char* key;
    float rows;     // expected move in rows (when not an end)
    float screens;  // ... in visible heights
    int end;        // -1: the top, 1: the end, 0: neither
};

TEST_F(LevelMapTest, DesktopKeysScrollAndEscapeClosesTheMapOnly) {
    // Starts in the middle of the list, so the first four keys can move their full distance.
    SetProgress(500, {});
    LevelMapPopUp* map = OpenMap();
    ASSERT_NE(map, nullptr);
    ScrollView& scroll = *map->scroll();
    const float height = scroll.viewportHeight();
    // The keys act on one list in this order, each from where the last left it. After End, Down
    // has nowhere to go; after Home, neither Up nor X moves the list off the top.
    const KeyCase cases[] = {
        {"Down", 1.0f, 0.0f, 0},    {"Up", -1.0f, 0.0f, 0}, {"PageDown", 0.0f, 1.0f, 0},
        {"PageUp", 0.0f, -1.0f, 0}, {"End", 0.0f, 0.0f, 1}, {"Down", 0.0f, 0.0f, 1},
        {"Home", 0.0f, 0.0f, -1},   {"Up", 0.0f, 0.0f, -1}, {"X", 0.0f, 0.0f, -1},
    };
    for (const KeyCase& c : cases) {
        const float before = scroll.position();
        engine::Keyboard::Post(c.key);
        Tick();
        if (c.end < 0) {
            EXPECT_EQ(scroll.position(), 0.0f) << c.key;
        } else if (c.end > 0) {
            EXPECT_EQ(scroll.position(), scroll.maxPosition()) << c.key;
        } else {
            // For PageDown, rows = 0 and screens = 1 give one visible height; for Up, -1 and 0
            // give one row pitch back.
            EXPECT_NEAR(scroll.position() - before, c.rows * map->rowPitch() + c.screens * height,
                        0.01f)
                << c.key;
        }
        ExpectCellsMatchTheGrid(*map, c.key);
    }
    engine::Keyboard::Post("Escape");
    Tick();
    // One Escape takes away one pop-up: the map goes, and the settings beneath it stay open.
    EXPECT_EQ(engine::FindObjectOfType<LevelMapPopUp>(), nullptr);
    EXPECT_FALSE(settings->destroyPending());
}

TEST_F(LevelMapTest, MainMenuStillLogsItsLineAndAlsoOpensTheMapWhichClosesAlone) {
    SetProgress(3, {});
    LevelMapPopUp* map = OpenMap();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "MainMenuButtonClicked"));
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(settings->destroyPending());
    // Over the settings pop-up, in the same canvas.
    EXPECT_EQ(map->gameObject()->parent(), settings->parent());

    // The close button closes the map; the settings pop-up stays.
    finger.Click(
        map->gameObject()->FindChild(std::string("Window/") + LevelMapTemplate::kCloseButton));
    Tick();
    EXPECT_EQ(engine::FindObjectOfType<LevelMapPopUp>(), nullptr);
    EXPECT_FALSE(settings->destroyPending());

    // A tap outside the window closes it too.
    finger.Click(settings->FindChild("Window/SettingsOptions/MainMenuButton"));
    AdvanceSeconds(0.7);
    // Finds the newly opened map. The first one is gone, and the old pointer must not be used
    // after its close.
    map = engine::FindObjectOfType<LevelMapPopUp>();
    ASSERT_NE(map, nullptr);
    const engine::Rect window = engine::RectTransform(map->window.get()).WorldRect();
    // A point 20 units below the middle of the window's lower edge, turned from world units into
    // the screen pixels the finger works in.
    const engine::Vec3 outside = engine::Camera::main()->WorldToScreenPoint(
        {window.x + window.width * 0.5f, window.yMin() - 20.0f, 0.0f});
    finger.Click(engine::Vec2{outside.x, outside.y});
    Tick();
    EXPECT_EQ(engine::FindObjectOfType<LevelMapPopUp>(), nullptr);
    EXPECT_FALSE(settings->destroyPending());
    // Neither way of closing the map has selected another level.
    EXPECT_EQ(GameManager::Instance()->selectedLevel->Id, 3);
}

TEST_F(LevelMapTest, ALockedLevelPlaysNothingAndSaysWhyForAWhile) {
    // Has to match the English text of the shipped table letter for letter, since labels are found
    // by comparing it.
    constexpr const char* kWhy = "Win the levels before this one first";
    LocalizationManager::Instance();  // English, from the shipped table
    SetProgress(537, {});
    LevelMapPopUp* map = OpenMap();
    ASSERT_NE(map, nullptr);
    // Kept for its address: loading the scene again would put another controller in its place.
    GameController* before = GameManager::Instance()->gameController.get();
    EXPECT_FALSE(map->notice->activeInHierarchy());
    // Counts all visible labels with this text and not just the map's own notice, so a second
    // notice on top of the first would give 2.
    auto showing = [&] {
        int count = 0;
        for (engine::Text* label : engine::FindObjectsOfType<engine::Text>())
            if (label->text() == kWhy && label->gameObject()->activeInHierarchy()) ++count;
        return count;
    };
    EXPECT_EQ(showing(), 0);

    // Levels 540, 541 and 545 are past the current level 537, so they are locked, yet near enough
    // to have cells when the map opens there.
    LevelMapCell* locked = map->CellOf(540);
    ASSERT_NE(locked, nullptr);
    finger.Click(locked->gameObject());
    AdvanceFrames(3);
    EXPECT_EQ(GameManager::Instance()->selectedLevel->Id, 537);
    EXPECT_EQ(GameManager::Instance()->gameController.get(), before);  // no reload
    ASSERT_EQ(engine::FindObjectOfType<LevelMapPopUp>(), map);
    EXPECT_FALSE(map->gameObject()->destroyPending());
    EXPECT_EQ(showing(), 1);
    // Over the list, inside the window.
    EXPECT_TRUE(Overlaps(engine::RectTransform(map->notice.get()).WorldRect(), ListRect(*map)));

    // A second tap a second later keeps it for its full time again, then it goes.
    AdvanceSeconds(1.0);
    finger.Click(map->CellOf(541)->gameObject());
    // Counted from the first tap, this ends 0.8 seconds after its notice would have run out, so
    // only a time started afresh by the second tap still shows it. The 0.3 seconds that follow go
    // 0.1 past the new end.
    AdvanceSeconds(map->noticeSeconds - 0.2);
    EXPECT_EQ(showing(), 1);
    AdvanceSeconds(0.3);
    EXPECT_EQ(showing(), 0);
    EXPECT_EQ(GameManager::Instance()->selectedLevel->Id, 537);

    // A drag that starts on a locked cell scrolls and says nothing.
    const engine::Vec2 from = finger.ScreenPointOf(map->CellOf(545)->gameObject());
    const float position = map->scroll()->position();
    // Begins and ends over the list and moves far enough to count as a drag, so the locked cell
    // underneath must not take it for a tap.
    finger.Drag(from, {from.x, from.y + 60.0f}, 6);
    EXPECT_GT(map->scroll()->position(), position);
    EXPECT_EQ(showing(), 0);
}

/// Plays the stored solution of the level on the board and runs until its pop-up has started.
LevelCompletedPopUp* WinTheBoard(EngineHarness& harness, GameController& game) {
    harness.AdvanceSeconds(0.5);
    for (const MoveInfo& move : game.levelInfo->SolveInfo) {
        TubeController* source = game.FindTubeWithId(move.sourceTube);
        TubeController* target = game.FindTubeWithId(move.targetTube);
        // Has to come before the move: selectedBall is read from the source tube only once the
        // tube has been selected.
        game.SelectTube(source);
        game.MoveBallToTube(source->selectedBall, target);
        // Time for one move to play out before the next begins.
        harness.AdvanceSeconds(0.3);
    }
    // Filled in by the condition below. It stays null if no pop-up comes within five seconds, and
    // the caller has to check for that.
    LevelCompletedPopUp* popUp = nullptr;
    harness.AdvanceUntil(
        [&] {
            popUp = engine::FindObjectOfType<LevelCompletedPopUp>();
            return popUp != nullptr;
        },
        5.0);
    harness.AdvanceFrames(2);  // the pop-up has started
    return popUp;
}

TEST_F(LevelMapTest, AReplayedLevelPlaysAndNextStillGoesToTheFirstLevelNotWon) {
    // Winning levels 1 to 5 in order makes 6 the current level and leaves each of them with one
    // play counted.
    for (std::int32_t id = 1; id <= 5; ++id)
        LevelManager::Instance()->ReportGameResult(id, true, 3);
    ASSERT_EQ(LevelManager::Instance()->GetCurrentLevel(), 6);
    LevelMapPopUp* map = OpenMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(GameManager::Instance()->selectedLevel->Id, 6);

    finger.Click(map->CellOf(2)->gameObject());
    AdvanceFrames(3);
    EXPECT_EQ(GameManager::Instance()->selectedLevel->Id, 2);
    EXPECT_EQ(engine::FindObjectOfType<LevelMapPopUp>(), nullptr);
    // Playing a level takes both pop-ups away, so `map` and `settings` must not be used from here
    // on.
    EXPECT_EQ(engine::FindObjectOfType<SettingsPopUp>(), nullptr);
    ASSERT_NE(GameManager::Instance()->gameController.get(), nullptr);
    EXPECT_EQ(controller().levelInfo->Id, 2);

    LevelCompletedPopUp* won = WinTheBoard(harness(), controller());
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(won->level, 2);
    EXPECT_EQ(LevelManager::Instance()->GetCurrentLevel(), 6);
    // One play from the report at the start and one from the replay make 2, while the current
    // level stays at 6.
    EXPECT_EQ(LevelManager::Instance()->GetLevelScoreData(2).playCount, 2);
    // Pressed through its component and not with the finger, so it does not matter how far the
    // pop-up's opening has got.
    won->gameObject()->FindChild("Window/NextButton")->GetComponent<engine::Button>()->Press();
    AdvanceFrames(3);
    // From level 2 the button leads to 6, the first level not won, and not to 3.
    EXPECT_EQ(GameManager::Instance()->selectedLevel->Id, 6);
    EXPECT_EQ(controller().levelInfo->Id, 6);
}

TEST_F(LevelMapTest, TheCurrentLevelPlaysFromTheMapToo) {
    SetProgress(4, {});
    StartLevel(2);  // replaying an earlier level when the map opens
    // Opened by hand, because OpenMap would start the current level, 4, and the test needs level 2
    // on the board.
    settings = PopUpManager::Instance()->CreatePopUp(PrefabConstants::POPUP_SETTINGS, nullptr);
    AdvanceSeconds(0.7);
    finger.Click(settings->FindChild("Window/SettingsOptions/MainMenuButton"));
    AdvanceSeconds(0.7);
    LevelMapPopUp* map = engine::FindObjectOfType<LevelMapPopUp>();
    ASSERT_NE(map, nullptr);
    finger.Click(map->CellOf(4)->gameObject());
    AdvanceFrames(3);
    EXPECT_EQ(controller().levelInfo->Id, 4);
}

// The size of the window in pixels.
struct WindowCase {
    int width;
    int height;
};

class LevelMapSizes : public LevelMapTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(LevelMapSizes, CellsAndTheCloseButtonStayAtLeast44PointsAndWideAreasGetMoreColumns) {
    const WindowCase& c = GetParam();
    // Set before the map is opened, so that the scene and the map are laid out for this size from
    // the start.
    engine::Screen::SetSize(c.width, c.height);
    SetProgress(10, {});
    LevelMapPopUp* map = OpenMap();
    ASSERT_NE(map, nullptr);
    const float scale = engine::Camera::MainViewport().Scale();
    // The least size of a touch target, less a little for float rounding. Sizes are in world units
    // and are multiplied by the scale first: at a scale of 0.5, a cell must measure about 88
    // units.
    const float points = 44.0f - 0.01f;
    EXPECT_GE(map->cellExtent().x * scale, points);
    EXPECT_GE(map->cellExtent().y * scale, points);
    const engine::Vec2 close =
        engine::RectTransform(
            map->gameObject()->FindChild(std::string("Window/") + LevelMapTemplate::kCloseButton))
            .size();
    EXPECT_GE(close.x * scale, points);
    EXPECT_GE(close.y * scale, points);
    // Every cell lies within the window's width.
    const engine::Rect window = engine::RectTransform(map->window.get()).WorldRect();
    for (const LevelMapCell* cell : map->VisibleCells()) {
        EXPECT_GE(CellRect(*cell).xMin(), window.xMin());
        EXPECT_LE(CellRect(*cell).xMax(), window.xMax());
    }
    ExpectCellsMatchTheGrid(*map, "as opened");

    // An area half as wide again (a wider canvas) holds more columns, still of touch size.
    const int columns = map->columns();
    engine::RectTransform root(map->gameObject());
    // Moves the left edge out by 270 units and the right edge by as many, which makes the map 540
    // units wider.
    root.SetOffsetMin({-270.0f, 0.0f});
    root.SetOffsetMax({270.0f, 0.0f});
    // The map has to lay its grid out again within this one frame, without being reopened.
    Tick();
    EXPECT_GT(map->columns(), columns);
    EXPECT_GE(map->cellExtent().y * scale, points);
    EXPECT_GE(map->cellExtent().x * scale, points);
    ExpectCellsMatchTheGrid(*map, "wider");
    // With more columns every level moves to another place, but the current one must still have
    // its cell.
    EXPECT_NE(map->CellOf(10), nullptr);
}

// Three upright windows and one on its side, 1280 x 720, where the height is the short side.
INSTANTIATE_TEST_SUITE_P(Windows, LevelMapSizes,
                         ::testing::Values(WindowCase{320, 480}, WindowCase{540, 960},
                                           WindowCase{1080, 1920}, WindowCase{1280, 720}));

}  // namespace
}  // namespace tumblix::test
