/*
 * Fills the platform's four lists in one pass on waking, each by component type, so one object can
 * appear in several lists, and nodes added later are not picked up.
 */
#include "game/controllers/platform_manager.h"

#include "game/obstacles/dangerous_obstacle_controller.h"
#include "game/controllers/enemy_controller.h"
#include "game/controllers/gather.h"
#include "game/controllers/i_activable.h"
#include "game/controllers/path_point.h"

namespace game
{

void PlatformManager::Awake()
{
    const engine::Node& root = *GetNode();
    pathPoints = GatherActive<PathPoint>(root);
    enemies = GatherActive<EnemyController>(root);
    obstacles = GatherActive<IActivable>(root);
    dangerousObstacles = GatherActive<DangerousObstacleController>(root);
}

} // namespace game
