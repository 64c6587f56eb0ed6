/*
 * Swaps an intact object for flying pieces when a living robot touches it, and counts the ropes
 * that hold it until then. Awake gathers and hides the pieces, OnEnable makes the main body
 * dynamic, and Activate and Deactivate keep the hold count that governs the rope proxy. A
 * collision that passes IsLivingEnemy leads to Break, which hides the model, sends the pieces out
 * through BurstPieces and lets the ropes go a frame later. The isDestroyed flag makes the break a
 * one-time event.
 */
#include "game/obstacles/destructible_obstacle_controller.h"

#include <glm/geometric.hpp>

#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "engine/rope/rope_body_proxy.h"
#include "engine/tween/tween_manager.h"
#include "framework/services/vibration_manager.h"
#include "game/controllers/gather.h"
#include "game/controllers/body_controller.h"
#include "game/controllers/enemy_controller.h"
#include "game/controllers/tags.h"
#include "game/controllers/vfx_manager.h"

namespace game
{

void DestructibleObstacleController::Awake()
{
    if (engine::Node* parts = settings.parentForParts.Get())
    {
        // The bodies are listed once, before their parent is hidden; BurstPieces later works from
        // this list alone.
        ForEachInChildren<engine::RigidBody>(*parts, [this](engine::RigidBody& body)
                                             { partsRigidBodies.emplace_back(&body); });
        parts->SetActive(false);
    }
}

void DestructibleObstacleController::OnEnable()
{
    // A broken obstacle that is enabled again must not get its main body back in motion.
    if (isDestroyed)
    {
        return;
    }
    if (engine::RigidBody* body = settings.mainRigidBody.Get())
    {
        body->SetKinematic(false);
        body->SetDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
    }
    // The body itself is dynamic and falls, but rope particles do not move it until a rope takes
    // hold.
    SetProxyKinematic(true);
}

void DestructibleObstacleController::OnDisable()
{
    if (engine::RigidBody* body = settings.mainRigidBody.Get())
    {
        body->SetKinematic(true);
        body->SetDetectionMode(engine::CollisionDetectionMode::ContinuousSpeculative);
    }
    SetProxyKinematic(true);
}

void DestructibleObstacleController::Activate(int /*damage*/)
{
    // Counted before the early return so that every hold is matched by its release: two holds make
    // 2, the first release leaves 1 and only the second reaches 0.
    ++hitCount;
    if (isActive)
    {
        return;
    }
    isActive = true;
    if (engine::RigidBody* body = settings.mainRigidBody.Get())
    {
        body->SetKinematic(false);
        body->SetDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
    }
    SetProxyKinematic(false);
}

void DestructibleObstacleController::Deactivate()
{
    --hitCount;
    if (hitCount <= 0)
    {
        SetProxyKinematic(true);
    }
}

void DestructibleObstacleController::SetProxyKinematic(bool value)
{
    if (engine::RopeBodyProxy* proxy = settings.mainRopeBodyProxy.Get())
    {
        proxy->SetKinematicForParticles(value);
    }
}

bool DestructibleObstacleController::IsLivingEnemy(const engine::Collision& collision)
{
    if (!collision.node || !collision.node->CompareTag(Tags::Enemy))
    {
        return false;
    }
    // The relay is looked for on the node of the body that was hit, then on the collider's node
    // and its parents, so a collider sitting below its body's node is still traced to its robot.
    // With no relay or no enemy the contact does not count.
    const BodyController* relay = collision.body ? collision.body->GetNode()->GetComponent<BodyController>() : nullptr;
    if (!relay)
    {
        relay = collision.node->GetComponentInParent<BodyController>();
    }
    const EnemyController* enemy = relay ? relay->GetEnemyController() : nullptr;
    return enemy && !enemy->IsDead();
}

void DestructibleObstacleController::OnCollisionEnter(const engine::Collision& collision)
{
    if (isDestroyed || !IsLivingEnemy(collision))
    {
        return;
    }
    Break();
}

void DestructibleObstacleController::Break()
{
    // Set first, because further contacts may be reported for the same obstacle and
    // OnCollisionEnter relies on this flag to ignore them.
    isDestroyed = true;
    engine::Collider* collider = settings.mainCollider.Get();
    // The bounds are read while the collider is still active; without a collider the blast falls
    // back to the node's position.
    VfxManager::Explosion(collider ? collider->WorldBounds().Center() : GetNode()->Position());
    vantrel::VibrationManager::Vibrate(engine::HapticKind::MediumImpact);
    if (engine::RigidBody* body = settings.mainRigidBody.Get())
    {
        body->SetKinematic(true);
        body->SetDetectionMode(engine::CollisionDetectionMode::Discrete);
    }
    if (collider)
    {
        // The intact collider goes before the pieces come on, so they do not start out inside it
        // and collide with it.
        collider->GetNode()->SetActive(false);
    }
    BurstPieces();
    StartRoutine(ReleaseRopesNextFrame());
}

void DestructibleObstacleController::BurstPieces()
{
    engine::Node* parts = settings.parentForParts.Get();
    if (!parts)
    {
        return;
    }
    parts->SetActive(true);
    const engine::Node* model = settings.mainCollider ? settings.mainCollider->GetNode() : GetNode();
    const engine::Vec3 centre = model->Position();
    engine::TweenManager& tweens = engine::TweenManager::Current();
    for (const engine::Ref<engine::RigidBody>& ref : partsRigidBodies)
    {
        engine::RigidBody* body = ref.Get();
        if (!body)
        {
            continue;
        }
        body->SetKinematic(false);
        const engine::Vec3 away = body->GetNode()->Position() - centre;
        // A piece lying at the centre has no direction and normalizing it would divide by zero, so
        // it goes straight up. Otherwise an offset of (0.3, 0, 0.4) becomes (0.6, 0, 0.8), and a
        // drawn speed of 10 gives a velocity of (6, 0, 8).
        const engine::Vec3 direction = glm::length(away) > 1e-4f ? glm::normalize(away) : engine::Vec3(0, 1, 0);
        body->SetVelocity(direction * engine::Random::Range(MinBurstSpeed, MaxBurstSpeed));
        engine::Node* piece = body->GetNode();
        // With the 1 s delay and a shrink of 0.2 to 0.4 s, a piece is gone 1.2 to 1.4 real seconds
        // after the break.
        tweens.Scale(piece, 0.0f, engine::Random::Range(MinShrinkTime, MaxShrinkTime),
                     {.delay = ShrinkDelay,
                      .realTime = true,
                      .onComplete = [ref, piece = engine::Ref<engine::Node>(piece)]
                      {
                          if (engine::RigidBody* shrunk = ref.Get())
                          {
                              shrunk->SetKinematic(true);
                          }
                          if (engine::Node* node = piece.Get())
                          {
                              node->SetActive(false);
                          }
                      }});
    }
}

engine::Routine DestructibleObstacleController::ReleaseRopesNextFrame()
{
    // Waiting a frame means the ropes are not taken down from within the collision callback that
    // caused the break.
    co_await engine::NextFrame();
    DeactivateRopes();
}

} // namespace game
