/*
 * Fires rays through small scenes of boxes and a ball and checks the fields of a hit, the
 * filtering by layer and trigger, the order of several hits, and a start inside a shape. The mask
 * test runs no step before its cast, so colliders just added must already be there for a query;
 * the other tests step the world first. Expected distances follow from where the near faces lie.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_fixture.h"

using namespace engine;
using namespace engine::testing;

namespace
{

using RayCastTest = PhysicsTest;

const Vec3 Down(0.0f, -1.0f, 0.0f);
const Vec3 East(1.0f, 0.0f, 0.0f);

// The box is 0.2 thick along x, so a ray from the origin along East meets a wall at x after x -
// 0.1 units, in the middle of its face.
Node* Wall(const std::string& name, float x, int layer = 0, bool trigger = false)
{
    Node* node = Node::Create(name);
    node->SetPosition(Vec3(x, 0.0f, 0.0f));
    node->SetLayer(layer);
    node->AddComponent<BoxCollider>(BoxColliderSettings{.size = {0.2f, 2.0f, 2.0f}, .isTrigger = trigger});
    return node;
}

TEST_F(RayCastTest, TheFirstHitTellsWhereAndWhat)
{
    Floor();
    RigidBody* crate = Box("Crate", Vec3(0.0f, 0.5f, 0.0f));
    StepSeconds(0.5);

    const auto hit = world.RayCast(Vec3(0.2f, 5.0f, 0.0f), Down);
    ASSERT_TRUE(hit);
    // The crate is centred at 0.5 and its top is at 1, so the ray from height 5 travels 4.
    EXPECT_NEAR(hit->point.y, 1.0f, 2e-3f);
    EXPECT_NEAR(hit->distance, 4.0f, 2e-3f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);
    EXPECT_EQ(hit->collider, crate->GetNode()->GetComponent<BoxCollider>());
    EXPECT_EQ(hit->node, crate->GetNode());
    EXPECT_EQ(hit->body, crate);

    const auto floor = world.RayCast(Vec3(3.0f, 5.0f, 0.0f), Down);
    ASSERT_TRUE(floor);
    EXPECT_EQ(floor->node->Name(), "Floor");
    EXPECT_EQ(floor->body, nullptr);
    // The same ray needs about 5 units to reach the floor, so a limit of 4.9 ends just above it.
    EXPECT_FALSE(world.RayCast(Vec3(3.0f, 5.0f, 0.0f), Down, 4.9f));
}

struct MaskCase
{
    const char* name;
    // Without a value the world's default mask applies.
    std::optional<LayerMask> mask;
    QueryTriggers triggers;
    const char* firstHit; // "" for none
};

class RayMaskTest : public PhysicsTest, public ::testing::WithParamInterface<MaskCase>
{
};

// Along +x: a trigger on layer 0 at 1, a wall on layer 2 at 2, one on layer 3 at 3; the world's
// default mask leaves out layer 2.
TEST_P(RayMaskTest, MasksChooseWhatARaySees)
{
    Wall("Trigger", 1.0f, 0, true);
    Wall("Two", 2.0f, 2);
    Wall("Three", 3.0f, 3);
    world.SetDefaultRayCastMask(AllLayers & ~LayerBit(2));
    const auto hit = world.RayCast(Vec3(0.0f), East, 10.0f, GetParam().mask, GetParam().triggers);
    // A miss becomes an empty string, so one comparison also covers the case that expects no hit.
    EXPECT_EQ(hit ? hit->node->Name() : std::string(), GetParam().firstHit);
}

INSTANTIATE_TEST_SUITE_P(Cases, RayMaskTest,
                         ::testing::Values(MaskCase{"DefaultMaskSkipsLayerTwoAndTriggers", std::nullopt,
                                                    QueryTriggers::Ignore, "Three"},
                                           MaskCase{"AllLayers", AllLayers, QueryTriggers::Ignore, "Two"},
                                           MaskCase{"TriggersWhenAsked", AllLayers, QueryTriggers::Collide, "Trigger"},
                                           MaskCase{"OnlyLayerThree", LayerBit(3), QueryTriggers::Collide, "Three"},
                                           MaskCase{"NoLayers", LayerMask(0), QueryTriggers::Collide, ""}),
                         [](const ::testing::TestParamInfo<MaskCase>& info) { return std::string(info.param.name); });

TEST_F(RayCastTest, AllHitsComeNearestFirstEachColliderOnce)
{
    Wall("Far", 8.0f);
    Wall("Near", 2.0f);
    // A body made of two child walls, at 5 and 6.
    Node* rack = MakeNode("Rack", Vec3(5.5f, 0.0f, 0.0f));
    rack->AddComponent<RigidBody>(RigidBodySettings{.isKinematic = true});
    for (auto [name, x] : {std::pair{"RackBack", 6.0f}, std::pair{"RackFront", 5.0f}})
    {
        MakeNode(name, Vec3(x, 0.0f, 0.0f), rack)
            ->AddComponent<BoxCollider>(BoxColliderSettings{.size = {0.2f, 2.0f, 2.0f}});
    }
    Step();

    const std::vector<RayHit> hits = world.RayCastAll(Vec3(0.0f), East, 20.0f);
    std::vector<std::string> names;
    for (const RayHit& hit : hits)
    {
        names.push_back(hit.node->Name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Near", "RackFront", "RackBack", "Far"}));
    EXPECT_NEAR(hits[1].distance, 4.9f, 1e-3f);
    EXPECT_EQ(hits[1].body, rack->GetComponent<RigidBody>());
    // A range of 5.5 takes in the faces at 1.9 and 4.9 but not RackBack's at 5.9.
    EXPECT_EQ(world.RayCastAll(Vec3(0.0f), East, 5.5f).size(), 2u);
}

TEST_F(RayCastTest, ARayStartingInsideAColliderDoesNotHitIt)
{
    Node* room = MakeNode("Room", Vec3(0.0f));
    // The room reaches 1 unit from the origin and the ball 0.3, so the ray starts within both; the
    // wall's face at 3.9 is the first it enters.
    room->AddComponent<BoxCollider>(BoxColliderSettings{.size = Vec3(2.0f)});
    Ball("Ball", Vec3(0.0f), 0.3f, RigidBodySettings{.isKinematic = true});
    Wall("Wall", 4.0f);
    Step();
    const auto hit = world.RayCast(Vec3(0.0f), East);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->node->Name(), "Wall");
}

} // namespace
