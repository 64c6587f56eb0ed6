#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "framework/core/game_state.h"

namespace engine
{
class Animator;
class Node;
} // namespace engine

namespace game
{

class DangerousObstacleController;
class EnemyController;
class LocationManager;
class PathPoint;
class PlayerLookController;
class PlayerShootController;

/// Walks the player from stop to stop through the location: waits at Enemies stops until the platform's
/// enemies and dangers are gone (shooting on meanwhile), reveals the platform ahead, hides the one left behind
/// with its ropes, switches each platform's obstacles, and wins the level past the last stop.
class PlayerMoveController : public engine::Component
{
public:
    /// Units per second.
    static constexpr float MoveSpeed = 7.0f;

    struct Links
    {
        engine::Ref<PlayerShootController> playerShootController;
        engine::Ref<PlayerLookController> playerLookController;
        /// Where the ropes live (the shoot controller's rope root).
        engine::Ref<engine::Node> ropesParent;
        /// The player's animator (the hands rig's); may be absent.
        engine::Ref<engine::Animator> animator;
    };

    explicit PlayerMoveController(Links links = {}) : links(std::move(links)) {}
    void SetLinks(Links value) { links = std::move(value); }

    /// Places the player at the first stop of the first platform and keeps the location.
    void Initialize(LocationManager* location);

    void GameStateChange(vantrel::GameState gameState);
    void Revive();
    void EnemyDied(EnemyController* enemyController);
    void DangerousObstacleDeactivated(DangerousObstacleController* dangerousObstacleController);

    int PlatformIndex() const { return platformIndex; }
    /// The node of the platform the player is on or heading to; null before a location is placed.
    engine::Node* CurrentPlatform() const;
    int PathPointIndex() const { return pathPointIndex; }

    void Awake() override;
    void OnDestroy() override;

private:
    void ChangeTarget();
    void MoveToTarget(PathPoint* pathPoint);
    float GetTimeForMove(engine::Vec3 targetPosition) const;
    void ActivateDanger();
    void CheckDanger();
    void ActivateObstaclesOnPlatform(int index, bool isActive);
    void ActivateNextPlatform();
    void DeactivatePreviousPlatform();
    void LevelComplete();
    void SetCanShoot(bool value);

    Links links;
    engine::Ref<LocationManager> locationManager;
    int platformIndex = 0;
    int pathPointIndex = 0;
    bool isStart = true;
};

} // namespace game
