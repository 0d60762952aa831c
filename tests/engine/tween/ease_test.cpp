/*
 * Pins down the easing curves as plain functions of progress, with no engine running. Loops over
 * the enum check what the curves share, such as exact end points and names that parse back, while
 * a table of hand-computed values tells one curve from another. The loops cast 0 to kCount - 1 to
 * Ease, so the enumerators must stay contiguous from zero.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

namespace {

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i < Easing::kCount; ++i) {
        Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(Easing::Name(e)));
        EXPECT_EQ(Easing::Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(e, 1.0f), 1.0f);
        // Out of range progress is held at the ends.
        EXPECT_EQ(Easing::Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(e, 2.0f), 1.0f);
        // NaN fails every ordered comparison, so a plain clamp can let it through; it has to count
        // as the start.
        EXPECT_EQ(Easing::Evaluate(e, NAN), 0.0f);
        // Near the ends the curves are continuous (no jump onto the exact end points); the
        // circular ones are vertical there, hence the small step.
        EXPECT_NEAR(Easing::Evaluate(e, 1e-6f), 0.0f, 0.01f);
        // A circular curve is already about sqrt(2e-6) = 0.0014 away from its end at this step,
        // well within 0.01.
        EXPECT_NEAR(Easing::Evaluate(e, 1.0f - 1e-6f), 1.0f, 0.01f);
    }
}

TEST(Ease, Midpoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Out curves mirror In curves, Out(t) = 1 - In(1 - t): OutQuad is 1 - 0.25 = 0.75. InExpo is
    // 2^(10 * 0.5 - 10) = 1/32.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InExpo, 0.5f, 1.0f / 32},
        {Ease::OutExpo, 0.5f, 1 - 1.0f / 32},
        {Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Easing::Name(c.ease)));
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
    // Symmetric in-out curves pass through the middle.
    for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
                   Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutBounce}) {
        SCOPED_TRACE(std::string(Easing::Name(e)));
        EXPECT_NEAR(Easing::Evaluate(e, 0.5f), 0.5f, 1e-5f);
    }
}

TEST(Ease, OvershootingCurvesLeaveTheRangeAndOthersDoNot) {
    auto extremes = [](Ease e) {
        // Starting from 0 and 1 means the result can only widen: a curve that stays in range
        // returns exactly {0, 1}.
        float lo = 0, hi = 1;
        for (int i = 0; i <= 1000; ++i) {
            float v = Easing::Evaluate(e, i / 1000.0f);
            lo = std::fmin(lo, v);
            hi = std::fmax(hi, v);
        }
        return std::pair{lo, hi};
    };
    EXPECT_GT(extremes(Ease::OutBack).second, 1.05f);
    EXPECT_LT(extremes(Ease::InBack).first, -0.05f);
    EXPECT_GT(extremes(Ease::OutElastic).second, 1.1f);
    EXPECT_LT(extremes(Ease::InElastic).first, -0.1f);
    for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::InOutCubic, Ease::OutBounce, Ease::InCirc}) {
        auto [lo, hi] = extremes(e);
        EXPECT_GE(lo, 0.0f) << Easing::Name(e);
        // Only the top gets slack for rounding; the bottom must not go below zero at all.
        EXPECT_LE(hi, 1.0f + 1e-6f) << Easing::Name(e);
    }
}

TEST(Ease, NamesRoundTrip) {
    for (int i = 0; i < Easing::kCount; ++i) {
        // Linear is also the preset value, so for that one curve only Parse's return value proves
        // anything.
        Ease e = static_cast<Ease>(i), back = Ease::Linear;
        ASSERT_TRUE(Easing::Parse(Easing::Name(e), back)) << i;
        EXPECT_EQ(back, e);
    }
    Ease untouched = Ease::OutBounce;
    // Names are case-sensitive, and a failed parse must leave the output as it was.
    EXPECT_FALSE(Easing::Parse("outquad", untouched));
    EXPECT_EQ(untouched, Ease::OutBounce);
}

}  // namespace
