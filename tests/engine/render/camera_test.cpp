#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/render/screen.h"
#include "engine/time/runtime.h"

using namespace engine;

namespace
{

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// A camera at (1, 5, −10) turned 20° down and 30° to the right, on the default 540×960 screen.
class CameraMaths : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Screen::Reset();
        Node* node = Node::Create("Main Camera");
        node->SetTag("MainCamera");
        node->SetPosition(Vec3(1, 5, -10));
        node->SetEulerAngles(Vec3(20, 30, 0));
        camera = node->AddComponent<Camera>();
    }

    Runtime runtime;
    Camera* camera = nullptr;
    const Vec2 centre{270.0f, 480.0f};
};

TEST_F(CameraMaths, TheRayThroughTheScreenCentreRunsAlongTheCameraForwardFromTheNearPlane)
{
    const Node* node = camera->GetNode();
    const Ray ray = camera->ScreenPointToRay(centre);
    ExpectNear(ray.direction, node->Forward());
    ExpectNear(ray.origin, node->Position() + node->Forward() * camera->NearClip());
    EXPECT_EQ(Camera::Main(), camera);
}

TEST_F(CameraMaths, ThePointAtDepthTenUnderTheCentreIsTenUnitsAhead)
{
    const Node* node = camera->GetNode();
    ExpectNear(camera->ScreenToWorldPoint(Vec3(centre, 10.0f)), node->Position() + node->Forward() * 10.0f);
}

TEST_F(CameraMaths, WorldAndViewportPointsRoundTripAndTheScreenEdgesMatchTheFieldOfView)
{
    const Vec3 viewportPoints[] = {{0.5f, 0.5f, 10.0f}, {0.1f, 0.9f, 3.0f}, {1.0f, 0.0f, 50.0f}, {0.75f, 0.2f, 0.5f}};
    for (const Vec3 v : viewportPoints)
    {
        ExpectNear(camera->WorldToViewportPoint(camera->ViewportToWorldPoint(v)), v, 1e-3f);
    }
    // A point on the top edge of the view lies at half the vertical field of view above the axis.
    const Node* node = camera->GetNode();
    const Vec3 top = camera->ViewportToWorldPoint(Vec3(0.5f, 1.0f, 10.0f));
    const float angle = glm::degrees(std::acos(glm::dot(glm::normalize(top - node->Position()), node->Forward())));
    EXPECT_NEAR(angle, camera->FieldOfView() * 0.5f, 1e-3f);
    // The node's right is the screen's right, its up the screen's up.
    EXPECT_GT(camera->WorldToViewportPoint(node->Position() + node->Forward() * 5.0f + node->Right()).x, 0.5f);
    EXPECT_GT(camera->WorldToViewportPoint(node->Position() + node->Forward() * 5.0f + node->Up()).y, 0.5f);
    // Behind the camera: negative depth.
    EXPECT_LT(camera->WorldToViewportPoint(node->Position() - node->Forward()).z, 0.0f);
    // Screen points scale with the screen's size.
    const Vec3 s = camera->WorldToScreenPoint(camera->ScreenToWorldPoint(Vec3(100.0f, 700.0f, 8.0f)));
    ExpectNear(s, Vec3(100.0f, 700.0f, 8.0f), 1e-2f);
}

} // namespace
