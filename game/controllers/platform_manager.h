#pragma once

#include "engine/core/component.h"
#include "game/controllers/gather.h"

namespace game
{

class PathPoint;
class EnemyController;
class IActivable;
class DangerousObstacleController;

/// One platform of a location: its stops in walking order, its enemies, its switchable obstacles and its
/// dangerous obstacles. Each list is gathered once, when the component wakes (every active node at or below
/// the platform carrying the type, in tree order) and never rebuilt: dead enemies stay in it, and readers
/// filter. Everything listed lives below the platform's node, so the pointers live as long as the platform.
class PlatformManager : public engine::Component
{
public:
    const GatheredList<PathPoint>& PathPoints() const { return pathPoints; }
    void SetPathPoints(GatheredList<PathPoint> value) { pathPoints = std::move(value); }
    const GatheredList<EnemyController>& Enemies() const { return enemies; }
    void SetEnemies(GatheredList<EnemyController> value) { enemies = std::move(value); }
    const GatheredList<IActivable>& Obstacles() const { return obstacles; }
    void SetObstacles(GatheredList<IActivable> value) { obstacles = std::move(value); }
    const GatheredList<DangerousObstacleController>& DangerousObstacles() const { return dangerousObstacles; }
    void SetDangerousObstacles(GatheredList<DangerousObstacleController> value)
    {
        dangerousObstacles = std::move(value);
    }

    void Awake() override;

private:
    GatheredList<PathPoint> pathPoints;
    GatheredList<EnemyController> enemies;
    GatheredList<IActivable> obstacles;
    GatheredList<DangerousObstacleController> dangerousObstacles;
};

} // namespace game
