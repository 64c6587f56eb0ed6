#include "game/controllers/dangerous_obstacle_controller.h"

#include "engine/core/node.h"

namespace game
{

void DangerousObstacleController::ActivateObstacle(engine::Node* player)
{
    target = player;
}

void DangerousObstacleController::Defuse()
{
    if (isNotDangerous)
    {
        return;
    }
    isNotDangerous = true;
    obstacleDeactivatedAction.Raise(this);
}

} // namespace game
