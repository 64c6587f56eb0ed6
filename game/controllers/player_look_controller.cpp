/*
 * Follows the player after the frame's updates, copying its position at once while easing its own
 * facing towards the player's.
 */
#include "game/controllers/player_look_controller.h"

#include "engine/core/node.h"
#include "engine/time/time.h"

namespace game
{

void PlayerLookController::Awake()
{
    if (const engine::Node* player = playerMoveControllerTransform.Get())
    {
        lookDirection = player->Forward();
    }
}

void PlayerLookController::LateUpdate()
{
    const engine::Node* player = playerMoveControllerTransform.Get();
    if (!player)
    {
        return;
    }
    engine::Node* look = GetNode();
    lookDirection = player->Forward();
    look->SetPosition(player->Position());
    const engine::Vec3 forward =
        engine::SmoothDamp(look->Forward(), lookDirection, currentVelocity, smoothTime, engine::Time::DeltaTime());
    // Easing between nearly opposite directions can pass close to zero length, which gives LookAt
    // no direction; the old facing is then kept.
    if (glm::dot(forward, forward) > 1e-8f)
    {
        look->LookAt(look->Position() + forward);
    }
}

} // namespace game
