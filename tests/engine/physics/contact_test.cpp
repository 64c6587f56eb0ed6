/*
 * Checks which contact and trigger events the physics world reports, to whom, in what order and
 * how often. Recorders attached with Record append to the fixture's one events list as the world
 * is stepped, and the tests then read that list, often through Heard. The list grows over a whole
 * test unless it is cleared, so counts include earlier phases. The parameterized test at the end
 * changes the scene from inside a contact callback and checks who still hears that contact.
 */
#include <gtest/gtest.h>

#include "engine/physics/hinge_joint.h"
#include "tests/engine/physics/physics_fixture.h"

using namespace engine;
using namespace engine::testing;

namespace
{

using ContactTest = PhysicsTest;

// Picks the events that one node's recorder wrote, in their original order. Matching is by node
// name, so the recorded nodes of a test need different names.
std::vector<ContactEvent> Heard(const std::vector<ContactEvent>& events, const std::string& listener)
{
    std::vector<ContactEvent> result;
    for (const ContactEvent& event : events)
    {
        if (event.listener == listener)
        {
            result.push_back(event);
        }
    }
    return result;
}

TEST_F(ContactTest, ContactEntersOnceUntilSeparationWithTheImpactVelocity)
{
    Record(Floor());
    RigidBody* ball = Ball("Ball", Vec3(0.0f, 1.75f, 0.0f), 0.5f, Undamped());
    Record(ball->GetNode());
    StepSeconds(1.5);

    // Dropped from 1.25 above the floor: it meets it at sqrt(2 g h) = 4.95 units per second.
    const auto ballHeard = Heard(events, "Ball");
    const auto floorHeard = Heard(events, "Floor");
    ASSERT_EQ(ballHeard.size(), 1u);
    ASSERT_EQ(floorHeard.size(), 1u);
    EXPECT_EQ(ballHeard[0].other, "Floor");
    // The velocity is that of the other side relative to the listener: the ball falls at -4.95, so
    // the floor seems to rise towards it at +4.95. The normal likewise points towards the
    // listener, and the floor hears both with the opposite sign.
    EXPECT_NEAR(ballHeard[0].relativeVelocity.y, 4.95f, 0.25f);
    EXPECT_NEAR(floorHeard[0].relativeVelocity.y, -4.95f, 0.25f);
    EXPECT_NEAR(ballHeard[0].normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(floorHeard[0].normal.y, -1.0f, 1e-3f);

    // Lifted off and dropped again: a new contact.
    ball->GetNode()->SetPosition(Vec3(0.0f, 3.0f, 0.0f));
    // Now it falls 2.5 units, about 0.7 s, so it lands well within this time. The first event is
    // still in the list, which makes two.
    StepSeconds(1.5);
    EXPECT_EQ(Heard(events, "Ball").size(), 2u);
}

TEST_F(ContactTest, TheColliderNodeAndTheBodyNodeBothHear)
{
    Floor();
    Node* cart = MakeNode("Cart", Vec3(0.0f, 2.0f, 0.0f));
    Node* wheel = MakeNode("Wheel", Vec3(0.0f, 1.0f, 0.0f), cart);
    wheel->AddComponent<SphereCollider>(SphereColliderSettings{.radius = 0.3f});
    cart->AddComponent<RigidBody>();
    Record(cart);
    Record(wheel);
    StepSeconds(1.0);

    ASSERT_EQ(events.size(), 2u);
    // The collider's own node hears before the node that holds the body. Both events name the
    // wheel as self, because that is where the touching collider sits.
    EXPECT_EQ(events[0].listener, "Wheel");
    EXPECT_EQ(events[1].listener, "Cart");
    for (const ContactEvent& event : events)
    {
        EXPECT_EQ(event.self, "Wheel");
        EXPECT_EQ(event.other, "Floor");
    }
}

TEST_F(ContactTest, NewContactsOfOneStepArriveInTheOrderTheCollidersWereMade)
{
    Record(Floor());
    for (const char* name : {"C", "A", "B"})
    {
        // The letter sets x: C at 4, A at 0, B at 2. The order of creation thus differs from both
        // the order of names and the order of positions, so neither can pass for it. Equal heights
        // make all three land in the same step.
        Ball(name, Vec3(float(name[0] - 'A') * 2.0f, 1.0f, 0.0f));
    }
    StepSeconds(1.0);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].step, events[2].step);
    EXPECT_EQ(events[0].other, "C");
    EXPECT_EQ(events[1].other, "A");
    EXPECT_EQ(events[2].other, "B");
}

TEST_F(ContactTest, TriggerEntersOncePerEntryAndLetsBodiesThrough)
{
    // Far below the volume, so that the floor plays no part in what the volume hears.
    Floor(-10.0f);
    Node* volume = MakeNode("Volume", Vec3(0.0f, 2.5f, 0.0f));
    volume->AddComponent<BoxCollider>(BoxColliderSettings{.size = {4.0f, 1.0f, 4.0f}, .isTrigger = true});
    Record(volume);
    RigidBody* probe = Ball("Probe", Vec3(0.0f, 5.0f, 0.0f), 0.2f, RigidBodySettings{.isKinematic = true});
    Record(probe->GetNode());

    // A kinematic probe walks in, stays a while, leaves and comes back.
    for (float y : {4.0f, 2.5f, 2.5f, 2.4f, 2.6f, 5.0f, 5.0f, 2.5f, 2.5f})
    {
        // The volume spans y = 2 to 3 and the probe's radius is 0.2, so 4 and 5 are outside and
        // 2.4 to 2.6 inside. The path enters at the first 2.5 and again after the two steps at 5;
        // moving about inside adds nothing.
        probe->GetNode()->SetPosition(Vec3(0.0f, y, 0.0f));
        Step();
    }
    EXPECT_EQ(Heard(events, "Volume").size(), 2u);
    ASSERT_EQ(Heard(events, "Probe").size(), 2u);
    EXPECT_EQ(Heard(events, "Probe")[0].kind, ContactEvent::Trigger);
    EXPECT_EQ(Heard(events, "Probe")[0].other, "Volume");

    // A dynamic ball falls through it, heard once on the way.
    events.clear();
    // One unit to the side, clear of the probe still standing in the volume at x = 0. In 1 s it
    // falls up to 4.9 units, from 4 to below 0, unless the volume holds it up.
    RigidBody* ball = Ball("Ball", Vec3(1.0f, 4.0f, 0.0f), 0.2f);
    StepSeconds(1.0);
    EXPECT_LT(ball->Position().y, 0.0f);
    EXPECT_EQ(Heard(events, "Volume").size(), 1u);
}

