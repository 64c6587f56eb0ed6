/*
 * Walks the player through a location, stop by stop, as a loop of callbacks. ChangeTarget advances
 * platformIndex and pathPointIndex, and MoveToTarget starts a tween to that stop. When the tween
 * ends it calls ChangeTarget again, or ActivateDanger at an Enemies stop. There the loop waits:
 * each death or deactivated obstacle leads to CheckDanger, which calls ChangeTarget once no danger
 * is left. Initialize must supply the location before the first change to the Game state, which
 * starts the loop.
 */
#include "game/controllers/player_move_controller.h"

#include "engine/animation/animator.h"
#include "engine/core/node.h"
#include "engine/tween/tween_manager.h"
#include "framework/core/game_state_manager.h"
#include "framework/services/audio_manager.h"
#include "game/controllers/enemy_controller.h"
#include "game/controllers/game_manager.h"
#include "game/controllers/i_activable.h"
#include "game/controllers/location_manager.h"
#include "game/controllers/path_point.h"
#include "game/controllers/platform_manager.h"
#include "game/controllers/player_look_controller.h"
#include "game/controllers/player_shoot_controller.h"
#include "game/controllers/rope_controller.h"
#include "game/data/game_data_manager.h"
#include "game/obstacles/dangerous_obstacle_controller.h"

