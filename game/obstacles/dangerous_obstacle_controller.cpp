/*
 * Rolls an obstacle at the player with tweens and settles how the roll ends. ActivateObstacle
 * subscribes to the game state and revive events and starts the move, whose completion calls
 * Arrive and loses the level. A rope hold goes through Activate and a one-frame check to
 * ActivatePhysics, which stops the tweens and gives the obstacle to physics; Revive takes the same
 * path and adds a throw. The colliders gathered in Awake are the ones released there.
 */
#include "game/obstacles/dangerous_obstacle_controller.h"

#include "engine/core/node.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/tween/tween_manager.h"
#include "framework/core/game_state_manager.h"
#include "game/controllers/gather.h"
#include "game/controllers/game_manager.h"
#include "game/controllers/vfx_manager.h"
#include "game/obstacles/loose_body.h"

namespace game
{

namespace
{
constexpr const char* HoldCheckName = "CheckHitCountInThisFrame";
constexpr float TurnTime = 0.5f;
constexpr float ReviveThrowSpeed = 10.0f;
} // namespace

void DangerousObstacleController::Awake()
{
    ForEachInChildren<engine::Collider>(*GetNode(),
                                        [this](engine::Collider& collider)
                                        {
                                            collider.SetTrigger(true);
                                            colliders.emplace_back(&collider);
                                        });
}

void DangerousObstacleController::ActivateObstacle(engine::Node* player)
{
    if (!player)
    {
        return;
    }
    // Removing before adding keeps a single subscription when the obstacle is activated again;
    // otherwise each event would reach it twice.
    vantrel::GameStateManager::OnGameStateChange.Remove<&DangerousObstacleController::GameStateChange>(this);
    vantrel::GameStateManager::OnGameStateChange.Add<&DangerousObstacleController::GameStateChange>(this);
    GameManager::ReviveAction.Remove<&DangerousObstacleController::Revive>(this);
    GameManager::ReviveAction.Add<&DangerousObstacleController::Revive>(this);
    target = player;

    engine::TweenManager& tweens = engine::TweenManager::Current();
    engine::Node* node = GetNode();
    // Worked out once, so the roll does not follow a player who moves afterwards.
    const engine::Vec3 destination = player->Position() + player->Forward();
    const float distance = glm::distance(node->Position(), destination);
    if (engine::Node* model = settings.model.Get())
    {
        // Distance serves as the duration too, so spin and move end together. Over 6 units at 0.5
        // turns per unit the model turns 6 * 0.5 * 360 = 1080 degrees, three full turns, in 6 s.
        tweens.Spin(model, engine::Vec3(1.0f, 0.0f, 0.0f), distance * settings.rotationSpeed * 360.0f,
                    engine::Space::Local, distance);
    }
    tweens.LookAt(node, destination, TurnTime);
    tweens.Move(node, destination, distance, {.onComplete = [this] { Arrive(); }});
}

void DangerousObstacleController::Arrive()
{
    isNotDangerous = true;
    const engine::Node* model = settings.model.Get();
    const engine::Vec3 blast = model ? model->Position() : GetNode()->Position();
    GetNode()->SetActive(false);
    DeactivateRopes();
    LevelFailed();
    VfxManager::Explosion(blast);
    // An obstacle that has exploded must not be thrown by a later revive; those stopped before
    // arriving stay subscribed.
    GameManager::ReviveAction.Remove<&DangerousObstacleController::Revive>(this);
}

void DangerousObstacleController::Activate(int /*damage*/)
{
    if (isActive)
    {
        return;
    }
    ++numberOfActivations;
    // Each hold restarts the check under the same name, so two holds in one frame leave one check
    // pending, which then reads a count of 2.
    StopRoutine(HoldCheckName);
    StartRoutine(CheckHitCountInThisFrame(), HoldCheckName);
}

engine::Routine DangerousObstacleController::CheckHitCountInThisFrame()
{
    co_await engine::NextFrame();
    if (numberOfActivations > 1)
    {
        // Both ends of one rope landed here in the same frame: the rope holds nothing else, so it cannot
        // stop the roll.
        numberOfActivations = 0;
        co_return;
    }
    ActivatePhysics();
}

void DangerousObstacleController::ActivatePhysics()
{
    isNotDangerous = true;
    isActive = true;
    // Raised after both flags are set, so listeners already find the obstacle harmless.
    obstacleDeactivatedAction.Raise(this);
    // The tweens have to go before physics takes over, or they would keep writing the node's
    // position. Ending the move also keeps Arrive from being reached.
    StopMove();
    ReleaseAsSolidBody(settings.rigidBody.Get(), colliders);
}

void DangerousObstacleController::StopMove()
{
    engine::TweenManager& tweens = engine::TweenManager::Current();
    tweens.KillTweensOf(GetNode());
    if (const engine::Node* model = settings.model.Get())
    {
        tweens.KillTweensOf(model);
    }
}

void DangerousObstacleController::GameStateChange(vantrel::GameState state)
{
    if (state == vantrel::GameState::LevelFailed)
    {
        StopMove();
    }
}

void DangerousObstacleController::Revive()
{
    ActivatePhysics();
    if (engine::RigidBody* body = settings.rigidBody.Get())
    {
        const engine::Node* node = GetNode();
        // Set after the release, since the body is kinematic while rolling. Back and up weigh the
        // same: a speed of 10 gives about 7.07 units per second each way.
        body->SetVelocity(glm::normalize(-node->Forward() + node->Up()) * ReviveThrowSpeed);
    }
}

void DangerousObstacleController::LevelFailed()
{
    // Several obstacles may arrive in turn; only the first sets the state.
    if (vantrel::GameStateManager::CurrentState() != vantrel::GameState::LevelFailed)
    {
        vantrel::GameStateManager::SetCurrentState(vantrel::GameState::LevelFailed);
    }
}

void DangerousObstacleController::OnDisable()
{
    if (engine::RigidBody* body = settings.rigidBody.Get())
    {
        body->SetKinematic(true);
        body->SetDetectionMode(engine::CollisionDetectionMode::ContinuousSpeculative);
    }
}

void DangerousObstacleController::OnDestroy()
{
    // Both events are static and outlive the obstacle, so a handler left behind would be called on
    // a destroyed object.
    vantrel::GameStateManager::OnGameStateChange.Remove<&DangerousObstacleController::GameStateChange>(this);
    GameManager::ReviveAction.Remove<&DangerousObstacleController::Revive>(this);
    ActiveObject::OnDestroy();
}

} // namespace game