TEST_F(ContactTest, SwitchingTheTriggerFlagLetsARestingBodyFall)
{
    Node* floor = Floor();
    RigidBody* ball = Ball("Ball", Vec3(0.0f, 0.5f, 0.0f));
    StepSeconds(1.5);
    ASSERT_TRUE(ball->IsSleeping());

    // The ball is asleep, so the change has to wake it as well as remove its support. Half a
    // second of free fall is about 1.2 units, enough to pass -0.5.
    floor->GetComponent<BoxCollider>()->SetTrigger(true);
    StepSeconds(0.5);
    EXPECT_LT(ball->Position().y, -0.5f);
}

TEST_F(ContactTest, LayersThatDoNotCollideDoNotMeet)
{
    Floor()->SetLayer(5);
    RigidBody* ghost = Ball("Ghost", Vec3(0.0f, 1.0f, 0.0f));
    RigidBody* ball = Ball("Ball", Vec3(3.0f, 1.0f, 0.0f));
    ghost->GetNode()->SetLayer(3);
    ball->GetNode()->SetLayer(4);
    world.SetLayersCollide(3, 5, false);
    // Set as (3, 5) and read as (5, 3): the order of the pair doesn't matter.
    EXPECT_FALSE(world.LayersCollide(5, 3));
    StepSeconds(1.0);
    EXPECT_LT(ghost->Position().y, -1.0f);
    // The ball on layer 4 is the control: it shows that the floor still holds up layers other than
    // 3.
    EXPECT_NEAR(ball->Position().y, 0.5f, 0.03f);
}

/// Something done to the nodes from inside the floor's contact callback (the floor hears first: its
/// collider is older), and whether the ball then still hears the same contact.
struct CallbackCase
{
    const char* name;
    std::function<void(Node* floor, Node* ball)> action;
    // False where the action removes or deactivates the ball, or removes the floor or its
    // collider. True where both colliders stay and only the body, joint, parent or kinematic state
    // changes.
    bool ballHears;
};

class CallbackTest : public PhysicsTest, public ::testing::WithParamInterface<CallbackCase>
{
};

TEST_P(CallbackTest, ChangingTheSceneInsideACallbackIsSafe)
{
    Node* floor = Floor();
    RigidBody* ball = Ball("Ball", Vec3(0.0f, 1.0f, 0.0f));
    Node* ballNode = ball->GetNode();
    RigidBody* partner = Ball("Partner", Vec3(2.0f, 1.0f, 0.0f));
    // Gives the ball a joint, so that the actions also meet a jointed body and one of them has a
    // joint to destroy.
    ballNode->AddComponent<HingeJoint>(HingeJointSettings{.connectedBody = partner});
    Record(ballNode);
    Record(floor)->onContact = [&](const Collision& collision)
    {
        // The partner can land on the floor too; its contact must not set off the action.
        if (collision.node == ballNode)
        {
            GetParam().action(floor, ballNode);
        }
    };

    StepSeconds(1.0);
    ASSERT_GE(Heard(events, "Floor").size(), 1u);
    // The recorder stores its event, with the names copied, before it runs the action, so the
    // floor's entry is there even when the action destroys the floor.
    EXPECT_EQ(Heard(events, "Floor")[0].other, "Ball");
    EXPECT_EQ(Heard(events, "Ball").size(), GetParam().ballHears ? 1u : 0u);
    // Nothing is checked after this: the world only has to keep stepping with the changed scene.
    StepSeconds(1.0);
}

// The last argument turns each case's name into part of the test's name, so the names must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Actions, CallbackTest,
    ::testing::Values(
        CallbackCase{"DestroyTheOtherNode", [](Node*, Node* ball) { Destroy(ball); }, false},
        CallbackCase{"DestroyOwnNode", [](Node* floor, Node*) { Destroy(floor); }, false},
        CallbackCase{"DestroyOwnCollider", [](Node* floor, Node*) { Destroy(floor->GetComponent<BoxCollider>()); },
                     false},
        CallbackCase{"DestroyTheOthersBody", [](Node*, Node* ball) { Destroy(ball->GetComponent<RigidBody>()); }, true},
        CallbackCase{"DestroyTheOthersJoint", [](Node*, Node* ball) { Destroy(ball->GetComponent<HingeJoint>()); },
                     true},
        CallbackCase{"DeactivateTheOther", [](Node*, Node* ball) { ball->SetActive(false); }, false},
        CallbackCase{"ReparentTheOther", [](Node* floor, Node* ball) { ball->SetParent(floor); }, true},
        CallbackCase{"MakeTheOtherKinematic",
                     [](Node*, Node* ball) { ball->GetComponent<RigidBody>()->SetKinematic(true); }, true}),
    [](const ::testing::TestParamInfo<CallbackCase>& info) { return std::string(info.param.name); });

} // namespace
