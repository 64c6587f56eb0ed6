#pragma once

#include <array>

#include "engine/animation/animation_clip.h"
#include "engine/core/math.h"
#include "game/rigs/robot_bones.h"

namespace game
{

/// One pose of the robot for its clips: every bone's local turn as Euler angles in degrees (x bends
/// forward and back, y turns, z tilts sideways; a hanging limb swings forward at negative x, a knee
/// bends at positive x, an elbow at negative x), and where the pelvis stands. Keyed into a clip, a
/// grounded pose gets the pelvis height that puts its lowest point on the floor, so that feet,
/// knees, hands or a lying back touch it in every gait and get-up without further bookkeeping.
class RobotPose
{
public:
    engine::Vec3& operator[](RobotBone bone) { return angles[std::size_t(bone)]; }
    engine::Vec3 operator[](RobotBone bone) const { return angles[std::size_t(bone)]; }

    /// Sets both sides: the left bone takes `angles`, the right one the mirror image.
    RobotPose& Both(RobotBone left, engine::Vec3 value);

    /// Horizontal place of the pelvis (x, z) and a lift above the grounded height (y).
    engine::Vec3 pelvisOffset{0.0f};
    bool grounded = true;

    /// The pelvis position in the robot's frame: grounded, or at its rest height plus the offset.
    engine::Vec3 PelvisPosition() const;
    /// The lowest point of the robot's floor contacts with the pelvis at `pelvis`.
    float LowestPoint(engine::Vec3 pelvis) const;
    /// The pose `t` of the way from a to b (angles and pelvis offset interpolated; grounded when b is).
    static RobotPose Between(const RobotPose& a, const RobotPose& b, float t);
    /// Keys every bone of this pose (and the pelvis position) at `time`.
    void Key(engine::AnimationClip& clip, float time) const;

private:
    std::array<engine::Vec3, RobotBoneCount> angles{};
};

} // namespace game
