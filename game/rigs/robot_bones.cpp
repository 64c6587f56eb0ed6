/*
 * Builds the robot's bone tables once, on first use, and serves them through static getters. The
 * constructor of Tables adds the bones to the skeleton, reads paths and parents back from it, and
 * then fills in the collider shapes by number. Every table is indexed by the value of RobotBone,
 * so the enum, the order of the AddBone calls and the shape indices must change together.
 */
#include "game/rigs/robot_bones.h"

namespace game
{

namespace
{

using engine::Vec3;

// The single swing limit is used for both swing axes.
RobotBoneShape Box(Vec3 center, Vec3 size, float lowTwist, float highTwist, float swing,
                   std::vector<RobotContact> contacts)
{
    return {.isBox = true,
            .center = center,
            .boxSize = size,
            .lowTwist = lowTwist,
            .highTwist = highTwist,
            .swing1 = swing,
            .swing2 = swing,
            .contacts = std::move(contacts)};
}

RobotBoneShape Capsule(float radius, float height, float lowTwist, float highTwist, float swing1, float swing2,
                       std::vector<RobotContact> contacts)
{
    // Puts the capsule's upper end 0.6 of a radius above the joint: for the upper arm the centre
    // is -0.18 + 0.045 = -0.135, and half the height above that is 0.045.
    return {.center = Vec3(0, -height * 0.5f + radius * 0.6f, 0),
            .radius = radius,
            .height = height,
            .lowTwist = lowTwist,
            .highTwist = highTwist,
            .swing1 = swing1,
            .swing2 = swing2,
            .contacts = std::move(contacts)};
}

struct Tables
{
    engine::SkeletonDef skeleton;
    std::array<RobotBoneShape, RobotBoneCount> shapes;
    std::array<std::string, RobotBoneCount> paths;
    std::array<RobotBone, RobotBoneCount> parents{};

    Tables()
    {
        // AddBone returns the index that the children pass as their parent. Positions are relative
        // to the parent, so the head joint stands at 0.95 + 0.12 + 0.56 = 1.63.
        const int pelvis = skeleton.AddBone(RobotBones::AnimatedRootName, -1, Vec3(0, 0.95f, 0));
        const int spine = skeleton.AddBone("Spine", pelvis, Vec3(0, 0.12f, 0));
        skeleton.AddBone("Head", spine, Vec3(0, 0.56f, 0));
        for (const char* side : {"L", "R"})
        {
            const float x = side[0] == 'L' ? -1.0f : 1.0f;
            const int upper = skeleton.AddBone(std::string("Upper Arm ") + side, spine, Vec3(0.33f * x, 0.45f, 0));
            skeleton.AddBone(std::string("Lower Arm ") + side, upper, Vec3(0, -0.3f, 0));
        }
        // A loop of its own, because the enum lists both arms before the first leg.
        for (const char* side : {"L", "R"})
        {
            const float x = side[0] == 'L' ? -1.0f : 1.0f;
            const int upper = skeleton.AddBone(std::string("Upper Leg ") + side, pelvis, Vec3(0.12f * x, -0.08f, 0));
            skeleton.AddBone(std::string("Lower Leg ") + side, upper, Vec3(0, -0.42f, 0));
        }
        for (std::size_t i = 0; i < RobotBoneCount; ++i)
        {
            paths[i] = skeleton.PathOf(int(i));
            const int parent = skeleton.Bone(i).parent;
            // The root's -1 becomes 0, so a walk up the parents must stop at the pelvis itself.
            parents[i] = RobotBone(parent < 0 ? 0 : parent);
        }

        const float arm = 0.075f;
        shapes[0] =
            Box(Vec3(0.0f), Vec3(0.34f, 0.2f, 0.22f), 0, 0, 0, {{Vec3(-0.1f, 0, 0), 0.1f}, {Vec3(0.1f, 0, 0), 0.1f}});
        shapes[1] = Box(Vec3(0, 0.27f, 0), Vec3(0.38f, 0.5f, 0.28f), -25, 45, 15,
                        {{Vec3(0, 0.12f, 0), 0.14f}, {Vec3(0, 0.42f, 0), 0.14f}});
        shapes[2] = Box(Vec3(0, 0.18f, 0), Vec3(0.3f, 0.28f, 0.28f), -35, 35, 20,
                        {{Vec3(0, 0.1f, 0), 0.14f}, {Vec3(0, 0.26f, 0), 0.14f}});
        const RobotBoneShape upperArm =
            Capsule(arm, 0.36f, -110, 45, 30, 70, {{Vec3(0.0f), 0.1f}, {Vec3(0, -0.28f, 0), arm}});
        const RobotBoneShape lowerArm =
            Capsule(0.07f, 0.4f, -135, 10, 5, 5, {{Vec3(0, -0.05f, 0), 0.07f}, {Vec3(0, -0.33f, 0), 0.07f}});
        const RobotBoneShape upperLeg =
            Capsule(0.09f, 0.48f, -100, 30, 15, 35, {{Vec3(0, -0.05f, 0), 0.09f}, {Vec3(0, -0.36f, 0), 0.09f}});
        // The zero-radius points are on the sole and the toe: the knee is at 0.95 - 0.08 - 0.42 =
        // 0.45, so a point 0.45 below it touches the floor in the rest pose.
        const RobotBoneShape lowerLeg = Capsule(0.08f, 0.42f, -10, 135, 5, 5,
                                                {{Vec3(0, -0.03f, 0), 0.08f},
                                                 {Vec3(0, -0.45f, -0.08f), 0.0f},
                                                 {Vec3(0, -0.45f, 0.18f), 0.0f},
                                                 {Vec3(0, -0.35f, 0.18f), 0.0f}});
        // Left and right can share a shape because its centre and contacts all have x = 0.
        shapes[3] = shapes[5] = upperArm;
        shapes[4] = shapes[6] = lowerArm;
        shapes[7] = shapes[9] = upperLeg;
        shapes[8] = shapes[10] = lowerLeg;
    }
};

const Tables& Get()
{
    // Built by the first caller and kept until the program ends, so the references handed out stay
    // valid.
    static const Tables tables;
    return tables;
}

} // namespace

const engine::SkeletonDef& RobotBones::Skeleton()
{
    return Get().skeleton;
}

const RobotBoneShape& RobotBones::Shape(RobotBone bone)
{
    return Get().shapes[std::size_t(bone)];
}

const std::string& RobotBones::Path(RobotBone bone)
{
    return Get().paths[std::size_t(bone)];
}

RobotBone RobotBones::Parent(RobotBone bone)
{
    return Get().parents[std::size_t(bone)];
}

} // namespace game
