/*
 * Turns a pose of joint angles into clip keys and finds the pelvis height that rests the body on
 * the floor. Key writes each bone's rotation and takes the root's position from PelvisPosition,
 * which uses LowestPoint to follow the contact balls through the skeleton. Between blends angles
 * and offsets only, so a blended pose is grounded afresh when it is keyed.
 */
#include "game/rigs/robot_pose.h"

#include <algorithm>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

namespace game
{

namespace
{

/// The right bone that mirrors a left one (the next bone in hierarchy order for arms, legs).
RobotBone Mirror(RobotBone left)
{
    switch (left)
    {
    case RobotBone::UpperArmL:
        return RobotBone::UpperArmR;
    case RobotBone::LowerArmL:
        return RobotBone::LowerArmR;
    case RobotBone::UpperLegL:
        return RobotBone::UpperLegR;
    case RobotBone::LowerLegL:
        return RobotBone::LowerLegR;
    default:
        return left;
    }
}

} // namespace

// The idle's (-4, 0, -7) becomes (-4, 0, 7) on the right. A bone without a mirror is written
// twice, ending with y and z negated.
RobotPose& RobotPose::Both(RobotBone left, engine::Vec3 value)
{
    (*this)[left] = value;
    (*this)[Mirror(left)] = engine::Vec3(value.x, -value.y, -value.z);
    return *this;
}

float RobotPose::LowestPoint(engine::Vec3 pelvis) const
{
    const engine::SkeletonDef& skeleton = RobotBones::Skeleton();
    std::array<engine::Mat4, RobotBoneCount> world{};
    float lowest = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < RobotBoneCount; ++i)
    {
        const engine::BoneDef& bone = skeleton.Bone(i);
        const engine::Vec3 offset = bone.parent < 0 ? pelvis : bone.localPosition;
        const engine::Mat4 local =
            glm::translate(engine::Mat4(1.0f), offset) * glm::mat4_cast(engine::EulerDegrees(angles[i]));
        // Parents precede their children in the bone order, so the parent's matrix is ready here.
        world[i] = bone.parent < 0 ? local : world[std::size_t(bone.parent)] * local;
        for (const RobotContact& contact : RobotBones::Shape(RobotBone(i)).contacts)
        {
            lowest = std::min(lowest, engine::Vec3(world[i] * engine::Vec4(contact.point, 1.0f)).y - contact.radius);
        }
    }
    return lowest;
}

engine::Vec3 RobotPose::PelvisPosition() const
{
    const engine::Vec3 rest = RobotBones::Skeleton().Bone(0).localPosition;
    engine::Vec3 pelvis(pelvisOffset.x, rest.y, pelvisOffset.z);
    if (grounded)
    {
        // A shift of the pelvis moves every contact equally, so one pass is enough: a lowest point
        // of 0.06 lowers the pelvis from 0.95 to 0.89.
        pelvis.y -= LowestPoint(pelvis);
    }
    // Added after grounding, which would otherwise cancel it.
    pelvis.y += pelvisOffset.y;
    return pelvis;
}

RobotPose RobotPose::Between(const RobotPose& a, const RobotPose& b, float t)
{
    RobotPose pose;
    for (std::size_t i = 0; i < RobotBoneCount; ++i)
    {
        pose.angles[i] = glm::mix(a.angles[i], b.angles[i], t);
    }
    pose.pelvisOffset = glm::mix(a.pelvisOffset, b.pelvisOffset, t);
    // A flag cannot be blended, so the later pose decides.
    pose.grounded = b.grounded;
    return pose;
}

void RobotPose::Key(engine::AnimationClip& clip, float time) const
{
    for (std::size_t i = 0; i < RobotBoneCount; ++i)
    {
        clip.AddRotationKey(RobotBones::Path(RobotBone(i)), time, engine::EulerDegrees(angles[i]));
    }
    clip.AddPositionKey(RobotBones::Path(RobotBone::Pelvis), time, PelvisPosition());
}

} // namespace game
