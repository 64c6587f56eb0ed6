#pragma once

#include "engine/animation/animation_event_receiver.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/particle_effect.h"
#include "engine/time/routine.h"

namespace game
{
class RobotRig;
}

namespace app
{

/// Puts a robot through its paces in the sandbox, round and round: it walks up to its spot facing
/// the camera, attacks (sparks fly at each blow), is knocked over as a ragdoll, lies still, and
/// gets up the way the enemies do: the root moved under the lying pelvis and turned along the
/// body, the get-up clip chosen by which way the robot lies, and a one-second blend from the
/// ragdoll's pose into the clip.
class RobotShowcase final : public engine::Component, public engine::AnimationEventReceiver
{
public:
    /// Where the robot attacks from, and the point it faces there.
    engine::Vec3 spot{0.0f};
    engine::Vec3 facing{0.0f, 0.0f, -1.0f};
    engine::Ref<engine::ParticleEffect> sparks;
    /// Empty: the robot goes through the whole round. Otherwise it stands and plays this state.
    const char* standingState = "";
    /// Where in its cycle the standing state starts (0 to 1).
    float standingOffset = 0;

    void Start() override;
    void LateUpdate() override;
    bool OnAnimationEvent(std::string_view name) override;

private:
    engine::Routine Perform();
    engine::Routine WalkToSpot();
    engine::Routine GetUp();
    void TurnTowards(engine::Vec3 point, float degreesPerSecond);
    void KnockOver(bool forward);

    game::RobotRig* rig = nullptr;
    bool upright = true;
    int round = 0;
};

} // namespace app
