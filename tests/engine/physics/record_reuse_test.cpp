// The world's records, and the Bullet objects inside them, live in memory that is handed on: a record destroyed
// gives its block to the next one made, a shape rebuilt takes the place of the one before. Nothing that knew the
// old one may mistake the new one for it.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/character_joint.h"
#include "engine/physics/cylinder_collider.h"
#include "engine/physics/hinge_joint.h"
#include "tests/engine/physics/physics_fixture.h"
#include "tests/support/log_capture.h"

using namespace engine;
using namespace engine::testing;

namespace
{

using RecordReuseTest = PhysicsTest;

/// Where every node of a scene ended up, to the bit.
struct Pose
{
    std::string name;
    Vec3 position;
    Quat rotation;
    bool operator==(const Pose&) const = default;
};

TEST_F(RecordReuseTest, AShapeRebuiltInPlaceIsTheOneItsBodyAndTheQueriesUse)
{
    Floor();
    // One body stands on its own box; the other's box is on a turned child, so the body holds it in a compound.
    const RigidBodySettings awake{.linearSleepThreshold = 0.0f, .angularSleepThreshold = 0.0f};
    RigidBody* plain = Box("Plain", Vec3(-3.0f, 0.5f, 0.0f), Vec3(1.0f), awake);
    Node* holder = MakeNode("Holder", Vec3(3.0f, 0.5f, 0.0f));
    Node* turned = MakeNode("Turned", Vec3(3.0f, 0.5f, 0.0f), holder);
    turned->SetLocalEulerAngles(Vec3(0.0f, 45.0f, 0.0f));
    auto* turnedBox = turned->AddComponent<BoxCollider>();
    holder->AddComponent<RigidBody>(awake);
    StepSeconds(0.5);

    // Flattened to a fifth of their height, both drop to rest on their new shapes, and rays meet their new tops.
    plain->GetNode()->GetComponent<BoxCollider>()->SetSize(Vec3(1.0f, 0.2f, 1.0f));
    turnedBox->SetSize(Vec3(1.0f, 0.2f, 1.0f));
    StepSeconds(1.0);
    for (Node* node : {plain->GetNode(), turned})
    {
        SCOPED_TRACE(node->Name());
        EXPECT_NEAR(node->Position().y, 0.1f, 0.02f);
        const auto hit = world.RayCast(node->Position() + Vec3(0.0f, 10.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f));
        ASSERT_TRUE(hit.has_value());
        EXPECT_NEAR(hit->point.y, 0.2f, 0.02f);
    }
}

TEST_F(RecordReuseTest, AColliderMadeWhereADestroyedOneWasBeginsItsOwnContact)
{
    Floor();
    RigidBody* old = Ball("Old", Vec3(0.0f, 0.49f, 0.0f));
    old->SetVelocity(Vec3(3.0f, 0.0f, 0.0f));
    Record(old->GetNode());
    Step();
    ASSERT_EQ(events.size(), 1u);
    events.clear();

    // Gone, and at once a like ball in its place: its records take the blocks the old one's gave back.
    Destroy(old->GetNode());
    RigidBody* replacement = Ball("New", Vec3(0.0f, 0.49f, 0.0f));
    Record(replacement->GetNode());
    Step();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].listener, "New");
    EXPECT_EQ(events[0].other, "Floor");
    // It starts at rest, not rolling on as the old ball was.
    EXPECT_LT(std::abs(replacement->Velocity().x), 0.01f);
}

TEST_F(RecordReuseTest, ANodeMadeAfterABodysNodeWasFreedHasNoBodyOfItsOwn)
{
    Floor();
    RigidBody* gone = Box("Gone", Vec3(0.0f, 2.0f, 0.0f));
    Step();
    Destroy(gone->GetNode());
    Step(); // its memory is freed at the end of this frame

    // A plate with a hinge and no body, perhaps in the memory of the destroyed node: static scenery, its joint idle.
    Node* plate = MakeNode("Plate", Vec3(0.0f, 2.0f, 0.0f));
    auto* box = plate->AddComponent<BoxCollider>(BoxColliderSettings{.size = {4.0f, 0.2f, 4.0f}});
    testsupport::LogCapture log;
    auto* hinge = plate->AddComponent<HingeJoint>();
    EXPECT_TRUE(log.Contains("'Plate' has no RigidBody"));
    RigidBody* ball = Ball("Ball", Vec3(0.0f, 3.0f, 0.0f), 0.25f);
    StepSeconds(1.5);
    EXPECT_EQ(box->AttachedBody(), nullptr);
    EXPECT_FALSE(hinge->IsHolding());
    EXPECT_NEAR(ball->Position().y, 2.35f, 0.03f);
}

