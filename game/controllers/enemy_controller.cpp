#include "game/controllers/enemy_controller.h"

#include "engine/core/node.h"
#include "game/controllers/game_manager.h"

namespace game
{

void EnemyController::ActivateEnemy(engine::Node* player)
{
    if (isActive)
    {
        return;
    }
    isActive = true;
    target = player;
}

void EnemyController::Die()
{
    if (isDead)
    {
        return;
    }
    isDead = true;
    EnemyDieAction.Raise(this);
    GameManager::EnemyDieAction.Raise(isBoss);
}

} // namespace game
