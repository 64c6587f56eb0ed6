#include "game/controllers/rope_controller.h"

#include "engine/core/node.h"
#include "engine/core/scene.h"

namespace game
{

void RopeController::Deactivate()
{
    GetNode()->SetActive(false);
}

void RopeController::DestroyRope()
{
    engine::Destroy(GetNode());
}

} // namespace game
