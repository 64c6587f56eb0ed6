#include "game/obstacles/core_controller.h"

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/physics/rigid_body.h"
#include "engine/time/time.h"
#include "engine/tween/tween_manager.h"

namespace game
{

CoreController::CoreController(engine::RigidBody* rigidBody) : rigidBody(rigidBody)
{
}

void CoreController::Awake()
{
    engine::Node* node = GetNode();
    node->SetLocalScale(engine::Vec3(0.0f));
    engine::TweenManager::Current().Scale(node, 1.0f, GrowTime, {.ease = engine::Ease::OutBack});
    StartRoutine(Life());
}

engine::Routine CoreController::Life()
{
    co_await engine::WaitReal(WaitTime);
    canMove = true;
    co_await engine::WaitReal(FlightTime);
    DeactivateRopes();
    engine::Destroy(GetNode());
}

void CoreController::FixedUpdate()
{
    if (!canMove)
    {
        return;
    }
    // The body is kinematic and follows its node: it sweeps through what it meets and drags its ropes' ends.
    engine::Node* node = GetNode();
    node->SetPosition(node->Position() + node->Forward() * float(engine::Time::FixedDeltaTime) * MoveSpeed);
}

} // namespace game
