#include "game/controllers/rope_controller.h"

#include "engine/core/node.h"

namespace game
{

void RopeController::Deactivate()
{
    GetNode()->SetActive(false);
}

} // namespace game
