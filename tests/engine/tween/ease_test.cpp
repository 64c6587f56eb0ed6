/*
 * Checks the easing curves as plain functions from progress to eased value, with no runtime or
 * manager involved. One table lists the curves, and the loops below walk it for the rules the
 * curves share, namely fixed ends and a common half-way value. A second table holds one
 * hand-computed sample per curve, so a wrong formula that still meets the shared rules is caught
 * there.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{

// A curve left out of both this list and MidPoints still compiles, and then no loop here covers
// it, so a new curve needs an entry in each.
constexpr Ease AllEases[] = {
    Ease::Linear,      Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,   Ease::OutQuad,
    Ease::InOutQuad,   Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,   Ease::InQuart,  Ease::OutQuart,
    Ease::InOutQuart,  Ease::InQuint,   Ease::OutQuint,   Ease::InOutQuint,   Ease::InExpo,   Ease::OutExpo,
    Ease::InOutExpo,   Ease::InCirc,    Ease::OutCirc,    Ease::InOutCirc,    Ease::InBack,   Ease::OutBack,
    Ease::InOutBack,   Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce,
};

struct EasePoint
{
    Ease ease;
    // The InOut rows sample at 0.25 because those curves all give 0.5 at half time, which would
    // not tell them apart. InOutQuad at 0.25, for instance, is 2 * 0.25 * 0.25 = 0.125.
    float t;
    float expected;
};

// Worked out by hand from the curves' definitions (Back overshoot 1.70158, Elastic period 1/3).
constexpr EasePoint MidPoints[] = {
    {Ease::Linear, 0.5f, 0.5f},
    {Ease::InSine, 0.5f, 0.29289322f},
    {Ease::OutSine, 0.5f, 0.70710678f},
    {Ease::InOutSine, 0.25f, 0.14644661f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.25f, 0.03125f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.25f, 0.015625f},
    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InCirc, 0.5f, 0.13397460f},
    {Ease::OutCirc, 0.5f, 0.86602540f},
    {Ease::InOutCirc, 0.25f, 0.06698730f},
    {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.25f, -0.0996818f},
    {Ease::InElastic, 0.5f, -0.015625f},
    {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InOutElastic, 0.25f, 0.0119694f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
};

} // namespace

TEST(Ease, EveryCurveHasAMidValueFromItsDefinition)
{
    // Compares only the row counts: one curve listed twice and another missing would still pass.
    static_assert(std::size(MidPoints) == std::size(AllEases), "one row per curve");
    for (const EasePoint& point : MidPoints)
    {
        EXPECT_NEAR(EaseValue(point.ease, point.t), point.expected, 1e-5f) << EaseName(point.ease) << " at " << point.t;
    }
}

TEST(Ease, InOutCurvesPassHalfWayAtHalfTime)
{
    for (Ease ease : AllEases)
    {
        const std::string_view name = EaseName(ease);
        // Curves are picked by the text EaseName returns, so a changed prefix would quietly shrink
        // this test to Linear alone.
        if (name.starts_with("InOut") || ease == Ease::Linear)
        {
            EXPECT_NEAR(EaseValue(ease, 0.5f), 0.5f, 1e-6f) << name;
        }
    }
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneWithoutAJump)
{
    for (Ease ease : AllEases)
    {
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f) << EaseName(ease);
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f) << EaseName(ease);
        // Just inside the ends the curve is already (still) there: no step at either end.
        EXPECT_NEAR(EaseValue(ease, 1e-6f), 0.0f, 2e-3f) << EaseName(ease);
        // The tolerance leaves room for the steepest ends: a circular curve is already sqrt(2e-6),
        // about 0.0014, away from its end when progress is 1e-6 away.
        EXPECT_NEAR(EaseValue(ease, 1.0f - 1e-6f), 1.0f, 2e-3f) << EaseName(ease);
    }
}

TEST(Ease, ProgressOutsideTheLapIsHeldAtTheEnds)
{
    // It is the progress that is held to 0..1, not the result: inside the lap InBack and OutBack
    // do leave that range, as their MidPoints rows show.
    EXPECT_EQ(EaseValue(Ease::OutBack, -0.5f), 0.0f);
    EXPECT_EQ(EaseValue(Ease::InElastic, 1.5f), 1.0f);
}