/// Scenery, a stack, bodies of every shape, a two-part body with a trigger, and a limb hanging from a hinge and
/// a character joint: every kind of record the world keeps.
std::vector<Node*> BuildYard()
{
    auto make = [&](const std::string& name, Vec3 position, Node* parent = nullptr)
    {
        Node* node = Node::Create(name, parent);
        node->SetPosition(position);
        return node;
    };
    std::vector<Node*> roots;
    Node* floor = make("Floor", Vec3(0.0f, -0.5f, 0.0f));
    floor->AddComponent<BoxCollider>(BoxColliderSettings{.size = Vec3(40.0f, 1.0f, 40.0f)});
    roots.push_back(floor);
    for (int i = 0; i < 3; ++i)
    {
        Node* crate = make("Crate" + std::to_string(i), Vec3(0.1f * float(i), 0.5f + 1.05f * float(i), 0.0f));
        crate->AddComponent<BoxCollider>();
        crate->AddComponent<RigidBody>();
        roots.push_back(crate);
    }
    Node* pill = make("Pill", Vec3(3.0f, 2.0f, 0.0f));
    pill->SetLocalEulerAngles(Vec3(0.0f, 0.0f, 30.0f));
    pill->AddComponent<CapsuleCollider>(CapsuleColliderSettings{.radius = 0.3f, .axis = CapsuleAxis::X});
    pill->AddComponent<RigidBody>();
    roots.push_back(pill);
    Node* drum = make("Drum", Vec3(-3.0f, 1.0f, 0.0f));
    drum->AddComponent<CylinderCollider>(CylinderColliderSettings{.axis = CylinderAxis::Z});
    drum->AddComponent<RigidBody>()->SetVelocity(Vec3(2.0f, 0.0f, 0.0f));
    roots.push_back(drum);
    Node* cart = make("Cart", Vec3(0.0f, 3.0f, 3.0f));
    make("Front", Vec3(0.5f, 3.0f, 3.0f), cart)->AddComponent<SphereCollider>();
    make("Back", Vec3(-0.5f, 3.0f, 3.0f), cart)->AddComponent<BoxCollider>();
    make("Sensor", Vec3(0.0f, 3.0f, 3.0f), cart)
        ->AddComponent<SphereCollider>(SphereColliderSettings{.radius = 1.5f, .isTrigger = true});
    cart->AddComponent<RigidBody>();
    roots.push_back(cart);
    Node* arm = make("Arm", Vec3(0.0f, 4.0f, -3.0f));
    arm->AddComponent<BoxCollider>(BoxColliderSettings{.size = Vec3(0.3f, 1.0f, 0.3f)});
    RigidBody* armBody = arm->AddComponent<RigidBody>();
    arm->AddComponent<HingeJoint>(HingeJointSettings{.anchor = {0.0f, 0.5f, 0.0f}, .axis = {0.0f, 0.0f, 1.0f}});
    armBody->SetVelocity(Vec3(1.0f, 0.0f, 0.5f));
    Node* hand = make("Hand", Vec3(0.0f, 3.0f, -3.0f));
    hand->AddComponent<SphereCollider>(SphereColliderSettings{.radius = 0.2f});
    hand->AddComponent<RigidBody>();
    hand->AddComponent<CharacterJoint>(CharacterJointSettings{.connectedBody = armBody, .anchor = {0.0f, 0.5f, 0.0f}});
    roots.push_back(arm);
    roots.push_back(hand);
    return roots;
}

std::vector<Pose> Poses(const std::vector<Node*>& nodes)
{
    std::vector<Pose> poses;
    for (Node* node : nodes)
    {
        poses.push_back({node->Name(), node->Position(), node->Rotation()});
    }
    return poses;
}

TEST_F(RecordReuseTest, AYardBuiltAgainInTheSameWorldMovesExactlyAsTheFirstTime)
{
    std::vector<Node*> roots = BuildYard();
    StepSeconds(2.0);
    const std::vector<Pose> first = Poses(roots);

    // As a reload does: everything goes, then the same is built again in the records' old memory.
    for (Node* root : roots)
    {
        Destroy(root);
    }
    roots = BuildYard();
    StepSeconds(2.0);
    EXPECT_EQ(Poses(roots), first);
}

} // namespace
