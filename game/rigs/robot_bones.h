#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/animation/skeleton_def.h"
#include "engine/core/math.h"

namespace game
{

/// The robot's bones in hierarchy order: the order of both skeletons, of RobotRig's bone and body
/// lists, and of the robot's clips.
enum class RobotBone
{
    Pelvis,
    Spine,
    Head,
    UpperArmL,
    LowerArmL,
    UpperArmR,
    LowerArmR,
    UpperLegL,
    LowerLegL,
    UpperLegR,
    LowerLegR,
};

inline constexpr std::size_t RobotBoneCount = 11;

/// A ball the robot's clips keep above the floor, in its bone's frame.
struct RobotContact
{
    engine::Vec3 point{0.0f};
    float radius = 0;
};

/// How one bone of the physics skeleton is made: its collider (a box or a capsule along the bone's
/// Y axis), its joint to its parent (a twist about the bone's X axis, so that every limb bends
/// forward and back; angles in degrees) and the balls that touch the floor in the clips.
struct RobotBoneShape
{
    bool isBox = false;
    engine::Vec3 center{0.0f};
    engine::Vec3 boxSize{0.0f};
    float radius = 0;
    float height = 0;
    float lowTwist = 0;
    float highTwist = 0;
    float swing1 = 0; // about the bone's own length
    float swing2 = 0; // sideways
    std::vector<RobotContact> contacts;
};

/// The robot's skeleton at scale 1, facing +Z with its soles at y = 0: pelvis 0.95 above the
/// floor, about 1.95 tall. The root bone is named "targetRoot" (the animated skeleton's name; the
/// physics skeleton renames its root "mainRoot").
class RobotBones
{
public:
    static constexpr const char* AnimatedRootName = "targetRoot";
    static constexpr const char* PhysicsRootName = "mainRoot";

    static const engine::SkeletonDef& Skeleton();
    static const RobotBoneShape& Shape(RobotBone bone);
    /// The bone's path below the animated node ("targetRoot/Spine/Head"), by which clips name it.
    static const std::string& Path(RobotBone bone);
    /// The parent of a bone (the pelvis is its own parent).
    static RobotBone Parent(RobotBone bone);
};

} // namespace game
