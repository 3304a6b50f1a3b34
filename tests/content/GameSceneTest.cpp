/*
 * Starts the game scene through the board fixture and checks what stands in it: the controller,
 * canvas, camera and pools, the geometry of the tubes and the pictures on the balls. Most tests
 * start a small level with StartLevel and then look objects up by type or by name. Two stores
 * derived from MemoryPrefs take the place of the engine's own, so that a test can make saving stop
 * and start while the scene runs and read the notice after a Tick. BoardFit repeats the geometry
 * check for each tube count, and the last test holds the shipped level file against the pictures
 * and tube counts the scene offers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/BallSprites.h"
#include "content/GameScene.h"
#include "content/NoLevelScreen.h"
#include "content/UnsavedNotice.h"
#include "engine/core/Engine.h"
#include "engine/core/Scenes.h"
#include "engine/pool/Pools.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Viewport.h"
#include "game/levels/LevelFile.h"
#include "game/progress/GameManager.h"
#include "game/progress/LevelManager.h"
#include "game/puzzle/BallController.h"
#include "game/puzzle/DragController.h"
#include "game/puzzle/DropController.h"
#include "game/puzzle/GameController.h"
#include "game/puzzle/TubeController.h"
#include "game/puzzle/TubeGenerator.h"
#include "game/puzzle/TubeSlotController.h"
#include "game/rules/LevelRules.h"
#include "game/util/CheckPool.h"
#include "game/util/Constants.h"
#include "tests/harness/BoardFixture.h"

namespace tumblix::test {
namespace {

// Adds nothing to the board fixture; it gives these tests their suite name and BoardFit a base.
class GameSceneTest : public BoardFixture {};

/// A store whose reason for not saving the test changes while a scene runs.
class ChangingPrefs : public engine::MemoryPrefs {
  public:
    // Read anew on each call, so a test that writes `reason` through its own pointer changes the
    // answer at once. Empty means that the store saves normally.
    std::string NotSavedReason() const override { return reason; }
    std::string reason;
};

TEST_F(GameSceneTest, HoldsOneControllerOneGeneratorACanvasACameraAndItsPoolCheckers) {
    StartLevel(MakeLevel(1, 4, {{0, 1}}));
    EXPECT_EQ(engine::FindObjectsOfType<GameController>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<TubeGenerator>().size(), 1u);
    EXPECT_NE(engine::Canvas::Default(), nullptr);
    EXPECT_NE(engine::Camera::main(), nullptr);
    std::set<std::string> pools;
    for (CheckPool* checker : engine::FindObjectsOfType<CheckPool>())
        pools.insert(checker->PoolName);
    // Compared as a set, so the order in which the checkers are found does not matter, while a
    // missing pool and an extra one both fail.
    EXPECT_EQ(pools, (std::set<std::string>{
                         Constants::POOL_TUBE, Constants::POOL_EMOJI, Constants::POOL_TWEEN_MESSAGE,
                         Constants::POOL_TWEEN_HITPOINT, Constants::POOL_TWEEN_COIN,
                         Constants::POOL_TWEEN_MOTIVATION}));
    EXPECT_EQ(controller().tubeGenerator.get(), engine::FindObjectOfType<TubeGenerator>());
    // Four slots because the level asks for four tubes, although its ball list fills only one of
    // them.
    EXPECT_TRUE(controller().tubeGenerator->slotList.size() == 4u);
}

TEST_F(GameSceneTest, EveryTubeCountHasALayoutWithThatManyPlaces) {
    StartLevel(MakeLevel(1, 4, {{0, 1}}));
    const TubeGenerator& generator = *controller().tubeGenerator;
    // One layout for each count with both ends included, hence the + 1.
    ASSERT_EQ(generator.tubeSlotList.size(),
              static_cast<std::size_t>(kMaxTubeCount - kMinTubeCount + 1));
    // Layout j must offer at least j + 4 places: four for layout 0, five for layout 1. It is a
    // lower bound, so a layout may have more children than tubes.
    for (std::size_t j = 0; j < generator.tubeSlotList.size(); ++j)
        EXPECT_GE(generator.tubeSlotList[j]->childCount(), j + 4) << "layout " << j;
}

TEST_F(GameSceneTest, WithoutAPlayableLevelTheSceneShowsTheErrorScreenAndNoBoard) {
    // With an empty list there is no level to start, so the scene is loaded by its name instead of
    // through StartLevel.
    SetLevels({});
    GameManager::Instance()->SelectLevel(0);
    ASSERT_TRUE(engine::Scenes::LoadNow("GameScene"));
    Tick();
    engine::SceneObject* screen = engine().Find(NoLevelScreen::kName);
    ASSERT_NE(screen, nullptr);
    engine::SceneObject* title = engine().Find("NoLevelTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<engine::Text>()->text(), NoLevelScreen::kTitle);
    // The controller is there even without a level; only its tubes are missing.
    EXPECT_TRUE(controller().tubeList.empty());
}

TEST_F(GameSceneTest, AStoreThatCannotSaveShowsTheNoticeAndANormalOneDoesNot) {
    StartLevel(MakeLevel(1, 4, {{0, 1}}));
    EXPECT_EQ(engine().Find(UnsavedNotice::kName), nullptr);
    // The string given here is the reason the store reports, and the strip must repeat it word for
    // word. The level is started again afterwards so that the scene is built over the new store.
    engine().ReplacePrefs(std::make_unique<engine::MemoryPrefs>("Progress cannot be saved."));
    StartLevel(MakeLevel(1, 4, {{0, 1}}));
    ASSERT_NE(engine().Find("UnsavedNoticeText"), nullptr);
    EXPECT_EQ(engine().Find("UnsavedNoticeText")->GetComponent<engine::Text>()->text(),
              "Progress cannot be saved.");
}

// A store whose saves fail while `failing` (a full disk), saying so as the real one does.
class FailingPrefs : public engine::MemoryPrefs {
  public:
    // Fails from the moment the store is put in; the test clears the flag to let saves through
    // again.
    bool failing = true;
    // While failing, the short circuit keeps the base class from saving at all; after that its own
    // result is passed on.
    bool Save() override { return !failing && MemoryPrefs::Save(); }
    // Hangs on the same flag as Save, so the reason turns empty as soon as saves are let through.
    std::string NotSavedReason() const override {
        return failing ? "Progress cannot be saved: writing to the data folder failed." : "";
    }
};

TEST_F(GameSceneTest, ASaveThatFailsDuringPlayIsNotLoggedAsSavedAndShowsTheNotice) {
    StartLevel(MakeLevel(1, 4, {{0, 1}}));
    ASSERT_EQ(engine().Find(UnsavedNotice::kName), nullptr);
    auto failing = std::make_unique<FailingPrefs>();
    // Taken before the move, because the engine owns the store from then on. The pointer holds
    // only as long as the store is not replaced again.
    FailingPrefs* store = failing.get();
    engine().ReplacePrefs(std::move(failing));
    // Drops what starting the level has logged, so the checks below see only what follows from the
    // reports.
    log().Clear();

    LevelManager::Instance()->ReportGameResult(1, true, 3);
    EXPECT_FALSE(log().Contains(engine::LogLevel::Info, "is saved")) << "never reported as saved";
    EXPECT_TRUE(
        log().Contains(engine::LogLevel::Error, "the result of level 1 (won) is not saved"));
    // One frame for the strip to catch up with the store.
    Tick();
    ASSERT_NE(engine().Find("UnsavedNoticeText"), nullptr) << "the player sees it in play";
    EXPECT_EQ(engine().Find("UnsavedNoticeText")->GetComponent<engine::Text>()->text(),
              store->NotSavedReason());

    // Space is back: the next save writes the result and the notice goes.
    store->failing = false;
    LevelManager::Instance()->ReportGameResult(1, true, 3);
    // The log was not cleared in between, but the first report was shown to leave no such Info
    // line, so this one comes from the second.
    EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "the result of level 1 (won) is saved"));
    Tick();
    EXPECT_EQ(engine().Find(UnsavedNotice::kName), nullptr);
}

TEST_F(GameSceneTest, TheNoticeFollowsAStoreThatStopsAndStartsSavingDuringPlay) {
    auto changing = std::make_unique<ChangingPrefs>();
    ChangingPrefs* store = changing.get();
    // Put in before the level starts and with an empty reason, so the scene begins without a
    // notice and the strip has to come up during play.
    engine().ReplacePrefs(std::move(changing));
    StartLevel(MakeLevel(1, 4, {{0, 1}}));
    EXPECT_EQ(engine().Find(UnsavedNotice::kName), nullptr);
    // Looks the text up afresh on each call, since the strip comes and goes between rows and a
    // kept pointer could outlive it. "(none)" stands for no strip and equals no reason used here.
    const auto shownText = [&]() -> std::string {
        engine::SceneObject* text = engine().Find("UnsavedNoticeText");
        return text ? text->GetComponent<engine::Text>()->text() : std::string("(none)");
    };
    // Rows: the reason the store gives from now on, and what the strip then says.
    const struct {
        // The order of the rows matters, as each starts from what the one before left: the notice
        // appears, changes its words, goes and comes back.
        std::string reason;
        std::string shown;
    } rows[] = {
        {"Progress cannot be saved: full.", "Progress cannot be saved: full."},
        {"Progress is not saved: cleared.", "Progress is not saved: cleared."},
        {"", "(none)"},
        {"Progress cannot be saved: full.", "Progress cannot be saved: full."},
    };
    for (const auto& row : rows) {
        store->reason = row.reason;
        Tick();
        EXPECT_EQ(shownText(), row.shown) << "reason '" << row.reason << "'";
        // For an empty reason the strip itself has to be gone, not just its words.
        EXPECT_EQ(engine().Find(UnsavedNotice::kName) != nullptr, !row.reason.empty());
    }
}

TEST_F(GameSceneTest, WithAPlayableLevelThereIsNoErrorScreen) {
    StartLevel(MakeLevel(1, 4, {{0, 1}}));
    // The counterpart of the test with an empty level list: the same lookup must find nothing once
    // a level can be played.
    EXPECT_EQ(engine().Find(NoLevelScreen::kName), nullptr);
}

// The parameter is the number of tubes in the level.
class BoardFit : public GameSceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(BoardFit, TubesStandApartInsideTheScreenWithRoomForTheControls) {
    const int count = GetParam();
    StartLevel(MakeLevel(1, count, {{0, 1}}));
    // This and the tube rectangles are in world units with y growing upwards, so yMax is the upper
    // edge.
    const engine::Rect screen = engine::Camera::MainViewport().WorldRect();
    std::vector<engine::Rect> rects;
    // Tube ids start at 1, so rects[i] belongs to tube i + 1; the messages below add the 1 back.
    for (std::int32_t id = 1; id <= count; ++id) {
        rects.push_back(engine::RectTransform(tube(id).gameObject()).WorldRect());
        const engine::Rect& r = rects.back();
        EXPECT_GE(r.xMin(), screen.xMin() + 20) << "tube " << id;
        EXPECT_LE(r.xMax(), screen.xMax() - 20) << "tube " << id;
        // The level label and move counter above, the in-level buttons and a banner below.
        EXPECT_LE(r.yMax(), screen.yMax() - 200) << "tube " << id;
        EXPECT_GE(r.yMin(), screen.yMin() + 280) << "tube " << id;
        // Not too small to aim at on a phone.
        EXPECT_GE(r.width, 120.0f) << "tube " << id;
    }
    for (std::size_t a = 0; a < rects.size(); ++a) {
        for (std::size_t b = a + 1; b < rects.size(); ++b) {
            // One true line is enough: a gap of at least 10 units on either axis. If one tube ends
            // at x = 100, the next may start at 110 but not at 109, unless the two are apart
            // vertically.
            const bool apart = rects[a].xMax() + 10 <= rects[b].xMin() ||
                               rects[b].xMax() + 10 <= rects[a].xMin() ||
                               rects[a].yMax() + 10 <= rects[b].yMin() ||
                               rects[b].yMax() + 10 <= rects[a].yMin();
            EXPECT_TRUE(apart) << "tubes " << a + 1 << " and " << b + 1 << " touch";
        }
    }
    // Tube 1 at the upper left, ids running left to right, row by row.
    for (std::size_t i = 1; i < rects.size(); ++i) {
        // Exact equality decides what a row is, so tubes side by side must share the very same y.
        // Any difference counts as a new row, which must then lie lower.
        const bool sameRow = rects[i].y == rects[i - 1].y;
        EXPECT_TRUE(sameRow ? rects[i].x > rects[i - 1].x : rects[i].y < rects[i - 1].y) << i;
    }
}

// Range leaves out its end, so the + 1 brings kMaxTubeCount in.
INSTANTIATE_TEST_SUITE_P(Counts, BoardFit, ::testing::Range(kMinTubeCount, kMaxTubeCount + 1));

TEST_F(GameSceneTest, TheTubeTemplateHasFourSlotsBottomToTopAndAHiddenHighlight) {
    StartLevel(MakeLevel(1, 4, {{0, 1}}));
    TubeController& first = tube(1);
    ASSERT_EQ(first.tubeSlotList.size(), static_cast<std::size_t>(kTubeCapacity));
    // Slot 0 is the lowest, and each later one must lie strictly higher.
    for (std::size_t i = 1; i < first.tubeSlotList.size(); ++i) {
        EXPECT_GT(first.tubeSlotList[i]->gameObject()->position().y,
                  first.tubeSlotList[i - 1]->gameObject()->position().y);
    }
    ASSERT_TRUE(first.glowEffect);
    // The highlight has to exist but start switched off.
    EXPECT_FALSE(first.glowEffect->activeSelf());
    EXPECT_NE(first.GetComponent<DragController>(), nullptr);
    EXPECT_NE(first.GetComponent<DropController>(), nullptr);
    // Only the glass catches the pointer; the balls let it through to their tube.
    auto* ballImage = first.tubeSlotList[0]->ball->ballImage.get();
    ASSERT_NE(ballImage, nullptr);
    EXPECT_FALSE(ballImage->raycastTarget());
    EXPECT_TRUE(first.GetComponent<engine::Image>()->raycastTarget());
}

TEST_F(GameSceneTest, BallsShowThePictureOfTheirKind) {
    StartLevel(MakeLevel(1, 4, {{5, 0, 23}}));
    // Kinds 5, 0 and 23 all differ from the numbers of the slots they lie in, so a picture chosen
    // by slot would not pass. Only the three filled slots are read.
    for (std::size_t slot = 0; slot < 3; ++slot) {
        const BallController& ball = *tube(1).tubeSlotList[slot]->ball;
        EXPECT_EQ(ball.ballImage->sprite(),
                  BallSprites::List()[static_cast<std::size_t>(ball.ballId)]);
    }
}

TEST_F(GameSceneTest, ThereIsADistinctEmojiForEveryBallKind) {
    const auto& list = BallSprites::List();
    EXPECT_GE(list.size(), static_cast<std::size_t>(kBallKindCount));
    std::set<std::string> glyphs;
    for (const auto& sprite : list) glyphs.insert(sprite->glyph());
    // Two sprites with the same glyph would fall together in the set, so equal sizes mean that no
    // glyph is used twice.
    EXPECT_EQ(glyphs.size(), list.size());
}

TEST_F(GameSceneTest, TheShippedLevelsUseOnlyBallIdsWithAPictureAndTubeCountsWithALayout) {
    const std::optional<std::string> text = engine::Resources::LoadText(LevelFile::kResourcePath);
    ASSERT_TRUE(text.has_value()) << "the level file " << LevelFile::kResourcePath
                                  << " is always shipped in the resources";
    for (const LevelInfo& level : LevelFile::Parse(*text, LevelFile::kResourcePath)) {
        EXPECT_GE(level.TubeCount, GameScene::kFirstTubeCount) << "level " << level.Id;
        EXPECT_LE(level.TubeCount, GameScene::kLastTubeCount) << "level " << level.Id;
        // An id is an index into the picture list, so the highest one allowed is size - 1. The
        // cast turns a negative id into a huge number, which fails as well.
        for (const auto& tubeBalls : level.BallList)
            for (std::int32_t id : tubeBalls)
                EXPECT_LT(static_cast<std::size_t>(id), BallSprites::List().size())
                    << "level " << level.Id;
    }
}

}  // namespace
}  // namespace tumblix::test
