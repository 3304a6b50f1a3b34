/*
 * Runs tweens and sequences on a simulated clock, frame by frame, and checks where their targets
 * stand, when callbacks fire and what is left active. A typical test makes an object, starts a
 * tween on it through Tweens, advances some frames and compares the object's transform with a
 * value worked out from the ease. The fixture steps 1/60 s a frame; tests that need another step
 * or fresh settings build their own EngineHarness. Tweens move only while frames advance, so the
 * order of making, configuring and ticking is part of what is tested.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/harness/EngineFixture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::SceneObject;
using engine::Sequence;
using engine::Tween;
using engine::Tweens;
using engine::Vec3;

class TweenTest : public tumblix::test::EngineFixture {
  protected:
    // The position is set before the object is handed out, so a tween made on it later starts from
    // there.
    SceneObject* Make(const std::string& name, Vec3 local = {}) {
        SceneObject* o = engine().CreateObject(name);
        o->SetLocalPosition(local);
        return o;
    }
};

// Makes a tween from inside a component's OnUpdate, on the frame it is told to.
class Starter : public engine::Component {
  public:
    std::function<void()> make;
    std::int64_t atFrame = 0;
    double madeAt = -1;

  protected:
    // The frame check lets make run in one frame only, although OnUpdate is called again in later
    // ones. The time is noted before make runs, so the caller can measure the tween's age from it.
    void OnUpdate() override {
        if (engine::Time::frameCount() == atFrame && make) {
            madeAt = engine::Time::timeAsDouble();
            make();
        }
    }
};

struct TimingCase {
    float duration;
    double step;
    long framesToEnd;  // frames after the one the tween is made in
};

TEST(TweenTiming, EndsOnTheFirstFrameAtOrAfterItsDuration) {
    // Whole-number cases test rounding too. 0.3f is slightly more than 0.3, yet three steps of 0.1
    // s must count as reaching it, which is why the age check further down allows 1e-6 s of slack.
    const TimingCase cases[] = {
        {0.25f, 1.0 / 60.0, 15}, {0.25f, 1.0 / 30.0, 8}, {0.1f, 1.0 / 60.0, 6},
        {0.075f, 1.0 / 60.0, 5}, {1.0f, 1.0 / 60.0, 60}, {0.3f, 0.1, 3},
        {0.25f, 0.1, 3},         {0.0f, 1.0 / 60.0, 0},
    };
    for (const TimingCase& c : cases) {
        for (bool inUpdate : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << c.duration << " s at " << c.step << " s frames"
                         << (inUpdate ? ", made in OnUpdate" : ", made between frames"));
            // The step is fixed when the harness is built, so each case needs its own.
            tumblix::test::EngineHarness h(c.step);
            h.AdvanceFrames(7);  // start somewhere after time 0
            SceneObject* o = h.engine().CreateObject("Mover");
            int completions = 0;
            std::int64_t completedFrame = -1;
            auto make = [&] {
                Tweens::Move(o, {100, 0, 0}, c.duration).OnComplete([&] {
                    ++completions;
                    completedFrame = engine::Time::frameCount();
                });
            };
            std::int64_t madeFrame = 0;
            double madeAt = 0;
            if (inUpdate) {
                auto* s = o->AddComponent<Starter>();
                s->make = make;
                // The next Tick raises the frame count by one, and Starter compares against the
                // count it sees during that frame.
                s->atFrame = engine::Time::frameCount() + 1;
                h.Tick();
                madeFrame = s->atFrame;
                madeAt = s->madeAt;
            } else {
                make();
                // Between frames, the count and time still belong to the last finished frame, so
                // the tween's age is measured from there.
                madeFrame = engine::Time::frameCount();
                madeAt = engine::Time::timeAsDouble();
            }
            // The frame the tween is made in moves it by nothing.
            if (c.duration > 0) {
                EXPECT_EQ(o->position().x, 0.0f);
            }
            // The limit of 1000 frames ends the loop if the tween never completes; the checks
            // below then fail instead of the test hanging.
            while (completions == 0 && engine::Time::frameCount() < madeFrame + 1000) {
                EXPECT_LT(o->position().x, 100.0f) << "at frame " << engine::Time::frameCount();
                h.Tick();
            }
            EXPECT_EQ(completions, 1);
            // A tween of zero length made in OnUpdate ends within that same frame, 0 frames later.
            // Made between frames, it has to wait for the next Tick, so the least is 1.
            EXPECT_EQ(completedFrame - madeFrame, std::max<long>(c.framesToEnd, inUpdate ? 0 : 1));
            EXPECT_EQ(o->position().x, 100.0f);  // exactly the end value
            // The end frame is at or after the duration, the frame before it was not.
            EXPECT_GE(engine::Time::timeAsDouble() - madeAt, c.duration - 1e-6);
            // Extra frames after the end would show a completion callback that fires again.
            h.AdvanceFrames(3);
            EXPECT_EQ(completions, 1);
        }
    }
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndOthersCanBeChosen) {
    struct Case {
        Ease ease;
        bool set;
        float atHalf;  // fraction of the change at half the duration
    };
    const Case cases[] = {{Ease::OutQuad, false, 0.75f}, {Ease::Linear, true, 0.5f},
                          {Ease::InQuad, true, 0.25f},   {Ease::InOutQuad, true, 0.5f},
                          {Ease::InCubic, true, 0.125f}, {Ease::OutCubic, true, 0.875f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EaseName(c.ease));
        SceneObject* o = Make("O");
        Tween t = Tweens::LocalMoveX(o, 200, 1.0f);
        // Setting the ease after the tween is made still works here because no frame has run yet.
        // The first case skips it to see the default: 200 * 0.75 = 150 at half time.
        if (c.set) t.SetEase(c.ease);
        AdvanceSeconds(0.5);
        EXPECT_NEAR(o->localPosition().x, 200 * c.atHalf, 0.01f);
        AdvanceSeconds(0.5);
        EXPECT_EQ(o->localPosition().x, 200.0f);
    }
}

// The rows run in order on the same objects, so each starts from what the row before left behind.
// A row whose check depends on untouched values sets them first in make.
TEST_F(TweenTest, EveryKindOfTweenReachesItsTarget) {
    SceneObject* canvas = Make("Canvas");
    canvas->AddComponent<engine::Canvas>();
    // The offset and scale make world and local positions differ: world {50, 60} is local {20,
    // 20}, from (50 - 10) / 2 and (60 - 20) / 2. A tween that mixed up the two would miss its
    // target.
    SceneObject* parent = Make("Parent", {10, 20, 0});
    parent->SetLocalScale({2, 2, 1});
    SceneObject* o = engine().CreateObject("O", parent);
    SceneObject* ui = engine().CreateObject("UI", canvas);
    auto* image = ui->AddComponent<engine::Image>();
    SceneObject* label = engine().CreateObject("Label", canvas);
    auto* text = label->AddComponent<engine::Text>();
    float plain = 3.0f;

    struct Case {
        const char* name;
        // Making is put off until the row runs. If the tweens were made while the table is built,
        // they would all run at once on the same few objects.
        std::function<Tween()> make;
        std::function<bool()> atEnd;
    };
    const Case cases[] = {
        {"world move",
         [&] {
             return Tweens::Move(o, {50, 60, 0}, 0.2f);
         },
         [&] {
             return o->position() == Vec3{50, 60, 0};
         }},
        {"world move of one axis keeps the others",
         [&] {
             // Gives x a known value to keep. The check lets x differ by a little, since a world
             // position passes through the parent's offset and scale, but y must match exactly.
             o->SetPosition({1, 2, 0});
             return Tweens::MoveY(o, 90, 0.2f);
         },
         [&] { return o->position().y == 90 && std::fabs(o->position().x - 1) < 1e-4f; }},
        {"local move",
         [&] {
             return Tweens::LocalMove(o, {5, 6, 7}, 0.2f);
         },
         [&] {
             return o->localPosition() == Vec3{5, 6, 7};
         }},
        {"local move of x",
         [&] {
             o->SetLocalPosition({1, 2, 3});
             return Tweens::LocalMoveX(o, -4, 0.2f);
         },
         [&] {
             return o->localPosition() == Vec3{-4, 2, 3};
         }},
        {"scale",
         [&] {
             return Tweens::Scale(o, {2, 3, 1}, 0.2f);
         },
         [&] {
             return o->localScale() == Vec3{2, 3, 1};
         }},
        {"uniform scale", [&] { return Tweens::Scale(o, 0.5f, 0.2f); },
         [&] {
             return o->localScale() == Vec3{0.5f, 0.5f, 0.5f};
         }},
        {"rotation",
         [&] {
             return Tweens::Rotate(o, {0, 0, 90}, 0.2f);
         },
         [&] { return o->localEulerAngles().z == 90; }},
        {"image alpha", [&] { return Tweens::Fade(image, 0.25f, 0.2f); },
         [&] { return image->color().a == 0.25f && image->color().r == 1.0f; }},
        {"text alpha",
         [&] {
             // Three different colour channels, so a fade that touched more than alpha would show.
             text->SetColor({0.2f, 0.3f, 0.4f, 1});
             return Tweens::Fade(text, 0.0f, 0.2f);
         },
         [&] {
             return text->color() == engine::Color{0.2f, 0.3f, 0.4f, 0};
         }},
        {"image colour",
         [&] {
             return Tweens::ColorTo(image, {0, 0.5f, 1, 0.5f}, 0.2f);
         },
         [&] {
             return image->color() == engine::Color{0, 0.5f, 1, 0.5f};
         }},
        {"fill amount", [&] { return Tweens::FillAmount(image, 0.3f, 0.2f); },
         [&] { return image->fillAmount() == 0.3f; }},
        {"any float",
         [&] { return Tweens::To([&] { return plain; }, [&](float v) { plain = v; }, 9.0f, 0.2f); },
         [&] { return plain == 9.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tween t = c.make();
        ASSERT_TRUE(t.IsActive());
        EXPECT_FLOAT_EQ(t.Duration(), 0.2f);
        // 12 frames of 1/60 s make the 0.2 s, so the tween must be unfinished after 11 and
        // finished after the single Tick that follows.
        AdvanceFrames(11);  // 11/60 s: not yet at 0.2 s
        EXPECT_FALSE(c.atEnd());
        EXPECT_TRUE(t.IsActive());
        Tick();
        EXPECT_TRUE(c.atEnd());
        // The handle still answers after the end: it is no longer active, but it remembers that it
        // completed.
        EXPECT_FALSE(t.IsActive());
        EXPECT_TRUE(t.IsComplete());
    }
}

TEST_F(TweenTest, PunchesSwingOutAndEndExactlyWhereTheyBegan) {
    struct Case {
        const char* name;
        bool scale;
        Vec3 punch;
        float duration;
        int vibrato;
        float elasticity;
    };
    const Case cases[] = {
        {"position, default swings", false, {0, 40, 0}, 0.5f, 10, 1.0f},
        {"scale, one swing", true, {0.2f, 0.2f, 0.2f}, 1.0f, 1, 1.0f},
        {"scale, no elasticity", true, {0.3f, 0.3f, 0.3f}, 0.6f, 5, 0.0f},
        {"position, long", false, {15, -10, 0}, 2.0f, 4, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A start away from zero shows whether the punch is added to the present value and later
        // taken off again.
        SceneObject* o = Make("O", {3, 4, 0});
        o->SetLocalScale({1.1f, 1.1f, 1.1f});
        const Vec3 start = c.scale ? o->localScale() : o->localPosition();
        Tween t = c.scale ? Tweens::PunchScale(o, c.punch, c.duration, c.vibrato, c.elasticity)
                          : Tweens::PunchPosition(o, c.punch, c.duration, c.vibrato, c.elasticity);
        float furthest = 0.0f, mostOpposite = 0.0f;
        // Unit vector along the punch. The dot product with it below gives the signed distance
        // moved: positive with the punch, negative when swinging back past the start.
        const Vec3 dir = c.punch / c.punch.Length();
        while (t.IsActive()) {
            Tick();
            const Vec3 v = (c.scale ? o->localScale() : o->localPosition()) - start;
            const float along = v.x * dir.x + v.y * dir.y + v.z * dir.z;
            furthest = std::max(furthest, along);
            mostOpposite = std::min(mostOpposite, along);
        }
        // Exact equality, so that repeated punches on one object cannot make it drift.
        EXPECT_EQ(c.scale ? o->localScale() : o->localPosition(), start);
        // It swung out by close to the whole punch, and never past it.
        EXPECT_GT(furthest, c.punch.Length() * 0.8f);
        // The small factor allows for rounding only. For {15, -10, 0} the length is about 18.03,
        // so the furthest point must lie between about 14.4 and 18.03.
        EXPECT_LE(furthest, c.punch.Length() * 1.0001f);
        // With no elasticity the value may come back to the start but not swing beyond it.
        if (c.elasticity == 0.0f) {
            EXPECT_GE(mostOpposite, -1e-4f);
        }
        // A backward swing is expected only where vibrato times duration leaves room for one: 10 *
        // 0.5 = 5 qualifies, while the one-swing case, 1 * 1 = 1, is left out.
        if (c.elasticity > 0.0f && c.vibrato * c.duration >= 2) {
            EXPECT_LT(mostOpposite, -1e-3f);
        }
    }
}

TEST_F(TweenTest, ShakesStayWithinTheirStrengthFadeOutAndEndAtRest) {
    struct Case {
        float duration;
        float strength;
        int vibrato;
        float randomness;
        bool fadeOut;
    };
    const Case cases[] = {{0.5f, 10, 10, 90, true},
                          {1.0f, 25, 20, 180, true},
                          {0.5f, 10, 10, 0, false},
                          {0.2f, 5, 1, 90, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "strength " << c.strength << " vibrato " << c.vibrato
                                        << (c.fadeOut ? " fading" : ""));
        SceneObject* o = Make("O", {100, 200, 0});
        Tween t = Tweens::ShakePosition(o, c.duration, c.strength, c.vibrato, c.randomness, false,
                                        c.fadeOut);
        // Largest distance from rest seen in each half of the shake; comparing the two shows the
        // fading.
        float firstHalf = 0, secondHalf = 0;
        const double start = engine::Time::timeAsDouble();
        while (t.IsActive()) {
            Tick();
            const Vec3 off = o->localPosition() - Vec3{100, 200, 0};
            // The shake must stay in the xy plane, so the distance below can leave z out.
            EXPECT_EQ(off.z, 0.0f);
            const float d = std::sqrt(off.x * off.x + off.y * off.y);
            EXPECT_LE(d, c.strength * 1.0001f);
            // The conditional names one of the two maxima and is assigned to directly, so each
            // sample updates the half it falls in. The resting last frame counts in the second
            // half.
            const double at = engine::Time::timeAsDouble() - start;
            (at < c.duration * 0.5 ? firstHalf : secondHalf) =
                std::max(at < c.duration * 0.5 ? firstHalf : secondHalf, d);
        }
        EXPECT_EQ(o->localPosition(), (Vec3{100, 200, 0}));
        // A floor for the movement: an object that never shook would pass the upper limit and the
        // end check.
        EXPECT_GT(firstHalf, c.strength * 0.3f);
        // Too few swings give no fair comparison of the halves: 10 * 0.5 = 5 is enough, 1 * 0.2 =
        // 0.2 is not.
        if (c.fadeOut && c.vibrato * c.duration >= 4) {
            EXPECT_LT(secondHalf, firstHalf);
        }
    }
}

// The runner only moves forward, so checks must be in rising order of time. The last one has to
// lie at the full duration, because completion is tested right after it.
struct SequenceCase {
    const char* name;
    std::function<void(Sequence&, SceneObject*)> build;
    float duration;
    std::vector<std::pair<float, float>> checks;  // (seconds after the first frame, x)
};

TEST_F(TweenTest, SequenceTimelines) {
    const SequenceCase cases[] = {
        {"appended steps run one after the other",
         [](Sequence& s, SceneObject* o) {
             // At 0.6 s the second step is 0.1 s into its 0.25 s, which is 0.4 of the way from 10
             // to 30: 10 + 20 * 0.4 = 18.
             s.Append(Tweens::LocalMoveX(o, 10, 0.5f).SetEase(Ease::Linear))
                 .Append(Tweens::LocalMoveX(o, 30, 0.25f).SetEase(Ease::Linear));
         },
         0.75f,
         {{0.25f, 5}, {0.5f, 10}, {0.6f, 18}, {0.75f, 30}}},
        {"intervals at either end",
         [](Sequence& s, SceneObject* o) {
             // PrependInterval comes last in the chain but pushes back everything already added.
             // The move then runs from 0.75 s to 1.25 s, and the whole lasts 0.25 + 0.5 + 0.5 +
             // 0.25 = 1.5 s.
             s.AppendInterval(0.5f)
                 .Append(Tweens::LocalMoveX(o, 10, 0.5f).SetEase(Ease::Linear))
                 .AppendInterval(0.25f)
                 .PrependInterval(0.25f);
         },
         1.5f,
         {{0.5f, 0}, {0.75f, 0}, {1.0f, 5}, {1.25f, 10}, {1.5f, 10}}},
        {"joined step starts with the one before",
         [](Sequence& s, SceneObject* o) {
             // The scale starts at 0 s together with the move, so the sequence lasts as long as
             // the longer one, 1 s, and not the sum of 1.5 s.
             s.Append(Tweens::LocalMoveX(o, 10, 0.5f).SetEase(Ease::Linear))
                 .Join(Tweens::Scale(o, 2.0f, 1.0f));
         },
         1.0f,
         {{0.25f, 5}, {0.5f, 10}, {1.0f, 10}}},
        {"inserted step at its time",
         [](Sequence& s, SceneObject* o) {
             // The time before an inserted step counts as part of the sequence: 0.5 + 0.25 = 0.75
             // s. At 0.6 s the move is at 8 * 0.1 / 0.25 = 3.2.
             s.Insert(0.5f, Tweens::LocalMoveX(o, 8, 0.25f).SetEase(Ease::Linear));
         },
         0.75f,
         {{0.25f, 0}, {0.5f, 0}, {0.6f, 3.2f}, {0.75f, 8}}},
        {"a step starts from where the step before left off",
         [](Sequence& s, SceneObject* o) {
             // All three tweens are made while x is 0, yet each must read its start when its turn
             // comes. At 0.35 s the second is halfway from 12 to 9, at 10.5; a start read when it
             // was made would give 4.5.
             s.Append(Tweens::LocalMoveX(o, 12, 0.3f).SetEase(Ease::Linear))
                 .Append(Tweens::LocalMoveX(o, 9, 0.1f).SetEase(Ease::Linear))
                 .Append(Tweens::LocalMoveX(o, 10, 0.05f).SetEase(Ease::Linear));
         },
         0.45f,
         {{0.3f, 12}, {0.35f, 10.5f}, {0.4f, 9}, {0.45f, 10}}},
        {"a delay inside a sequence delays the step",
         [](Sequence& s, SceneObject* o) {
             // The delay adds to the step's length, so the sequence lasts 1 s and the move is
             // halfway at 0.75 s.
             s.Append(Tweens::LocalMoveX(o, 10, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f));
         },
         1.0f,
         {{0.5f, 0}, {0.75f, 5}, {1.0f, 10}}},
        {"a nested sequence",
         [](Sequence& s, SceneObject* o) {
             // The inner sequence acts as one step that starts at 0.25 s. At 0.6 s its second move
             // is 0.1 s into 0.25 s: 4 + 4 * 0.4 = 5.6.
             Sequence inner = Tweens::NewSequence();
             inner.Append(Tweens::LocalMoveX(o, 4, 0.25f).SetEase(Ease::Linear))
                 .Append(Tweens::LocalMoveX(o, 8, 0.25f).SetEase(Ease::Linear));
             s.AppendInterval(0.25f).Append(inner);
         },
         0.75f,
         {{0.25f, 0}, {0.5f, 4}, {0.6f, 5.6f}, {0.75f, 8}}},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* o = Make("O");
        Sequence s = Tweens::NewSequence();
        c.build(s, o);
        // The length is known as soon as the steps are added, before a frame has run.
        EXPECT_FLOAT_EQ(s.Duration(), c.duration);
        bool completed = false;
        s.OnComplete([&] { completed = true; });
        long frames = 0;
        for (const auto& [at, x] : c.checks) {
            // Rounded, not cut off: 0.35f is slightly less than 0.35, so its product with 60 falls
            // just short of 21 and truncating would stop a frame early.
            const long target = std::lround(at * 60.0);
            AdvanceFrames(target - frames);
            frames = target;
            EXPECT_NEAR(o->localPosition().x, x, 1e-3f) << "at " << at << " s";
        }
        EXPECT_TRUE(completed);
        EXPECT_FALSE(s.IsActive());
    }
}

TEST_F(TweenTest, ThreeBouncesOfASequenceEndOnTheStartHeight) {
    SceneObject* o = Make("Tube", {0, 50, 0});
    const float y = o->localPosition().y;
    Sequence s = Tweens::NewSequence();
    // The second move reads its start when it begins, so it comes down from y + 10 although both
    // are made at height y.
    s.Append(Tweens::LocalMoveY(o, y + 10, 0.1f)).Append(Tweens::LocalMoveY(o, y, 0.1f));
    s.SetLoops(3, LoopType::Restart);
    // The duration covers the repetitions: 3 * (0.1 + 0.1) = 0.6 s.
    EXPECT_FLOAT_EQ(s.Duration(), 0.6f);
    int steps = 0;
    s.OnStepComplete([&] { ++steps; });
    float highest = y;
    Tick();
    // 36 frames make up the 0.6 s, and the Tick before the loop gives one to spare.
    for (int i = 0; i < 36; ++i) {
        Tick();
        highest = std::max(highest, o->localPosition().y);
    }
    EXPECT_FLOAT_EQ(highest, y + 10);
    EXPECT_FALSE(s.IsActive());
    // The step callback fires at the end of each repetition, the last one included.
    EXPECT_EQ(steps, 3);
    // Exact, so that no error builds up over the repetitions.
    EXPECT_EQ(o->localPosition().y, y);
}

TEST_F(TweenTest, EndlessLoopsRestartFromTheStart) {
    SceneObject* o = Make("O");
    Tween t = Tweens::LocalMoveX(o, 10, 0.5f).SetEase(Ease::Linear).SetLoops(-1);
    EXPECT_TRUE(std::isinf(t.Duration()));
    AdvanceSeconds(0.25);
    EXPECT_NEAR(o->localPosition().x, 5, 1e-3f);
    AdvanceSeconds(0.25);
    EXPECT_NEAR(o->localPosition().x, 0, 1e-3f);  // a new repetition began at 0.5 s
    AdvanceSeconds(0.25);
    EXPECT_NEAR(o->localPosition().x, 5, 1e-3f);
    AdvanceSeconds(100.0);
    EXPECT_TRUE(t.IsActive());
    // The tween has run for 100.75 s by now, which holds 201 full repetitions of 0.5 s; the looser
    // limit leaves room for rounding at a boundary.
    EXPECT_GE(t.CompletedLoops(), 200);

    // An endless sequence restarts too, its pauses included.
    SceneObject* p = Make("P");
    Sequence s = Tweens::NewSequence();
    // One repetition lasts 1 s, pause included. During the pause no step is running, so the
    // restart itself has to put x back to 0.
    s.AppendInterval(0.5f).Append(Tweens::LocalMoveX(p, 10, 0.5f).SetEase(Ease::Linear));
    s.SetLoops(-1);
    AdvanceSeconds(0.75);
    EXPECT_NEAR(p->localPosition().x, 5, 1e-3f);
    AdvanceSeconds(0.5);  // 1.25 s: back in the pause of the second repetition, at the start
    EXPECT_NEAR(p->localPosition().x, 0, 1e-3f);
    AdvanceSeconds(0.5);
    EXPECT_NEAR(p->localPosition().x, 5, 1e-3f);
}

TEST_F(TweenTest, YoyoAndIncrementalLoops) {
    SceneObject* y = Make("Y");
    SceneObject* inc = Make("Inc");
    // The returned handles are dropped at once; the tweens keep running without them.
    Tweens::LocalMoveX(y, 10, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    Tweens::LocalMoveX(inc, 10, 0.5f).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
    // Halfway through the second repetition. Yoyo is on its way back from 10 to 0, at 5;
    // Incremental starts that repetition from 10, so it is at 10 + 5 = 15.
    AdvanceSeconds(0.75);
    EXPECT_NEAR(y->localPosition().x, 5, 1e-3f);
    EXPECT_NEAR(inc->localPosition().x, 15, 1e-3f);
    AdvanceSeconds(0.25);
    EXPECT_EQ(y->localPosition().x, 0.0f);
    // Now 1.5 s in: three repetitions of 10 each have added up to 30.
    AdvanceSeconds(0.5);
    EXPECT_NEAR(inc->localPosition().x, 30, 1e-3f);
}

TEST_F(TweenTest, KillLeavesTheValueOrCompletesIt) {
    struct Case {
        bool complete;
        // Read only when complete is true, so the -1 of the other case is never compared. There
        // the value seen just before the kill is expected.
        float expectedX;
        int completions;
    };
    for (const Case& c : {Case{false, -1, 0}, Case{true, 100, 1}}) {
        SCOPED_TRACE(c.complete ? "kill completing" : "kill without completing");
        SceneObject* o = Make("O");
        int completions = 0, kills = 0;
        Tween t = Tweens::LocalMoveX(o, 100, 1.0f).OnComplete([&] { ++completions; }).OnKill([&] {
            ++kills;
        });
        Tick();
        AdvanceSeconds(0.5);
        const float midway = o->localPosition().x;
        EXPECT_GT(midway, 0);
        t.Kill(c.complete);
        EXPECT_FALSE(t.IsActive());
        // Enough time for the tween to have finished, had it still been running.
        AdvanceSeconds(1.0);
        EXPECT_EQ(o->localPosition().x, c.complete ? c.expectedX : midway);
        EXPECT_EQ(completions, c.completions);
        // The kill callback fires once either way, whether or not the kill also completes the
        // tween.
        EXPECT_EQ(kills, 1);
        t.Kill(true);  // a second kill does nothing
        EXPECT_EQ(completions, c.completions);
    }
}

TEST_F(TweenTest, KillByTargetReachesSequencesActingOnIt) {
    SceneObject* ball = Make("Ball");
    SceneObject* other = Make("Other");
    Tween own = Tweens::LocalMove(ball, {1, 1, 0}, 1.0f);
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Scale(ball, 2.0f, 1.0f));
    Tween unrelated = Tweens::LocalMove(other, {1, 1, 0}, 1.0f);
    EXPECT_TRUE(Tweens::IsTweening(ball));
    // Counts what was stopped: the ball's own tween and the sequence. The scale step inside the
    // sequence is not counted separately, and the whole sequence ends with it.
    EXPECT_EQ(Tweens::Kill(ball), 2);
    EXPECT_FALSE(own.IsActive());
    EXPECT_FALSE(s.IsActive());
    EXPECT_TRUE(unrelated.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(ball));
}

TEST_F(TweenTest, PausedTimeDoesNotCount) {
    SceneObject* o = Make("O");
    Tween t = Tweens::LocalMoveX(o, 10, 0.5f).SetEase(Ease::Linear);
    AdvanceSeconds(0.25);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    // A paused tween is not counted as playing, and it is the only one here.
    EXPECT_EQ(Tweens::PlayingCount(), 0);
    AdvanceSeconds(2.0);
    EXPECT_NEAR(o->localPosition().x, 5, 1e-3f);
    t.Play();
    AdvanceSeconds(0.25);
    // 0.25 s before the pause and 0.25 s after it make up the full 0.5 s; the 2 s between them add
    // nothing.
    EXPECT_EQ(o->localPosition().x, 10.0f);
}

TEST_F(TweenTest, DelayWaitsAndTakesTheStartValueWhenItEnds) {
    SceneObject* o = Make("O");
    Tweens::LocalMoveX(o, 10, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
    AdvanceSeconds(0.25);
    o->SetLocalPosition({4, 0, 0});  // moved during the delay: the tween starts from here
    AdvanceSeconds(0.25);
    EXPECT_NEAR(o->localPosition().x, 4, 1e-3f);
    // Halfway from 4 to 10 is 7. A start value read when the tween was made would give 5.
    AdvanceSeconds(0.25);
    EXPECT_NEAR(o->localPosition().x, 7, 1e-3f);
}

TEST_F(TweenTest, ScaledTimeStopsWithTheTimeScaleUnscaledGoesOn) {
    SceneObject* scaled = Make("Scaled");
    SceneObject* unscaled = Make("Unscaled");
    Tweens::LocalMoveX(scaled, 10, 0.5f).SetEase(Ease::Linear);
    // SetUpdate(true) puts this tween on unscaled time, so it goes on while the time scale is 0.
    Tweens::LocalMoveX(unscaled, 10, 0.5f).SetEase(Ease::Linear).SetUpdate(true);
    engine::Time::SetTimeScale(0.0f);
    AdvanceSeconds(0.25);
    EXPECT_EQ(scaled->localPosition().x, 0.0f);
    EXPECT_NEAR(unscaled->localPosition().x, 5, 1e-3f);
    engine::Time::SetTimeScale(2.0f);
    AdvanceSeconds(0.125);
    // 0.125 s at double speed is 0.25 s of scaled time, half the move. But 0.125 s is 7.5 frames,
    // and a doubled frame moves x by about 0.67, so being half a frame off, about 0.33, has to
    // pass.
    EXPECT_NEAR(scaled->localPosition().x, 5, 0.4f);
}

TEST_F(TweenTest, TweensOfADestroyedTargetAreDroppedSilently) {
    SceneObject* o = Make("O");
    SceneObject* canvas = Make("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* image = engine().CreateObject("Img", canvas)->AddComponent<engine::Image>();
    int callbacks = 0;
    Tween move = Tweens::LocalMoveX(o, 10, 0.5f).OnComplete([&] { ++callbacks; });
    Tween fade = Tweens::Fade(image, 0, 0.5f).OnComplete([&] { ++callbacks; });
    // Here the destroyed object is the target of a step, not of the sequence itself; the sequence
    // must still go as a whole.
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Scale(o, 2.0f, 0.5f)).OnComplete([&] { ++callbacks; });
    Tick();
    AdvanceSeconds(0.1);
    // Two ways to lose a target: a whole object through Destroy, and a single component, whose
    // object lives on, through DestroyImmediate.
    engine::Destroy(o);
    engine::DestroyImmediate(image);
    AdvanceSeconds(1.0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(s.IsActive());
    // Dropping is not completing, so none of the completion callbacks may fire.
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_TRUE(log().Lines().empty());
    move.Kill(true);  // handles of dropped tweens stay safe
}

// The frames of a move and a shake on a fresh engine started with `settings`.
std::vector<Vec3> FramesWith(const engine::TweenSettings* settings) {
    // A new harness for each call, so that two runs start alike and differ only in the settings.
    tumblix::test::EngineHarness h;
    // Before the first tween is made. Null stands for an engine on which Init was never called.
    if (settings) Tweens::Init(*settings);
    SceneObject* o = h.engine().CreateObject("O");
    Tweens::LocalMoveX(o, 10, 0.3f);
    Tweens::ShakePosition(o, 0.3f, 5.0f);
    std::vector<Vec3> frames;
    // 25 frames go past the 0.3 s end, which comes after 18, so the resting value is compared as
    // well.
    for (int i = 0; i < 25; ++i) {
        h.Tick();
        frames.push_back(o->localPosition());
    }
    return frames;
}

TEST(TweenSettings, StartUpSettingsAreKeptAndChangeNothing) {
    const engine::TweenSettings unusual{.tweenersCapacity = 3125,
                                        .sequencesCapacity = 1,
                                        .recycleAllByDefault = true,
                                        .useSafeMode = false,
                                        .logLevel = engine::TweenLogLevel::ErrorsOnly};
    const auto plain = FramesWith(nullptr);
    // Frames are compared exactly, which also requires the random shake to repeat itself on a
    // fresh engine.
    EXPECT_EQ(FramesWith(&unusual), plain);
    {
        tumblix::test::EngineHarness h;
        Tweens::Init(unusual);
        EXPECT_EQ(Tweens::Settings().tweenersCapacity, 3125);
        EXPECT_TRUE(Tweens::Settings().recycleAllByDefault);
        // Safe mode stays on whatever the settings say.
        SceneObject* o = h.engine().CreateObject("O");
        Tween t = Tweens::LocalMoveX(o, 10, 0.3f);
        // With useSafeMode false in the settings, the tween of a destroyed target must still be
        // dropped at the next Tick.
        engine::DestroyImmediate(o);
        h.Tick();
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, MisuseIsRefusedWithAWarning) {
    SceneObject* o = Make("O");
    // A null target gives back an inactive handle that can still be asked about its state, and it
    // logs the first of the warnings counted below.
    EXPECT_FALSE(Tweens::Move(nullptr, {}, 1.0f).IsActive());
    Tween playing = Tweens::LocalMoveX(o, 1, 1.0f);
    // Running a frame sets the tween going by itself. The other tests append tweens straight after
    // making them, before they have played.
    Tick();
    Sequence s = Tweens::NewSequence();
    s.Append(playing);  // already playing on its own
    // A refused step adds no time, so the sequence stays empty.
    EXPECT_FLOAT_EQ(s.Duration(), 0.0f);
    s.Append(s);  // itself
    // One warning each for the null target, the tween already playing and the sequence appended to
    // itself.
    EXPECT_GE(log().Texts(engine::LogLevel::Warning).size(), 3u);
    // A callback that throws is logged; the tween still ends.
    Tween t = Tweens::LocalMoveX(o, 1, 0.05f).OnComplete([] { throw std::runtime_error("bad"); });
    // Twice the tween's 0.05 s, so its callback has thrown by the time the checks run.
    AdvanceSeconds(0.1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Tween :: callback :: Exception --> bad"));
}

}  // namespace