namespace game
{

namespace
{
constexpr engine::AnimatorKey RunKey{"Run"};
constexpr engine::AnimatorKey GrabKey{"Grab"};
} // namespace

// Both subscriptions bind this object, so OnDestroy has to remove each of them.
void PlayerMoveController::Awake()
{
    vantrel::GameStateManager::OnGameStateChange.Add<&PlayerMoveController::GameStateChange>(this);
    GameManager::ReviveAction.Add<&PlayerMoveController::Revive>(this);
}

void PlayerMoveController::OnDestroy()
{
    vantrel::GameStateManager::OnGameStateChange.Remove<&PlayerMoveController::GameStateChange>(this);
    GameManager::ReviveAction.Remove<&PlayerMoveController::Revive>(this);
    // The enemies and obstacles of the location may outlive this frame's teardown order: let go of them.
    if (LocationManager* location = locationManager.Get())
    {
        // Goes through every platform, not just the current one, and removes whatever this object
        // has bound, so it need not know which enemies were activated.
        for (PlatformManager* platform : location->Platforms())
        {
            for (EnemyController* enemy : platform->Enemies())
            {
                enemy->EnemyDieAction.RemoveReceiver(this);
            }
            for (DangerousObstacleController* obstacle : platform->DangerousObstacles())
            {
                obstacle->obstacleDeactivatedAction.RemoveReceiver(this);
            }
        }
    }
}

// Stands the player on the current stop, in position and facing. A location whose first platform
// has no stops is still kept, but the player is not moved.
void PlayerMoveController::Initialize(LocationManager* location)
{
    locationManager = location;
    if (!location || location->Platforms().empty() || location->Platforms()[0]->PathPoints().empty())
    {
        return;
    }
    const engine::Node* stop = location->Platforms()[platformIndex]->PathPoints()[pathPointIndex]->GetNode();
    GetNode()->SetPositionAndRotation(stop->Position(), stop->Rotation());
}

// Null before a location is set or once it is gone. The index stays on the last platform when the
// level completes, so the result remains usable then.
engine::Node* PlayerMoveController::CurrentPlatform() const
{
    const LocationManager* location = locationManager.Get();
    if (!location || platformIndex < 0 || platformIndex >= int(location->Platforms().size()))
    {
        return nullptr;
    }
    return location->Platforms()[std::size_t(platformIndex)]->GetNode();
}

void PlayerMoveController::GameStateChange(vantrel::GameState gameState)
{
    if (gameState != vantrel::GameState::Game)
    {
        return;
    }
    // Only the first entry into the Game state sets the player off; a later return to it must not
    // skip a stop.
    if (isStart)
    {
        ChangeTarget();
    }
    vantrel::AudioManager::PlaySfx(GameDataManager::LetsGoAudio, 1.0f);
    // The obstacles of the platform the player is on half a second from now.
    engine::TweenManager::Current().Call(0.5f, [this] { ActivateObstaclesOnPlatform(platformIndex, true); },
                                         {.realTime = true, .target = engine::Ref<engine::Object>(this)});
    isStart = false;
}

// Counts the dangers again: with some left the player may shoot, and with none left it can move
// on.
void PlayerMoveController::Revive()
{
    CheckDanger();
}

// Unsubscribes first, so that one enemy is answered once. IsDead must already be true when the
// action is raised, or CheckDanger would still count this enemy.
void PlayerMoveController::EnemyDied(EnemyController* enemyController)
{
    enemyController->EnemyDieAction.Remove<&PlayerMoveController::EnemyDied>(this);
    CheckDanger();
}

void PlayerMoveController::DangerousObstacleDeactivated(DangerousObstacleController* dangerousObstacleController)
{
    dangerousObstacleController->obstacleDeactivatedAction.Remove<&PlayerMoveController::DangerousObstacleDeactivated>(
        this);
    CheckDanger();
}

// Steps to the next stop, or to the first stop of the next platform. With three stops the index
// runs 0, 1, 2 and then returns to 0 as platformIndex goes up.
void PlayerMoveController::ChangeTarget()
{
    LocationManager* location = locationManager.Get();
    if (!location)
    {
        return;
    }
    const auto& platforms = location->Platforms();
    PlatformManager* platform = platforms[std::size_t(platformIndex)];
    // The size is cast to int before the subtraction, so an empty list gives -1 rather than a huge
    // unsigned number.
    if (pathPointIndex < int(platform->PathPoints().size()) - 1)
    {
        // Read before the index goes up. The platform behind is hidden only when the player sets
        // off from the new platform's first stop, since until it arrives there it is still
        // crossing over.
        const bool leavingFirstStop = pathPointIndex == 0;
        ++pathPointIndex;
        if (leavingFirstStop && platformIndex >= 1)
        {
            DeactivatePreviousPlatform();
        }
    }
    else
    {
        pathPointIndex = 0;
        ActivateObstaclesOnPlatform(platformIndex, false);
        // The last platform ends the level here, before platformIndex could run past the list.
        if (platformIndex >= int(platforms.size()) - 1)
        {
            LevelComplete();
            return;
        }
        ++platformIndex;
        ActivateObstaclesOnPlatform(platformIndex, true);
        // Keeps one platform ahead switched on: moving from platform 0 to 1 switches on 2. On the
        // last platform there is nothing further to switch on.
        if (platformIndex + 1 < int(platforms.size()))
        {
            ActivateNextPlatform();
        }
    }
    MoveToTarget(platforms[std::size_t(platformIndex)]->PathPoints()[std::size_t(pathPointIndex)]);
}

// Starts the move and the turn to a stop; what happens on arrival depends on the stop's type.
// Nothing starts outside the Game state.
void PlayerMoveController::MoveToTarget(PathPoint* pathPoint)
{
    if (vantrel::GameStateManager::CurrentState() != vantrel::GameState::Game)
    {
        return;
    }
    const auto& platforms = locationManager->Platforms();
    // The last stop of the last platform is reached with the grab animation instead of the run,
    // and the look then follows the player without easing.
    const bool finalMove =
        platformIndex == int(platforms.size()) - 1 && pathPointIndex == int(platforms.back()->PathPoints().size()) - 1;
    engine::Animator* animator = links.animator.Get();
    if (finalMove)
    {
        if (animator)
        {
            animator->SetTrigger(GrabKey);
        }
        if (PlayerLookController* look = links.playerLookController.Get())
        {
            look->DeactivateSmoothTime();
        }
    }
    else if (animator)
    {
        animator->SetBool(RunKey, true);
    }
    // Shooting is off for the whole move; CheckDanger turns it back on.
    SetCanShoot(false);

    engine::TweenManager& tweens = engine::TweenManager::Current();
    engine::Node* player = GetNode();
    // Ends any earlier move or turn of this node, so that two tweens do not pull it towards
    // different stops.
    tweens.KillTweensOf(player);
    const engine::Node* stop = pathPoint->GetNode();
    const engine::Vec3 position = stop->Position();
    const engine::Vec3 angles = stop->EulerAngles();
    // Taken from the position before the tweens start. A jump and the turn use 0.8 of it: for a
    // walk of 2 seconds the turn is done after 1.6, so the player already faces the right way on
    // arrival.
    const float duration = GetTimeForMove(position);
    switch (pathPoint->PathPointType())
    {
    case PathPointType::Move:
        tweens.Move(player, position, duration, {.onComplete = [this] { ChangeTarget(); }});
        break;
    case PathPointType::Jump:
        tweens.Jump(player, position, 1.0f, 1, 0.8f * duration, {.onComplete = [this] { ChangeTarget(); }});
        break;
    // Arriving here does not advance the route; ActivateDanger decides when it goes on.
    case PathPointType::Enemies:
        tweens.Move(player, position, duration, {.onComplete = [this] { ActivateDanger(); }});
        break;
    }
    tweens.Rotate(player, angles, 0.8f * duration);
}

// Time grows with distance, which keeps the walking speed even: at a MoveSpeed of 6, a stop 12
// units away would take 2 seconds.
float PlayerMoveController::GetTimeForMove(engine::Vec3 targetPosition) const
{
    return glm::distance(GetNode()->Position(), targetPosition) / MoveSpeed;
}

// Stops the run, then wakes every live enemy and every obstacle that is still dangerous, and
// subscribes to the end of each. Those already dealt with are skipped, as they have no end left to
// report.
void PlayerMoveController::ActivateDanger()
{
    if (engine::Animator* animator = links.animator.Get())
    {
        animator->SetBool(RunKey, false);
    }
    PlatformManager* platform = locationManager->Platforms()[std::size_t(platformIndex)];
    for (EnemyController* enemy : platform->Enemies())
    {
        if (enemy->IsDead())
        {
            continue;
        }
        if (enemy->IsBoss())
        {
            GameManager::ActivateHpPanelAction.Raise(true);
        }
        enemy->ActivateEnemy(GetNode());
        enemy->EnemyDieAction.Add<&PlayerMoveController::EnemyDied>(this);
    }
    for (DangerousObstacleController* obstacle : platform->DangerousObstacles())
    {
        if (obstacle->IsNotDangerous())
        {
            continue;
        }
        obstacle->ActivateObstacle(GetNode());
        obstacle->obstacleDeactivatedAction.Add<&PlayerMoveController::DangerousObstacleDeactivated>(this);
    }
    // Needed even before anything is hit: on a platform with no live danger no action would ever
    // be raised, and this call is what moves the player on.
    CheckDanger();
}

// Counts afresh from the lists instead of keeping a running number, so extra calls do no harm.
// With two live enemies and one dangerous obstacle the count is 3, and the player leaves when it
// reaches 0 in the Game state.
void PlayerMoveController::CheckDanger()
{
    LocationManager* location = locationManager.Get();
    if (!location)
    {
        return;
    }
    const PlatformManager* platform = location->Platforms()[std::size_t(platformIndex)];
    int danger = 0;
    for (const EnemyController* enemy : platform->Enemies())
    {
        danger += enemy->IsDead() ? 0 : 1;
    }
    for (const DangerousObstacleController* obstacle : platform->DangerousObstacles())
    {
        danger += obstacle->IsNotDangerous() ? 0 : 1;
    }
    if (danger > 0 || vantrel::GameStateManager::CurrentState() != vantrel::GameState::Game)
    {
        SetCanShoot(true);
        return;
    }
    ChangeTarget();
}

// An index outside the list or a missing location is ignored, which matters for the delayed call
// from GameStateChange: it uses whatever holds when it runs.
void PlayerMoveController::ActivateObstaclesOnPlatform(int index, bool isActive)
{
    LocationManager* location = locationManager.Get();
    if (!location || index < 0 || index >= int(location->Platforms().size()))
    {
        return;
    }
    for (IActivable* obstacle : location->Platforms()[std::size_t(index)]->Obstacles())
    {
        obstacle->Activate(isActive);
    }
}

// The caller must have checked that a platform follows the current one.
void PlayerMoveController::ActivateNextPlatform()
{
    locationManager->Platforms()[std::size_t(platformIndex + 1)]->GetNode()->SetActive(true);
}

// Needs a platformIndex of at least 1. Active ropes are released before the platform is switched
// off; they are found through their own parent, so this covers every active rope and not just
// those of that platform.
void PlayerMoveController::DeactivatePreviousPlatform()
{
    if (engine::Node* ropes = links.ropesParent.Get())
    {
        for (RopeController* rope : ropes->GetComponentsInChildren<RopeController>())
        {
            if (rope->GetNode()->ActiveInHierarchy())
            {
                rope->Deactivate();
            }
        }
    }
    locationManager->Platforms()[std::size_t(platformIndex - 1)]->GetNode()->SetActive(false);
}

void PlayerMoveController::LevelComplete()
{
    vantrel::GameStateManager::SetCurrentState(vantrel::GameState::LevelComplete);
}

// Does nothing when no shoot controller is linked, so the route works without one.
void PlayerMoveController::SetCanShoot(bool value)
{
    if (PlayerShootController* shoot = links.playerShootController.Get())
    {
        shoot->SetCanShoot(value);
    }
}

} // namespace game
