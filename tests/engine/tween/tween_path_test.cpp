/*
 * Tests the curve on its own, without tweens: Build takes the points, a closed flag and a sampling
 * argument, and positions are then asked for by distance travelled. Open curves hold at their last
 * point, closed ones wrap round. The tests also cover even spacing along the curve and the
 * straight and single-point cases.
 */
#include "engine/tween/tween_path.h"

#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/tween/tween_fixture.h"

using namespace engine;
using tweentest::Near;

namespace
{

const std::vector<Vec3> Zigzag = {{0, 0, 0}, {4, 0, 1}, {5, 2, 6}, {1, 1, 9}, {-3, 0, 7}};

/// The closest the curve comes to `point`, sampled finely along its length.
float ClosestApproach(const TweenPath& path, Vec3 point)
{
    float closest = 1e9f;
    for (int i = 0; i <= 4000; ++i)
    {
        // Samples rarely hit a point exactly, so callers compare the result with a small tolerance
        // rather than zero.
        closest = std::min(closest, glm::distance(path.PointAtDistance(path.Length() * float(i) / 4000.0f), point));
    }
    return closest;
}

} // namespace

TEST(TweenPath, AnOpenCurvePassesThroughEveryPointFromTheFirstToTheLast)
{
    TweenPath path;
    path.Build(Zigzag, false, 10);
    EXPECT_EQ(path.PointAtDistance(0.0f), Zigzag.front());
    EXPECT_EQ(path.PointAtDistance(path.Length()), Zigzag.back());
    EXPECT_EQ(path.PointAtDistance(path.Length() * 2.0f), Zigzag.back());
    for (const Vec3& point : Zigzag)
    {
        EXPECT_LT(ClosestApproach(path, point), 0.01f);
    }
}

TEST(TweenPath, AClosedCurveComesBackToItsFirstPointAndWrapsRound)
{
    TweenPath path;
    path.Build(Zigzag, true, 10);
    TweenPath open;
    open.Build(Zigzag, false, 10);
    // Closing adds a stretch from the last point to the first, here about 7.6 in a straight line;
    // the factor leaves room because closing also reshapes the curve near its ends.
    EXPECT_GT(path.Length(), open.Length() + glm::distance(Zigzag.back(), Zigzag.front()) * 0.9f);
    EXPECT_TRUE(Near(path.PointAtDistance(path.Length()), Zigzag.front()));
    EXPECT_TRUE(Near(path.PointAtDistance(path.Length() * 1.25f), path.PointAtDistance(path.Length() * 0.25f), 1e-3f));
    // Negative distances wrap backwards: -1 is one unit before the end.
    EXPECT_TRUE(Near(path.PointAtDistance(-1.0f), path.PointAtDistance(path.Length() - 1.0f), 1e-3f));
}

TEST(TweenPath, EqualDistancesAlongTheCurveAreEqualStepsOnIt)
{
    TweenPath path;
    path.Build(Zigzag, true, 10);
    const int steps = 200;
    const float expected = path.Length() / float(steps);
    for (int i = 0; i < steps; ++i)
    {
        const float step =
            glm::distance(path.PointAtDistance(expected * float(i)), path.PointAtDistance(expected * float(i + 1)));
        // The straight step is slightly shorter than the curve between its ends, hence the 2
        // percent.
        EXPECT_NEAR(step, expected, expected * 0.02f) << "step " << i;
    }
}

TEST(TweenPath, StraightPointsMakeAStraightLineAndOnePointMakesNoLength)
{
    TweenPath line;
    const std::vector<Vec3> points = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    line.Build(points, false, 10);
    EXPECT_NEAR(line.Length(), 3.0f, 1e-4f);
    EXPECT_TRUE(Near(line.PointAtDistance(1.5f), Vec3(1.5f, 0, 0)));

    TweenPath dot;
    const std::vector<Vec3> single = {{2, 3, 4}};
    // A closed path wraps by its length, which is zero here, yet any distance must still give the
    // point.
    dot.Build(single, true, 10);
    EXPECT_EQ(dot.Length(), 0.0f);
    EXPECT_EQ(dot.PointAtDistance(5.0f), Vec3(2, 3, 4));
}
