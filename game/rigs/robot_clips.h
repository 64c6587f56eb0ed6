#pragma once

#include <memory>

#include "engine/animation/animator_controller.h"

namespace game
{

/// The robot's clips and its animator's graph, built once and shared by every robot and boss.
///
/// Clips: "Idle"; "Walk 1" (a march), "Walk 2" (a heavy stomp), "Walk 3" (a shuffle with the arms
/// reaching out), looping at the 0.5 units per second the robots walk; "Attack 1" (a straight
/// punch) and "Attack 2" (a two-handed smash), looping, each calling the operation "LevelFailed"
/// on the animated node's receivers once per blow; "Get Up Front" (from lying face down, head
/// along the robot's forward) and "Get Up Back" (from lying face up, feet along its forward),
/// 1.2 s each, standing in the Idle pose at the end.
///
/// Parameters: the triggers "Idle", "Walk 1", "Walk 2", "Walk 3", "Attack 1", "Attack 2",
/// "Get Up Front", "Get Up Back", each starting its state from any state; the floats "Speed"
/// (default 1, multiplies the playback of everything but the get-ups, which keep time with the
/// one-second blend out of the ragdoll), "Idle And Walk Offset" and "Attack Offset" (cycle offsets
/// of the idle and walks, of the attacks). A get-up starts at once, without a cross-fade, from its
/// lying pose, and goes on to "Idle" when it ends.
class RobotClips
{
public:
    static constexpr const char* BlowEvent = "LevelFailed";
    static constexpr float WalkSpeed = 0.5f;
    static constexpr float GetUpLength = 1.2f;

    static std::shared_ptr<const engine::AnimatorController> Controller();
    static std::shared_ptr<const engine::AnimationClip> Clip(const char* name);
};

} // namespace game
