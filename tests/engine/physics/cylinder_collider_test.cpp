#include "engine/physics/cylinder_collider.h"

#include <cmath>

#include <gtest/gtest.h>

#include "tests/engine/physics/physics_fixture.h"

using namespace engine;
using namespace engine::testing;

namespace
{

using CylinderColliderTest = PhysicsTest;

TEST_F(CylinderColliderTest, RaysPassBesideTheRoundEdgeWhereTheBoundingBoxWouldCatchThem)
{
    // A tyre lying along x: radius 0.5, 0.4 wide. Diagonal rays in its round face, aimed past the axis.
    Node* tyre = MakeNode("Tyre", Vec3(0.0f, 1.0f, 0.0f));
    auto* cylinder = tyre->AddComponent<CylinderCollider>(
        CylinderColliderSettings{.radius = 0.5f, .height = 0.4f, .axis = CylinderAxis::X});
    Step();
    const Vec3 down = glm::normalize(Vec3(0.0f, -1.0f, -1.0f));
    const Vec3 sideways = glm::normalize(Vec3(0.0f, 1.0f, -1.0f));
    const Vec3 axisPoint(0.0f, 1.0f, 0.0f);
    for (const float offset : {0.3f, 0.45f, 0.55f, 0.65f})
    {
        SCOPED_TRACE(offset);
        // The line passes `offset` from the axis; 0.55 and 0.65 still cross the square around the disc.
        const Vec3 origin = axisPoint + sideways * offset - down * 4.0f;
        const auto hit = world.RayCast(origin, down);
        ASSERT_EQ(hit.has_value(), offset < 0.5f);
        if (hit)
        {
            const Vec3 radial = hit->point - axisPoint;
            EXPECT_NEAR(std::hypot(radial.y, radial.z), 0.5f, 0.01f);
            EXPECT_NEAR(glm::dot(hit->normal, glm::normalize(radial)), 1.0f, 0.01f);
            EXPECT_EQ(hit->collider, cylinder);
        }
    }
    // Through the flat side, off the axis, the ray meets the end face.
    const auto face = world.RayCast(Vec3(3.0f, 1.3f, 0.2f), Vec3(-1.0f, 0.0f, 0.0f));
    ASSERT_TRUE(face.has_value());
    EXPECT_NEAR(face->point.x, 0.2f, 0.01f);
}

TEST_F(CylinderColliderTest, ScaleAndTurnShapeTheBounds)
{
    // Along x, doubled in length and turned a quarter about up: it now lies along z.
    Node* drum = MakeNode("Drum", Vec3(1.0f, 2.0f, 0.0f));
    drum->SetLocalScale(Vec3(2.0f, 1.5f, 1.0f));
    drum->SetLocalEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
    auto* cylinder = drum->AddComponent<CylinderCollider>(
        CylinderColliderSettings{.radius = 0.4f, .height = 1.0f, .axis = CylinderAxis::X});
    Step();
    const Bounds bounds = cylinder->WorldBounds();
    EXPECT_NEAR(bounds.Size().z, 2.0f, 1e-5f);
    // The radius takes the larger scale across the axis.
    EXPECT_NEAR(bounds.Size().x, 1.2f, 1e-5f);
    EXPECT_NEAR(bounds.Size().y, 1.2f, 1e-5f);
    EXPECT_NEAR(bounds.Center().x, 1.0f, 1e-5f);

    // Tipped 45 degrees in its round plane's normal, a disc's box is the disc's shadow on each axis.
    drum->SetLocalScale(Vec3(1.0f));
    drum->SetLocalEulerAngles(Vec3(0.0f, 0.0f, 45.0f));
    Step();
    const float half = 0.5f * std::sqrt(0.5f) + 0.4f * std::sqrt(0.5f);
    EXPECT_NEAR(cylinder->WorldBounds().Size().x, 2.0f * half, 1e-5f);
    EXPECT_NEAR(cylinder->WorldBounds().Size().y, 2.0f * half, 1e-5f);
    EXPECT_NEAR(cylinder->WorldBounds().Size().z, 0.8f, 1e-5f);
}

struct SlopeCase
{
    const char* name;
    CylinderAxis axis;
    bool rolls;
};

class CylinderSlopeTest : public PhysicsTest, public ::testing::WithParamInterface<SlopeCase>
{
};

TEST_P(CylinderSlopeTest, LyingOnItsRoundSideItRollsDownAStandingOneStays)
{
    // A 10-degree slope falling towards +x: too gentle for anything to slide.
    Node* slope = MakeNode("Slope", Vec3(0.0f));
    slope->SetEulerAngles(Vec3(0.0f, 0.0f, -10.0f));
    slope->AddComponent<BoxCollider>(BoxColliderSettings{.size = {30.0f, 1.0f, 10.0f}});
    const Vec3 start = slope->TransformPoint(Vec3(0.0f, 0.5f + 0.4f, 0.0f));
    Node* node = MakeNode("Cylinder", start);
    node->SetEulerAngles(Vec3(0.0f, 0.0f, -10.0f));
    node->AddComponent<CylinderCollider>(
        CylinderColliderSettings{.radius = 0.4f, .height = 0.8f, .axis = GetParam().axis});
    RigidBody* body = node->AddComponent<RigidBody>(Undamped());
    StepSeconds(1.5);
    const float travelled = glm::distance(node->Position(), start);
    if (GetParam().rolls)
    {
        // A solid cylinder rolls down at two thirds of g sin(slope): 1.5 s gives about 1.3 units.
        EXPECT_GT(travelled, 0.9f);
        EXPECT_LT(travelled, 1.7f);
        // Rolling, not sliding: the rim's speed matches the centre's.
        EXPECT_NEAR(std::abs(body->AngularVelocity().z) * 0.4f, glm::length(body->Velocity()),
                    0.1f * glm::length(body->Velocity()));
    }
    else
    {
        EXPECT_LT(travelled, 0.02f);
    }
}

INSTANTIATE_TEST_SUITE_P(Axes, CylinderSlopeTest,
                         ::testing::Values(SlopeCase{"AcrossTheSlope", CylinderAxis::Z, true},
                                           SlopeCase{"Standing", CylinderAxis::Y, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
