/*
 * Checks that one bone definition builds matching node hierarchies and refuses bones that would
 * break the tree. The first test builds an eleven-bone definition twice under one robot node, then
 * compares the results by position, name and path and destroys one bone to see what its skeleton
 * still reports. The second feeds a single definition good and bad bones in turn, so each case
 * depends on the bones accepted before it.
 */
#include "engine/animation/skeleton.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/time/runtime.h"
#include "tests/engine/animation/animation_fixture.h"
#include "tests/support/log_capture.h"

using namespace engine;

namespace
{

/// The robot's eleven bones, added breadth first (not in hierarchy order) on purpose.
SkeletonDef RobotBones()
{
    SkeletonDef def;
    // AddBone returns the new bone's index, which later bones pass as their parent, so a parent
    // has to be added before its children.
    const int pelvis = def.AddBone("Pelvis", -1, Vec3(0, 1, 0));
    const int spine = def.AddBone("Spine", pelvis, Vec3(0, 0.3f, 0));
    const int upperLegL = def.AddBone("Upper Leg L", pelvis, Vec3(-0.15f, -0.1f, 0));
    const int upperLegR = def.AddBone("Upper Leg R", pelvis, Vec3(0.15f, -0.1f, 0));
    const int head = def.AddBone("Head", spine, Vec3(0, 0.4f, 0));
    const int upperArmL = def.AddBone("Upper Arm L", spine, Vec3(-0.25f, 0.3f, 0), animationtest::Turn(10));
    const int upperArmR = def.AddBone("Upper Arm R", spine, Vec3(0.25f, 0.3f, 0), animationtest::Turn(-10));
    def.AddBone("Lower Arm L", upperArmL, Vec3(0, -0.3f, 0));
    def.AddBone("Lower Arm R", upperArmR, Vec3(0, -0.3f, 0));
    def.AddBone("Lower Leg L", upperLegL, Vec3(0, -0.45f, 0));
    def.AddBone("Lower Leg R", upperLegR, Vec3(0, -0.45f, 0));
    // Head is the fifth bone added, so its definition index is 4. In a built skeleton it sits at
    // 2, right after Spine.
    EXPECT_EQ(head, 4);
    return def;
}

// A destroyed bone is listed as "(gone)", so the names after it keep their positions.
std::vector<std::string> Names(const Skeleton& skeleton)
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < skeleton.BoneCount(); ++i)
    {
        names.push_back(skeleton.Bone(i) ? skeleton.Bone(i)->Name() : "(gone)");
    }
    return names;
}

} // namespace

TEST(AnimationSkeleton, TwoBuildsOfOneDefinitionPairBoneByBoneInHierarchyOrder)
{
    Runtime runtime;
    const SkeletonDef def = RobotBones();
    Node* robot = Node::Create("Robot");
    const Skeleton target = Skeleton::Build(def, Node::Create("Target", robot));
    const Skeleton main = Skeleton::Build(def, Node::Create("Main", robot));

    // Depth first: each bone is followed by its whole subtree, and siblings keep the order they
    // were added in.
    const std::vector<std::string> hierarchyOrder = {
        "Pelvis",      "Spine",       "Head",        "Upper Arm L", "Lower Arm L", "Upper Arm R",
        "Lower Arm R", "Upper Leg L", "Lower Leg L", "Upper Leg R", "Lower Leg R",
    };
    EXPECT_EQ(Names(target), hierarchyOrder);
    EXPECT_EQ(Names(main), hierarchyOrder);
    // Collecting from the root node (as the enemy does) lists the same bones in the same order.
    EXPECT_EQ(Names(Skeleton::Collect(robot->Find("Main/Pelvis"))), hierarchyOrder);
    EXPECT_EQ(Skeleton::Collect(nullptr).BoneCount(), 0u);

    Node* arm = main.Find("Upper Arm L");
    ASSERT_EQ(arm, robot->Find("Main/Pelvis/Spine/Upper Arm L"));
    EXPECT_EQ(arm->LocalPosition(), Vec3(-0.25f, 0.3f, 0));
    EXPECT_NEAR(animationtest::AngleOf(arm->LocalRotation()), 10, 1e-4f);
    EXPECT_EQ(def.PathOf(def.Find("Lower Arm L")), "Pelvis/Spine/Upper Arm L/Lower Arm L");
    // An index outside the definition gives an empty path.
    EXPECT_EQ(def.PathOf(99), "");

    // Head is bone 2 in hierarchy order. Its slot stays and reads as null, so the count is still
    // 11 and later bones keep the index that pairs them with the other skeleton.
    Destroy(target.Find("Head"));
    EXPECT_EQ(target.Bone(2), nullptr);
    EXPECT_EQ(target.Find("Head"), nullptr);
    EXPECT_EQ(target.BoneCount(), 11u);
}

TEST(AnimationSkeleton, DefinitionRefusesBonesThatBreakTheTree)
{
    testsupport::LogCapture log;
    SkeletonDef def;
    struct Case
    {
        const char* what;
        const char* name;
        int parent;
        int index;
    };
    // The order matters, as all cases share one definition. Parent 1 is refused while only Pelvis
    // (0) exists; the next case then adds Spine as 1.
    const std::vector<Case> cases = {
        {"a first bone with a parent", "Spine", 0, -1},
        {"the root", "Pelvis", -1, 0},
        {"a second root", "Other", -1, -1},
        {"a parent that comes later", "Spine", 1, -1},
        {"a child", "Spine", 0, 1},
        {"a name used twice", "Spine", 0, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        log.Clear();
        EXPECT_EQ(def.AddBone(c.name, c.parent, Vec3(0)), c.index);
        // A refused bone returns -1 and logs exactly one error; an accepted one logs none.
        EXPECT_EQ(log.Errors().size(), c.index < 0 ? 1u : 0u);
    }
    EXPECT_EQ(def.BoneCount(), 2u);
}
