/*
 * Passes what happens to one ragdoll body on to the enemy that owns it. Contacts first go through
 * Listening, which yields null while the enemy must not react. Rope holds go through Activate,
 * which also subscribes to RemoveRopesAction, so that the enemy can make its bodies let go.
 */
#include "game/controllers/body_controller.h"

#include <glm/geometric.hpp>

#include "engine/core/node.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "game/controllers/enemy_controller.h"
#include "game/controllers/tags.h"

namespace game
{

void BodyController::Activate(int damage)
{
    EnemyController* enemy = enemyController.Get();
    if (!enemy)
    {
        return;
    }
    enemy->Activate(damage);
    // A hold adds one subscription: after two holds there are two, RemoveRopes drops one per call,
    // and OnDestroy clears what is left.
    enemy->RemoveRopesAction.Add<&BodyController::RemoveRopes>(this);
}

void BodyController::RemoveRopes()
{
    if (EnemyController* enemy = enemyController.Get())
    {
        enemy->RemoveRopesAction.Remove<&BodyController::RemoveRopes>(this);
    }
    DeactivateRopes();
}

EnemyController* BodyController::Listening() const
{
    EnemyController* enemy = enemyController.Get();
    if (!enemy || enemy->IsDead() || enemy->IsHit() || !enemy->IsActive())
    {
        return nullptr;
    }
    return enemy;
}

void BodyController::OnCollisionEnter(const engine::Collision& collision)
{
    EnemyController* enemy = Listening();
    if (!enemy || !collision.node)
    {
        return;
    }
    engine::Node& other = *collision.node;
    if (other.CompareTag(Tags::Enemy) && !enemy->PhysicIsActive() && collision.body)
    {
        // The robot's own bodies brush against each other while it walks: only another robot knocks it down.
        const auto* otherBody = collision.body->GetNode()->GetComponent<BodyController>();
        const bool own = otherBody && otherBody->GetEnemyController() == enemy;
        // The contact has already stopped it: judge it by its speed before the step that brought it here.
        const engine::RigidBody* self = collision.thisCollider ? collision.thisCollider->AttachedBody() : nullptr;
        // Adding this body's own velocity to the relative one leaves the other body's: if this one
        // moves at 1 and the other at 4 in the same direction, the relative speed is 3, and 3 + 1
        // gives 4, above the limit of 2.
        const engine::Vec3 before =
            collision.relativeVelocity + (self ? self->PointVelocity(collision.point) : engine::Vec3(0.0f));
        if (!own && glm::length(before) > KnockDownSpeed)
        {
            enemy->ActivatePhysic();
        }
    }
    if (other.CompareTag(Tags::Deadly))
    {
        enemy->Hit();
    }
    if (other.CompareTag(Tags::Electricity))
    {
        enemy->ConnectWithElectricity();
    }
    if (other.CompareTag(Tags::Trampoline))
    {
        enemy->ConnectWithTrampoline(other.Up());
    }
}

void BodyController::OnTriggerEnter(engine::Collider& other)
{
    EnemyController* enemy = Listening();
    if (!enemy)
    {
        return;
    }
    const engine::Node& node = *other.GetNode();
    if (node.CompareTag(Tags::Deadly))
    {
        enemy->Hit();
    }
    if (node.CompareTag(Tags::ElectricShock))
    {
        enemy->ActivateShock();
    }
}

void BodyController::OnDestroy()
{
    if (EnemyController* enemy = enemyController.Get())
    {
        enemy->RemoveRopesAction.RemoveReceiver(this);
    }
    // The base releases the ropes that still hold this body; an override without this call would
    // skip that.
    ActiveObject::OnDestroy();
}

} // namespace game
