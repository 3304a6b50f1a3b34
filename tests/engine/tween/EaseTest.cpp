/*
 * Samples EaseValue, which turns progress from 0 to 1 into the fraction of the change made so far.
 * One test pins both ends of the curves, one compares single points with known values, and one
 * walks along the curves to see whether they climb steadily or leave the range.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/tween/Ease.h"

namespace {

using engine::Ease;
using engine::EaseValue;

// Written out by hand: a curve left out of this list is not covered by the end point test.
constexpr Ease kAll[] = {
    Ease::Unset,      Ease::Linear,      Ease::InSine,     Ease::OutSine,      Ease::InOutSine,
    Ease::InQuad,     Ease::OutQuad,     Ease::InOutQuad,  Ease::InCubic,      Ease::OutCubic,
    Ease::InOutCubic, Ease::InQuart,     Ease::OutQuart,   Ease::InOutQuart,   Ease::InQuint,
    Ease::OutQuint,   Ease::InOutQuint,  Ease::InExpo,     Ease::OutExpo,      Ease::InOutExpo,
    Ease::InCirc,     Ease::OutCirc,     Ease::InOutCirc,  Ease::InBack,       Ease::OutBack,
    Ease::InOutBack,  Ease::InElastic,   Ease::OutElastic, Ease::InOutElastic, Ease::InBounce,
    Ease::OutBounce,  Ease::InOutBounce,
};

TEST(Ease, EveryCurveStartsAtZeroAndLandsExactlyOnOne) {
    for (Ease e : kAll) {
        SCOPED_TRACE(engine::EaseName(e));
        // Compared exactly, not nearly: the tween tests expect a finished tween to sit on its
        // target value to the last bit.
        EXPECT_EQ(EaseValue(e, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(e, 1.0f), 1.0f);
        // Outside the range the ends hold.
        EXPECT_EQ(EaseValue(e, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(e, 2.0f), 1.0f);
    }
}

struct Point {
    Ease ease;
    float t;
    float expected;
};

TEST(Ease, KnownPointsOfTheCurves) {
    // InQuad at 0.5 is 0.5 * 0.5 = 0.25, and OutQuad mirrors it: 1 - 0.25 = 0.75. InOutQuad at
    // 0.25 is 2 * 0.25 * 0.25 = 0.125. OutBounce first touches 1 at t = 1 / 2.75.
    const Point points[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::Unset, 0.5f, 0.75f},  // default is out-quad
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::OutSine, 0.5f, 0.70710677f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
        {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutCirc, 0.5f, 0.8660254f},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(engine::EaseName(p.ease));
        EXPECT_NEAR(EaseValue(p.ease, p.t), p.expected, 1e-5f) << "t=" << p.t;
    }
}

TEST(Ease, PlainCurvesRiseSteadilyAndOvershootingOnesLeaveTheRange) {
    const Ease steady[] = {Ease::Linear,   Ease::InQuad,   Ease::OutQuad, Ease::InOutQuad,
                           Ease::InCubic,  Ease::OutCubic, Ease::InSine,  Ease::OutSine,
                           Ease::OutQuint, Ease::InExpo,   Ease::InCirc,  Ease::InOutCirc};
    for (Ease e : steady) {
        SCOPED_TRACE(engine::EaseName(e));
        // Starting from 0 also catches a first sample that dips below the start.
        float last = 0.0f;
        for (int i = 1; i <= 100; ++i) {
            float v = EaseValue(e, static_cast<float>(i) / 100.0f);
            EXPECT_GE(v, last);
            EXPECT_LE(v, 1.0f);
            last = v;
        }
    }
    // Lowest and highest of 201 samples. Both begin at 0, so lo is never above 0.
    auto range = [](Ease e) {
        float lo = 0.0f, hi = 0.0f;
        for (int i = 0; i <= 200; ++i) {
            float v = EaseValue(e, static_cast<float>(i) / 200.0f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        return std::pair{lo, hi};
    };
    // The Out curves must overshoot the end value and the In curves must first swing back below
    // the start.
    EXPECT_GT(range(Ease::OutBack).second, 1.05f);
    EXPECT_LT(range(Ease::InBack).first, -0.05f);
    EXPECT_GT(range(Ease::OutElastic).second, 1.1f);
    EXPECT_LT(range(Ease::InElastic).first, -0.1f);
    // Bounces touch the end value but never pass it.
    EXPECT_LE(range(Ease::OutBounce).second, 1.0f + 1e-6f);
}

}  // namespace
