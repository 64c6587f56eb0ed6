#pragma once

#include <vector>

#include "engine/core/component.h"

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
    const std::vector<PathPoint*>& PathPoints() const { return pathPoints; }
    void SetPathPoints(std::vector<PathPoint*> value) { pathPoints = std::move(value); }
    const std::vector<EnemyController*>& Enemies() const { return enemies; }
    void SetEnemies(std::vector<EnemyController*> value) { enemies = std::move(value); }
    const std::vector<IActivable*>& Obstacles() const { return obstacles; }
    void SetObstacles(std::vector<IActivable*> value) { obstacles = std::move(value); }
    const std::vector<DangerousObstacleController*>& DangerousObstacles() const { return dangerousObstacles; }
    void SetDangerousObstacles(std::vector<DangerousObstacleController*> value)
    {
        dangerousObstacles = std::move(value);
    }

    void Awake() override;

private:
    std::vector<PathPoint*> pathPoints;
    std::vector<EnemyController*> enemies;
    std::vector<IActivable*> obstacles;
    std::vector<DangerousObstacleController*> dangerousObstacles;
};

} // namespace game
