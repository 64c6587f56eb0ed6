#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine
{
class Animator;
}

namespace game
{

/// Bounces the trampoline when a robot lands on it: the bounce clip and its sound start only while the
/// trampoline is at rest, so a second robot landing on a bouncing pad restarts neither. Throwing the robot is
/// its own body's business (a body touching "Trampoline" flies along the trampoline's up).
class TrampolineController : public engine::Component
{
public:
    /// The animator trigger of the bounce.
    static constexpr const char* TrampolineTrigger = "Trampoline";
    /// The clip the animator's first layer plays at rest.
    static constexpr const char* RestClip = "Trampoline Default Animation Clip";

    TrampolineController() = default;
    explicit TrampolineController(engine::Animator* animator);

    /// Bounces started so far.
    int Bounces() const { return bounces; }

    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Ref<engine::Animator> animator;
    int bounces = 0;
    /// Real time of the last trigger: the animator leaves its rest clip only at its next update.
    double triggeredAt = -1.0;
};

} // namespace game
