#include "engine/physics/collider.h"

#include <gtest/gtest.h>

#include "tests/engine/physics/physics_fixture.h"

using namespace engine;
using namespace engine::testing;

namespace
{

using ColliderTest = PhysicsTest;

TEST_F(ColliderTest, CollidersOnChildNodesJoinTheBodyAsOneShape)
{
    Floor();
    // A dumbbell: two balls on child nodes, 2 units apart, and no collider on the body's node.
    Node* bar = MakeNode("Bar", Vec3(0.0f, 3.0f, 0.0f));
    Node* left = MakeNode("Left", Vec3(-1.0f, 3.0f, 0.0f), bar);
    Node* right = MakeNode("Right", Vec3(1.0f, 3.0f, 0.0f), bar);
    auto* leftBall = left->AddComponent<SphereCollider>(SphereColliderSettings{.radius = 0.25f});
    right->AddComponent<SphereCollider>(SphereColliderSettings{.radius = 0.25f});
    RigidBody* body = bar->AddComponent<RigidBody>();
    StepSeconds(2.0);

    EXPECT_EQ(leftBall->AttachedBody(), body);
    // It rests level on both balls, its centre of mass half-way between them.
    EXPECT_NEAR(bar->Position().y, 0.25f, 0.03f);
    EXPECT_NEAR(left->Position().y, 0.25f, 0.03f);
    EXPECT_NEAR(right->Position().y, 0.25f, 0.03f);
    EXPECT_NEAR(body->WorldCenterOfMass().x, 0.0f, 1e-3f);
}

TEST_F(ColliderTest, ARemovedBodysCollidersJoinTheNextBodyUp)
{
    Floor();
    // A "robot": a root body with a limb body below it, each with a box.
    Node* root = MakeNode("Root", Vec3(0.0f, 3.0f, 0.0f));
    root->AddComponent<BoxCollider>();
    RigidBody* rootBody = root->AddComponent<RigidBody>(RigidBodySettings{.isKinematic = true});
    Node* limb = MakeNode("Limb", Vec3(0.0f, 1.5f, 0.0f), root);
    auto* limbBox = limb->AddComponent<BoxCollider>();
    RigidBody* limbBody = limb->AddComponent<RigidBody>(RigidBodySettings{.isKinematic = true});
    Step();
    ASSERT_EQ(limbBox->AttachedBody(), limbBody);

    // Frozen into one statue: the limb's body goes, its box stays and belongs to the root.
    Destroy(limbBody);
    rootBody->SetKinematic(false);
    EXPECT_EQ(limbBox->AttachedBody(), rootBody);
    StepSeconds(2.0);
    // The statue stands on the limb's box.
    EXPECT_NEAR(limb->Position().y, 0.5f, 0.05f);
    EXPECT_NEAR(root->Position().y, 2.0f, 0.05f);
}

TEST_F(ColliderTest, AColliderWithoutABodyIsStaticSceneryThatFollowsItsNode)
{
    Node* shelf = MakeNode("Shelf", Vec3(0.0f, 1.0f, 0.0f));
    auto* box = shelf->AddComponent<BoxCollider>(BoxColliderSettings{.size = {4.0f, 0.2f, 4.0f}});
    RigidBody* ball = Ball("Ball", Vec3(0.0f, 2.0f, 0.0f), 0.25f);
    StepSeconds(1.5);
    EXPECT_EQ(box->AttachedBody(), nullptr);
    EXPECT_NEAR(ball->Position().y, 1.35f, 0.03f);

    ASSERT_TRUE(ball->IsSleeping());

    // Lowered, it wakes the ball asleep on it, which follows it down.
    shelf->SetPosition(Vec3(0.0f, 0.0f, 0.0f));
    StepSeconds(1.0);
    EXPECT_NEAR(ball->Position().y, 0.35f, 0.03f);
}

TEST_F(ColliderTest, ReparentingMovesACollidersToItsNewBody)
{
    world.SetGravity(Vec3(0.0f));
    RigidBody* a = Ball("A", Vec3(0.0f), 0.5f, Undamped());
    RigidBody* b = Ball("B", Vec3(5.0f, 0.0f, 0.0f), 0.5f, Undamped());
    Node* plate = MakeNode("Plate", Vec3(0.0f, 1.0f, 0.0f), a->GetNode());
    auto* collider = plate->AddComponent<BoxCollider>();
    Step();
    EXPECT_EQ(collider->AttachedBody(), a);

    plate->SetParent(b->GetNode());
    Step();
    EXPECT_EQ(collider->AttachedBody(), b);
    plate->SetParent(nullptr);
    Step();
    EXPECT_EQ(collider->AttachedBody(), nullptr);
}

TEST_F(ColliderTest, ScaleResizesTheShapeAndBoundsFollowThePlacement)
{
    Node* node = MakeNode("Crate", Vec3(2.0f, 1.0f, 0.0f));
    node->SetLocalScale(Vec3(2.0f, 1.0f, 1.0f));
    node->SetLocalEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
    auto* box = node->AddComponent<BoxCollider>(BoxColliderSettings{.center = {0.5f, 0.0f, 0.0f}});
    Step();
    const Bounds bounds = box->WorldBounds();
    // 2 x 1 x 1 once scaled, turned a quarter about up, its centre one unit along the node's x (now -z).
    EXPECT_NEAR(bounds.Center().x, 2.0f, 1e-5f);
    EXPECT_NEAR(bounds.Center().z, -1.0f, 1e-5f);
    EXPECT_NEAR(bounds.Size().x, 1.0f, 1e-5f);
    EXPECT_NEAR(bounds.Size().z, 2.0f, 1e-5f);
    EXPECT_TRUE(world.RayCast(Vec3(2.0f, 5.0f, -1.9f), Vec3(0.0f, -1.0f, 0.0f)).has_value());
    EXPECT_FALSE(world.RayCast(Vec3(2.0f, 5.0f, 0.1f), Vec3(0.0f, -1.0f, 0.0f)).has_value());
}

} // namespace
