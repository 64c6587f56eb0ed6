#include "engine/core/math.h"

#include <vector>

#include <gtest/gtest.h>

using namespace engine;

namespace
{

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace

TEST(EulerAngles, TurnAboutZThenXThenY)
{
    ExpectNear(EulerDegrees(0, 90, 0) * Vec3(0, 0, 1), {1, 0, 0});
    ExpectNear(EulerDegrees(90, 0, 0) * Vec3(0, 0, 1), {0, -1, 0});
    ExpectNear(EulerDegrees(0, 0, 90) * Vec3(1, 0, 0), {0, 1, 0});
    // Z first: +X goes to +Y, X then leaves +Y at +Z, Y turns +Z to +X.
    ExpectNear(EulerDegrees(90, 90, 90) * Vec3(1, 0, 0), {1, 0, 0});
}

TEST(EulerAngles, ReadBackInZeroTo360)
{
    struct Case
    {
        Vec3 given;
        Vec3 readBack;
    };
    const std::vector<Case> cases = {
        {{10, 20, 30}, {10, 20, 30}},  {{-30, 200, 45}, {330, 200, 45}}, {{0, -90, 0}, {0, 270, 0}},
        {{0, 0, 0}, {0, 0, 0}},        {{90, 30, 0}, {90, 30, 0}}, // looking straight down: roll folds into yaw
        {{-90, 30, 40}, {270, 70, 0}}, {{90, 30, 40}, {90, 350, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.given.x << "," << c.given.y << "," << c.given.z);
        const Vec3 angles = ToEulerDegrees(EulerDegrees(c.given));
        ExpectNear(angles, c.readBack);
        // Whatever the angles read back as, they make the same rotation.
        const Quat again = EulerDegrees(angles);
        ExpectNear(again * Vec3(1, 0, 0), EulerDegrees(c.given) * Vec3(1, 0, 0));
        ExpectNear(again * Vec3(0, 0, 1), EulerDegrees(c.given) * Vec3(0, 0, 1));
    }
}
