#pragma once

#include "engine/core/ref.h"
#include "engine/time/routine.h"
#include "game/controllers/active_object.h"

namespace engine
{
class RigidBody;
}

namespace game
{

/// A catapult's core: it pops out of the cup (grows with an overshoot in 0.3 s), waits 3 s (real time) from
/// its creation, then shoots along its forward at 15 units a second for 1.5 s (22.5 units) and is destroyed
/// with the ropes it holds. A rope end hooked into it rides along, dragging what the rope's other end holds.
class CoreController : public ActiveObject
{
public:
    static constexpr float MoveSpeed = 15.0f;
    static constexpr float GrowTime = 0.3f;
    static constexpr float WaitTime = 3.0f;
    static constexpr float FlightTime = 1.5f;

    CoreController() = default;
    explicit CoreController(engine::RigidBody* rigidBody);

    bool CanMove() const { return canMove; }

    void Awake() override;
    void FixedUpdate() override;

private:
    engine::Routine Life();

    engine::Ref<engine::RigidBody> rigidBody;
    bool canMove = false;
};

} // namespace game
