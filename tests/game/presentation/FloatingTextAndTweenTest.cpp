/*
 * Exercises floating texts and the looping scale, shake and button tweens on a virtual clock. The
 * text tests create messages through TweenHelper, whose objects are destroyed after their fade, or
 * through TweenPoolableHelper, whose objects go back to a named pool. The component tests add a
 * tween to a bare object, set its fields before the first Tick, then step frames and inspect
 * scale, position or the sequence state. Times in seconds turn into frame indexes at 60 frames per
 * second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/pool/Pools.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizedUI.h"
#include "game/presentation/TweenComponents.h"
#include "game/presentation/TweenHelper.h"
#include "game/util/Constants.h"
#include "tests/harness/BoardFixture.h"

namespace tumblix::test {
namespace {

/// The game scene on a small board: its canvas, camera and the floating-text pools.
class FloatingTextTest : public BoardFixture {
  protected:
    // The base fixture must be set up first, since StartLevel builds on it. The level itself does
    // not matter to these tests; starting it brings in the canvas, the camera and the pools.
    void SetUp() override {
        BoardFixture::SetUp();
        StartLevel(MakeLevel(1, 4, {{0, 1}, {1, 0}}));
    }
    // Passing true also searches inactive children, so the text is still found after a pooled
    // object has been switched off.
    static engine::Text* TextOf(engine::SceneObject* object) {
        return object->GetComponentInChildren<engine::Text>(true);
    }
    /// The world point the main camera shows at the screen centre.
    static engine::Vec3 ScreenCentreInWorld() {
        const engine::Vec3 origin = engine::Camera::main()->WorldToScreenPoint({0, 0, 0});
        // The camera fits the canvas centred, so the origin is the centre.
        EXPECT_NEAR(origin.x, engine::Screen::width() * 0.5f, 0.5f);
        return {0.0f, 0.0f, 0.0f};
    }
};

// Follows one unpooled message from creation to destruction: first its anchor and text, then the
// drift halfway through, then the moment it disappears.
TEST_F(FloatingTextTest, AMessageSitsOnItsAnchorDriftsFadesAndIsGoneAfterItsFade) {
    TweenUI* text = TweenHelper::CreateTween("Hello", std::string_view{}, false);
    ASSERT_NE(text, nullptr);
    engine::SceneObject* object = text->gameObject();
    const engine::RectTransform rect(object);
    EXPECT_EQ(rect.anchorMin().y, 0.8f);
    EXPECT_EQ(rect.anchorMin().x, 0.5f);
    EXPECT_EQ(rect.anchoredPosition().y, 0.0f);
    EXPECT_EQ(TextOf(object)->text(), "Hello");
    EXPECT_EQ(TweenHelper::Texts().size(), 1u);

    text->SetDuration(0.5f, 1.0f);  // the drift ends before the fade; the fade decides
    Tick();
    // Taken after the first Tick, so the drift and the lifetime are both measured from the frame
    // in which the text has started.
    const float startY = object->position().y;
    const double started = engine::Time::timeAsDouble();
    // A Ref turns false once its object is destroyed, whereas the raw pointer would dangle. That
    // makes it the only handle fit for the wait below.
    const engine::Ref<engine::SceneObject> ref(object);
    AdvanceSeconds(0.5);
    // Half a second is the whole drift, so the text has risen by the full moveDiffY, while the
    // one-second fade is only partly done.
    EXPECT_NEAR(ref->position().y - startY, text->moveDiffY, 1e-2);
    EXPECT_LT(TextOf(ref.get())->alpha(), 1.0f);
    AdvanceUntil([&] { return !ref; }, 2.0);
    // The object may vanish up to one frame after the fade ends, hence the tolerance of 1/60 s
    // plus a little for rounding.
    EXPECT_NEAR(engine::Time::timeAsDouble() - started, 1.0, 1.0 / 60 + 1e-6);
    EXPECT_TRUE(TweenHelper::Texts().empty());
}

TEST_F(FloatingTextTest, ALocalizedTemplateReadsTheMessageAsATranslationKey) {
    // The LocalizedUI on the root is what makes the difference: with it the message is stored as
    // the localization key, without it the message goes straight into the text.
    engine::Templates::Register("Prefabs/TestLocalizedMessage", [](engine::SceneObject& root) {
        root.AddComponent<engine::Text>();
        root.AddComponent<LocalizedUI>();
        root.AddComponent<TweenUI>();
    });
    TweenUI* tween = TweenHelper::CreateCustomTween(
        "ui.popup.levelcompleted.maxlevel", "Prefabs/TestLocalizedMessage", {0.5f, 0.8f}, nullptr);
    ASSERT_NE(tween, nullptr);
    auto* localized = tween->gameObject()->GetComponent<LocalizedUI>();
    EXPECT_EQ(localized->localizationKey, "ui.popup.levelcompleted.maxlevel");
    // The parameters must be present but empty: the optional is set, and the list inside it holds
    // nothing.
    ASSERT_TRUE(localized->localizationParameters.has_value());
    EXPECT_TRUE(localized->localizationParameters->empty());
    // The plain template shows the message as it stands.
    TweenUI* plain =
        TweenHelper::CreateTween("ui.popup.levelcompleted.maxlevel", std::string_view{}, false);
    EXPECT_EQ(TextOf(plain->gameObject())->text(), "ui.popup.levelcompleted.maxlevel");
    EXPECT_EQ(plain->gameObject()->GetComponentInChildren<LocalizedUI>(true), nullptr);
}

// Each row gives a value, its kind, how many texts it makes and how they look. Zero hit points
// make no text, yet zero coins still show "+0". Only a hit point gain turns green; a loss keeps
// the template colour.
TEST_F(FloatingTextTest, HitPointsAndCoinsShowTheirSignedNumber) {
    const engine::Vec3 centre = ScreenCentreInWorld();
    const engine::Color templateColor = engine::Color::White();
    struct Case {
        int value;
        bool coin;
        std::size_t made;
        const char* text;
        bool green;
    };
    for (const Case c : {Case{0, false, 0, "", false}, Case{15, false, 1, "+15", true},
                         Case{-7, false, 1, "-7", false}, Case{0, true, 1, "+0", false},
                         Case{25, true, 1, "+25", false}}) {
        // Clears the text of the previous row, so that Texts() holds just what this row creates
        // and index 0 is the right one.
        TweenPoolableHelper::DestroyAllTweens();
        if (c.coin) {
            TweenPoolableHelper::CreateCoinTween(c.value, centre, nullptr);
        } else {
            TweenPoolableHelper::CreateHitPointTween(c.value, centre, nullptr);
        }
        const std::vector<engine::SceneObject*> texts = TweenPoolableHelper::Texts();
        ASSERT_EQ(texts.size(), c.made) << c.value;
        // With no text made there is no element 0 to look at, so the row ends here.
        if (c.made == 0) continue;
        EXPECT_EQ(TextOf(texts[0])->text(), c.text);
        const engine::Color color = TextOf(texts[0])->color();
        if (c.green) {
            EXPECT_EQ(color.r, 0.0f);
            EXPECT_EQ(color.g, 1.0f);
        } else if (!c.coin) {
            // Red alone tells the two colours apart: white has 1 and the green of a gain has 0.
            // Coins are left out of the colour check.
            EXPECT_EQ(color.r, templateColor.r);
        }
        // The text was created at the world point of the screen centre, so its local position
        // should come out near the origin of its parent.
        EXPECT_NEAR(texts[0]->localPosition().x, 0.0f, 0.5f);
        EXPECT_NEAR(texts[0]->localPosition().y, 0.0f, 0.5f);
    }
}

TEST_F(FloatingTextTest, APooledTextReturnsAfterItsFadeAndComesBackFresh) {
    // The checks below expect the idle count to drop by one and then recover, which needs at least
    // one idle object to begin with.
    const int idle = engine::Pools::IdleCount(Constants::POOL_TWEEN_MESSAGE);
    ASSERT_GT(idle, 0);
    TweenPoolableUI* first = TweenPoolableHelper::CreateTween("One", std::string_view{}, true);
    ASSERT_NE(first, nullptr);
    engine::SceneObject* object = first->gameObject();
    EXPECT_EQ(engine::Pools::IdleCount(Constants::POOL_TWEEN_MESSAGE), idle - 1);
    // Remembered before any fading, as the value the text must have again once it is back in the
    // pool and when it is reused.
    const float templateAlpha = first->initialColor().a;
    AdvanceSeconds(0.5);
    EXPECT_LT(TextOf(object)->alpha(), templateAlpha);
    // In total 1.1 s have passed, enough for the fade to end. The object is switched off and not
    // destroyed, so the raw pointer can still be read below.
    AdvanceSeconds(0.6);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(engine::Pools::IdleCount(Constants::POOL_TWEEN_MESSAGE), idle);
    EXPECT_TRUE(TweenPoolableHelper::Texts().empty());
    // The alpha is already restored on return, so a reused text does not begin faded out.
    EXPECT_FLOAT_EQ(TextOf(object)->alpha(), templateAlpha);

    // Taken again (last returned, first out): starts from the template colour, drifting anew.
    TweenPoolableUI* again = TweenPoolableHelper::CreateTween("Two", std::string_view{}, true);
    ASSERT_NE(again, nullptr);
    EXPECT_FLOAT_EQ(TextOf(again->gameObject())->alpha(), templateAlpha);
    EXPECT_EQ(TextOf(again->gameObject())->text(), "Two");
    Tick();
    // Sampled after a Tick so that the second drift has begun. A height that grows from here shows
    // that the tween runs again on reuse.
    const float y = again->gameObject()->position().y;
    AdvanceSeconds(0.25);
    EXPECT_GT(again->gameObject()->position().y, y);
}

TEST_F(FloatingTextTest, DestroyAllReturnsEveryPooledTextAndMotivationIsSmall) {
    // The three texts below come from two pools: the motivation text from its own, the other two
    // from the message pool. The clean-up has to empty both, so the test ends by checking the idle
    // count of one and the taken count of the other.
    const int idle = engine::Pools::IdleCount(Constants::POOL_TWEEN_MOTIVATION);
    TweenPoolableUI* motivation =
        TweenPoolableHelper::CreateMotivationTween("Great!", {0.5f, 0.5f});
    ASSERT_NE(motivation, nullptr);
    EXPECT_EQ(motivation->gameObject()->localScale().y, 0.2f);
    TweenPoolableHelper::CreateTween("A", {0.2f, 0.2f});
    // This overload places the text by a world point, the line above by a pair of screen
    // fractions.
    TweenPoolableHelper::CreateTween("B", engine::Vec3{10.0f, 20.0f, 0.0f}, {});
    EXPECT_EQ(TweenPoolableHelper::Texts().size(), 3u);
    TweenPoolableHelper::DestroyAllTweens();
    EXPECT_TRUE(TweenPoolableHelper::Texts().empty());
    EXPECT_EQ(engine::Pools::IdleCount(Constants::POOL_TWEEN_MOTIVATION), idle);
    EXPECT_EQ(engine::Pools::TakenCount(Constants::POOL_TWEEN_MESSAGE), 0);
}

// An unknown pool name gives a null pointer and an error that names the pool, so callers have to
// expect null.
TEST_F(FloatingTextTest, AMissingPoolCreatesNothing) {
    EXPECT_EQ(TweenPoolableHelper::CreateTween("x", engine::Vec2{0.5f, 0.5f}, "Pool_None"),
              nullptr);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Pool_None"));
}

// ---- the tween components ----

class TweenComponentTest : public BoardFixture {
  protected:
    // Starts at scale 1, which Resting and Moving take as the resting value.
    engine::SceneObject* Object() {
        engine::SceneObject* object = engine().CreateObject("Pulsing");
        object->SetLocalScale({1.0f, 1.0f, 1.0f});
        return object;
    }
    /// Scale x sampled each frame for `seconds`, from the frame the component starts.
    std::vector<float> Samples(engine::SceneObject* object, double seconds) {
        std::vector<float> out;
        // Adding 0.5 before the cast rounds to the nearest frame, so 4.5 s gives 270 samples even
        // if the product falls slightly short. Sample i therefore lies about i / 60 s after the
        // start.
        const long frames = static_cast<long>(seconds * 60.0 + 0.5);
        for (long i = 0; i < frames; ++i) {
            Tick();
            out.push_back(object->localScale().x);
        }
        return out;
    }
    // True if each sampled frame strictly between the two times is at scale 1. The frame on either
    // boundary is skipped, since a tween may start or end there: for 3 to 4 s the indexes run from
    // 181 to 239.
    static bool Resting(const std::vector<float>& s, double from, double to) {
        for (std::size_t i = static_cast<std::size_t>(from * 60.0) + 1;
             i < static_cast<std::size_t>(to * 60.0) && i < s.size(); ++i)
            if (std::abs(s[i] - 1.0f) > 1e-4f) return false;
        return true;
    }
    // True as soon as one frame between the two times leaves scale 1. One is enough because a
    // punch swings through 1 on its way. The limit is ten times that of Resting, so rounding noise
    // does not count as movement.
    static bool Moving(const std::vector<float>& s, double from, double to) {
        for (std::size_t i = static_cast<std::size_t>(from * 60.0) + 1;
             i < static_cast<std::size_t>(to * 60.0) && i < s.size(); ++i)
            if (std::abs(s[i] - 1.0f) > 1e-3f) return true;
        return false;
    }
};

// The defaults are a 3 s wait, a 1 s punch and another 3 s wait, 7 s in all. Sampling for 10 s
// leaves time to see that the sequence has ended and does not repeat.
TEST_F(TweenComponentTest, DefaultScaleWaitsPunchesWaitsAndStops) {
    engine::SceneObject* object = Object();
    auto* pulse = object->AddComponent<TweenScale>();
    const std::vector<float> s = Samples(object, 10.0);
    EXPECT_TRUE(Resting(s, 0.0, 3.0));
    EXPECT_TRUE(Moving(s, 3.0, 4.0));
    EXPECT_TRUE(Resting(s, 4.0, 10.0));
    EXPECT_FALSE(pulse->sequence().IsActive());
}

TEST_F(TweenComponentTest, LoopsRepeatTheCycleWithAndWithoutPauses) {
    struct Case {
        float before;
        float after;
        double cycle;
    };
    for (const Case c : {Case{3.0f, 3.0f, 7.0}, Case{0.0f, 0.0f, 1.0}, Case{0.5f, 0.0f, 1.5}}) {
        engine::SceneObject* object = Object();
        auto* pulse = object->AddComponent<TweenScale>();
        pulse->isLoop = true;
        pulse->prependDelay = c.before;
        pulse->appendDelay = c.after;
        const std::vector<float> s = Samples(object, c.cycle * 3);
        for (int k = 0; k < 3; ++k) {
            const double t0 = k * c.cycle;
            if (c.before > 0) {
                EXPECT_TRUE(Resting(s, t0, t0 + c.before)) << c.cycle << " " << k;
            }
            EXPECT_TRUE(Moving(s, t0 + c.before, t0 + c.before + 1.0)) << c.cycle << " " << k;
        }
        // Still active after three full cycles, which a sequence without the loop would not be.
        EXPECT_TRUE(pulse->sequence().IsActive());
        engine::DestroyImmediate(object);
    }
}

// With the punch off, punchScale is the scale to grow to. One cycle is 1 s of growth and a 0.5 s
// pause, so 90 frames: sample 85 is still in the pause and sample 92 is just into the second
// growth.
TEST_F(TweenComponentTest, WithoutPunchItGrowsAndJumpsBackAtEachRepetition) {
    engine::SceneObject* object = Object();
    auto* grow = object->AddComponent<TweenScale>();
    grow->usePunchScale = false;
    grow->punchScale = 1.5f;
    grow->prependDelay = 0.0f;
    grow->appendDelay = 0.5f;
    grow->isLoop = true;
    const std::vector<float> s = Samples(object, 3.0);
    EXPECT_NEAR(s[59], 1.5f, 1e-3);  // grown at 1 s, held through the pause
    EXPECT_NEAR(s[85], 1.5f, 1e-3);
    EXPECT_LT(s[92], 1.1f);  // the second repetition starts again from 1
}

TEST_F(TweenComponentTest, InitialScaleZeroHidesTheObjectUntilItsStep) {
    engine::SceneObject* hidden = engine().CreateObject("Hidden2");
    // The fields are set inside a template so that they already hold when the object is
    // instantiated. The zero scale is expected right after that, before any Tick.
    engine::Templates::Register("Prefabs/Test/Zero", [](engine::SceneObject& root) {
        auto* pulse = root.AddComponent<TweenScale>();
        pulse->setInitialScaleToZero = true;
        pulse->usePunchScale = false;
        pulse->punchScale = 1.0f;
    });
    engine::SceneObject* zero = engine::Templates::Instantiate("Prefabs/Test/Zero", hidden);
    EXPECT_EQ(zero->localScale().x, 0.0f);
    const std::vector<float> s = Samples(zero, 4.5);
    EXPECT_EQ(s[170], 0.0f);  // still hidden just before 3 s
    // The default 3 s delay and the 1 s growth end at 4 s, so the last sample at 4.5 s shows the
    // final scale.
    EXPECT_NEAR(s.back(), 1.0f, 1e-3);
}

TEST_F(TweenComponentTest, ShakeLoopsAndPauseOnlyActsOnABuiltLoop) {
    engine::SceneObject* idle = engine().CreateObject("Idle");
    auto* still = idle->AddComponent<TweenShake>();
    // Without playOnStart no sequence is built, and pausing or resuming must neither crash nor
    // create one.
    still->playOnStart = false;
    Tick();
    still->PauseTween();
    still->ResumeTween();
    EXPECT_FALSE(still->sequence().IsActive());
    EXPECT_FALSE(engine::Tweens::IsTweening(idle));

    engine::SceneObject* object = engine().CreateObject("Shaking");
    auto* shake = object->AddComponent<TweenShake>();
    Tick();
    AdvanceSeconds(0.25);
    EXPECT_TRUE(engine::Tweens::IsTweening(object));
    AdvanceSeconds(0.5);  // resting in the 3 s pause
    EXPECT_EQ(object->localPosition().x, 0.0f);
    // Pausing stops the playing but keeps the sequence, which is why resuming can carry on with
    // it.
    shake->PauseTween();
    EXPECT_FALSE(shake->sequence().IsPlaying());
    shake->ResumeTween();
    EXPECT_TRUE(shake->sequence().IsPlaying());
    // Seven more seconds take the shake well past its 3 s pause, so a sequence that is still
    // active here is looping.
    AdvanceSeconds(7.0);
    EXPECT_TRUE(shake->sequence().IsActive());
}

TEST_F(TweenComponentTest, AButtonBreathesFiftyTimesAndSettlesAtOne) {
    engine::SceneObject* object = Object();
    object->AddComponent<engine::Image>();
    object->AddComponent<engine::Button>();
    auto* breath = object->AddComponent<ButtonTweenerUI>();
    Tick();
    AdvanceSeconds(0.4);
    EXPECT_NEAR(object->localScale().x, 1.05f, 1e-3);
    // The end is bracketed: at 79.4 s the sequence is still active, and at 80.1 s it has finished
    // with the scale back at 1.
    AdvanceSeconds(79.0);
    EXPECT_TRUE(breath->sequence().IsActive());
    AdvanceSeconds(0.7);
    EXPECT_FALSE(breath->sequence().IsActive());
    EXPECT_FLOAT_EQ(object->localScale().x, 1.0f);
}

}  // namespace
}  // namespace tumblix::test
