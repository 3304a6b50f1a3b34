/*
 * Tests how pop-ups open, close and are reused, with small templates registered for each test.
 * CreatePopUp makes a window that is not tracked, while CreatePoolablePopUp takes an idle one of
 * that name or builds a new one and lists it in activePopUps. Closing sends a poolable pop-up back
 * to the idle pool or destroys it. Effects begin only when a pop-up starts, so the tests Tick once
 * after creating one and measure time from there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/MotionSettings.h"
#include "game/presentation/PopUpBase.h"
#include "game/presentation/PopUpManager.h"
#include "game/puzzle/SettingsPopUp.h"
#include "game/util/PrefabConstants.h"
#include "tests/harness/BoardFixture.h"

namespace tumblix::test {
namespace {

// The first three templates play the opening effect and are counted in built. The last one has no
// effect and is not counted.
constexpr const char* kPlain = "Prefabs/Test/Plain";
constexpr const char* kOther = "Prefabs/Test/Other";
constexpr const char* kThird = "Prefabs/Test/Third";
constexpr const char* kStill = "Prefabs/Test/Still";
// The alpha given to the dim image in the templates. An opening that has finished must end at
// exactly this value.
constexpr float kTemplateDim = 0.6f;

/// Pop-ups on an empty canvas, from small templates: a window root with a dimming image and
/// OK and cancel buttons.
class PopUpManagerTest : public BoardFixture {
  protected:
    // Registers the templates after the base set-up and creates the canvas that pop-ups are
    // expected to be placed under.
    void SetUp() override {
        BoardFixture::SetUp();
        canvas = engine().CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        for (const char* path : {kPlain, kOther, kThird}) {
            engine::Templates::Register(path, [this](engine::SceneObject& root) {
                Build(root, true);
                ++built;
            });
        }
        engine::Templates::Register(kStill, [](engine::SceneObject& root) { Build(root, false); });
    }

    // Fills in by hand the fields PopUpBase works with: the effect switch, the dim image and the
    // two buttons. The dim gets its alpha here, before the pop-up starts, because the opening
    // effect fades up to it.
    static void Build(engine::SceneObject& root, bool effect) {
        auto* popUp = root.AddComponent<PopUpBase>();
        popUp->activateEffect = effect;
        engine::SceneObject* dim = root.engine()->CreateObject("Dim", &root);
        auto* image = dim->AddComponent<engine::Image>();
        image->SetColor({0.0f, 0.0f, 0.0f, kTemplateDim});
        popUp->transparentBG = image;
        for (const char* name : {"Ok", "Cancel"}) {
            engine::SceneObject* button = root.engine()->CreateObject(name, &root);
            button->AddComponent<engine::Image>();
            (std::string(name) == "Ok" ? popUp->okButton : popUp->cancelButton) =
                button->AddComponent<engine::Button>();
        }
    }

    PopUpManager& manager() { return *PopUpManager::Instance(); }
    static PopUpBase* Base(engine::SceneObject* popUp) { return popUp->GetComponent<PopUpBase>(); }

    engine::SceneObject* canvas = nullptr;
    // Counts how often a counted template is really built, which tells a reused pop-up from a new
    // one.
    int built = 0;
};

// What the window scale and the dim alpha should be at a time counted from the pop-up's start.
struct EffectPoint {
    double seconds;
    float scale;
    float alpha;
};

TEST_F(PopUpManagerTest, OpeningEffectGrowsOvershootsSettlesThenDims) {
    // Scale 1.2 at 0.3 s, 0.9 at 0.4 s, 1 at 0.45 s; the dim rises from 0 at 0.45 s to the
    // template's alpha at 0.65 s.
    const std::vector<EffectPoint> points = {
        {0.30, 1.2f, 0.0f}, {0.40, 0.9f, 0.0f}, {0.45, 1.0f, 0.0f}, {0.65, 1.0f, kTemplateDim}};
    engine::SceneObject* popUp = manager().CreatePopUp(kPlain, nullptr);
    Tick();  // the pop-up starts: scale 0, the effect begins
    const double opened = engine::Time::timeAsDouble();
    EXPECT_FLOAT_EQ(popUp->localScale().x, 0.0f);
    for (const EffectPoint& point : points) {
        // Steps to the first frame at or after the point. At 60 frames per second the points fall
        // on whole frames, 0.30 s on frame 18 and 0.45 s on frame 27, and the 1e-6 keeps summed
        // rounding from costing one more frame.
        AdvanceUntil([&] { return engine::Time::timeAsDouble() - opened >= point.seconds - 1e-6; });
        EXPECT_NEAR(popUp->localScale().x, point.scale, 1e-3) << "at " << point.seconds << " s";
        EXPECT_NEAR(Base(popUp)->transparentBG->alpha(), point.alpha, 1e-3)
            << "at " << point.seconds << " s";
    }
}

TEST_F(PopUpManagerTest, ReduceMotionOpensWithoutOvershootAndSooner) {
    // Per switch state: the largest scale on the way in, when the window reaches full size and
    // when the dim is complete, in virtual seconds after the pop-up starts.
    struct Case {
        bool reduced;
        float peakScale;
        double fullSizeAt;
        double dimmedAt;
    };
    const std::vector<Case> cases = {
        {false, PopUpBase::kOvershootScale, 0.45, 0.65},
        {true, 1.0f, MotionSettings::kCalmOpeningDuration,
         MotionSettings::kCalmOpeningDuration + PopUpBase::kDimDuration},
    };
    for (const Case& c : cases) {
        // Set before the pop-up is created, so that its whole opening runs under this setting.
        MotionSettings::SetReduced(c.reduced);
        engine::SceneObject* popUp = manager().CreatePopUp(kPlain, nullptr);
        Tick();
        const double opened = engine::Time::timeAsDouble();
        float peak = 0.0f;
        // A value of -1 means not reached yet. If the window or the dim never gets there, the
        // comparison after the loop fails.
        double fullSizeAt = -1.0;
        double dimmedAt = -1.0;
        // The condition also does the measuring: it is run as frames advance, records what it
        // sees, and ends the wait after one second, well past both openings.
        AdvanceUntil([&] {
            const double t = engine::Time::timeAsDouble() - opened;
            const float scale = popUp->localScale().x;
            peak = std::max(peak, scale);
            // Full size for good: reached 1 and never left it after the last overshoot.
            if (std::abs(scale - 1.0f) > 1e-3f)
                fullSizeAt = -1.0;
            else if (fullSizeAt < 0.0)
                fullSizeAt = t;
            // Keeps the first match only. Unlike the scale, the dim does not overshoot, so there
            // is no need to start over.
            if (dimmedAt < 0.0 &&
                std::abs(Base(popUp)->transparentBG->alpha() - kTemplateDim) < 1e-3f) {
                dimmedAt = t;
            }
            return t >= 1.0;
        });
        const char* label = c.reduced ? "reduced" : "full motion";
        EXPECT_NEAR(peak, c.peakScale, 1e-3) << label;
        EXPECT_NEAR(fullSizeAt, c.fullSizeAt, 1.0 / 60.0 + 1e-6) << label;
        EXPECT_NEAR(dimmedAt, c.dimmedAt, 1.0 / 60.0 + 1e-6) << label;
        // Closes the window and lets a frame pass, so the next case opens without it.
        Base(popUp)->ClosePopUp();
        Tick();
    }
}

TEST_F(PopUpManagerTest, WithoutTheEffectThePopUpShowsAtOnce) {
    engine::SceneObject* popUp = manager().CreatePopUp(kStill, nullptr);
    Tick();
    EXPECT_EQ(popUp->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(Base(popUp)->transparentBG->alpha(), kTemplateDim);
}

// Zero offsets mean that the window's edges lie on those of the canvas. Since CreatePopUp does not
// list the window as active, CloseAllPopUps leaves it open, and the Tick gives any pending
// destruction time to show.
TEST_F(PopUpManagerTest, CreatePopUpCoversTheCanvasAndStaysOutOfTheActiveList) {
    engine::SceneObject* popUp = manager().CreatePopUp(kPlain, nullptr);
    EXPECT_EQ(popUp->parent(), canvas);
    EXPECT_EQ(popUp->localPosition().x, 0.0f);
    const engine::RectTransform rect(popUp);
    EXPECT_EQ(rect.offsetMin().x, 0.0f);
    EXPECT_EQ(rect.offsetMax().y, 0.0f);
    EXPECT_TRUE(manager().activePopUps.empty());
    manager().CloseAllPopUps();
    Tick();
    EXPECT_TRUE(popUp->activeInHierarchy());
}

TEST_F(PopUpManagerTest, OkAndCancelBothClose) {
    for (bool ok : {true, false}) {
        engine::SceneObject* popUp = manager().CreatePopUp(kStill, nullptr);
        Tick();
        (ok ? Base(popUp)->okButton : Base(popUp)->cancelButton)->Press();
        // Closing only marks the object, which stays readable until the frame is over. That is why
        // it can be checked here, before the Tick.
        EXPECT_TRUE(popUp->destroyPending()) << (ok ? "ok" : "cancel");
        Tick();
    }
}

// The pool keeps one idle pop-up for each name, so the second add builds nothing and built stays
// at 1. The first request takes the idle one, the second finds none and builds, which brings built
// to 2 with both listed as active.
TEST_F(PopUpManagerTest, TheIdlePoolHandsOutItsPopUpOnceThenBuildsANewOne) {
    manager().AddPopUpToPool(kPlain);
    manager().AddPopUpToPool(kPlain);
    EXPECT_EQ(built, 1);
    engine::SceneObject* idle = manager().IdlePopUp(kPlain);
    ASSERT_NE(idle, nullptr);
    EXPECT_FALSE(idle->activeSelf());

    engine::SceneObject* first = manager().CreatePoolablePopUp(kPlain, nullptr);
    EXPECT_EQ(first, idle);
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_EQ(first->parent(), canvas);
    EXPECT_EQ(Base(first)->popUpName, kPlain);
    EXPECT_TRUE(Base(first)->isPoolable);
    EXPECT_FALSE(manager().IsIdle(kPlain));

    engine::SceneObject* second = manager().CreatePoolablePopUp(kPlain, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(built, 2);
    EXPECT_EQ(manager().activePopUps.size(), 2u);
}

TEST_F(PopUpManagerTest, CloseAllReturnsEveryHandedOutPopUpToTheIdlePool) {
    std::vector<engine::SceneObject*> handedOut;
    for (const char* path : {kPlain, kOther, kThird}) {
        manager().AddPopUpToPool(path);
        handedOut.push_back(manager().CreatePoolablePopUp(path, nullptr));
    }
    Tick();
    manager().CloseAllPopUps();
    EXPECT_TRUE(manager().activePopUps.empty());
    EXPECT_EQ(manager().IdleCount(), 3u);
    for (engine::SceneObject* popUp : handedOut) {
        EXPECT_FALSE(popUp->activeSelf());
        // Pooled pop-ups are parked under the manager's own object, away from the canvas.
        EXPECT_EQ(popUp->parent(), manager().gameObject());
    }
}

TEST_F(PopUpManagerTest, ASecondPoolablePopUpOfOneNameIsDestroyedOnCloseNotStuckOnScreen) {
    manager().AddPopUpToPool(kPlain);
    engine::SceneObject* pooled = manager().CreatePoolablePopUp(kPlain, nullptr);
    engine::SceneObject* extra = manager().CreatePoolablePopUp(kPlain, nullptr);
    // Marks the second window as poolable under the same name, so that both compete for the one
    // idle place. The one closed first gets it and the other is destroyed.
    Base(extra)->isPoolable = true;
    Base(extra)->popUpName = kPlain;
    Tick();
    Base(pooled)->ClosePopUp();
    Base(extra)->ClosePopUp();
    EXPECT_EQ(manager().IdlePopUp(kPlain), pooled);
    EXPECT_TRUE(extra->destroyPending());
    EXPECT_TRUE(manager().activePopUps.empty());
}

TEST_F(PopUpManagerTest, PreloadedPopUpsWaitInTheIdlePool) {
    engine::SceneObject* holder = engine().CreateObject("SecondManager");
    // A second manager object only preloads; the first stays the instance.
    auto* second = holder->AddComponent<PopUpManager>();
    second->AddPreloadPopUp({kPlain, kOther});
    // Preloading happens once the new manager starts, so the idle pool is checked only after a
    // frame.
    Tick();
    EXPECT_TRUE(second->IsIdle(kPlain));
    EXPECT_TRUE(second->IsIdle(kOther));
    EXPECT_EQ(built, 2);
}

TEST_F(PopUpManagerTest, ActivePopUpCountIsLogged) {
    // A poolable pop-up is used because a plain one would not be counted.
    manager().CreatePoolablePopUp(kPlain, nullptr);
    manager().PrintActivePopUps();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Active PopUp Count : 1"));
}

TEST_F(PopUpManagerTest, TheDimLayerTakesThePointerSoNothingBehindIsTouched) {
    // At the left edge, outside the pop-up's window: only the dim covers it.
    engine::SceneObject* behind = engine().CreateObject("Behind", canvas);
    engine::RectTransform rect(behind);
    rect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    rect.SetSizeDelta({60.0f, 400.0f});
    rect.SetAnchoredPosition({30.0f, 0.0f});
    behind->AddComponent<engine::Image>();
    int clicks = 0;
    behind->AddComponent<engine::Button>()->onClick().AddListener([&] { ++clicks; });
    // A point 2% in from the left edge, at mid height, where the button is and the settings window
    // is not.
    const engine::Vec2 point = WindowPoint(0.02f, 0.5f);
    // Press and release are posted in separate frames, so each is handled on its own.
    auto click = [&] {
        auto& events = engine::EventSystem::Of(engine());
        events.PostPointerDown(point, engine::kMousePointerId);
        Tick();
        events.PostPointerUp(point, engine::kMousePointerId);
        Tick();
    };
    click();
    // Shows that the button can be hit at this point. Without this, an unchanged count later would
    // not prove that the dim blocks it.
    ASSERT_EQ(clicks, 1);
    manager().CreatePopUp(PrefabConstants::POPUP_SETTINGS, nullptr);
    Tick();  // the opening effect only scales the window: the dim covers the screen at once
    click();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace tumblix::test
