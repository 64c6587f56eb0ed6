/*
 * Flies a bullet by stepping its node instead of leaving the motion to a physics body. Fire resets
 * the age and sets inFlight; FixedUpdate then casts a ray over the stretch it is about to cover
 * and either advances the node or hands the hit to Impact. A hit and an expired age both end in
 * Recall. Fire does not place the node, so position and turn it first.
 */
#include "game/obstacles/bullet_controller.h"

#include "engine/core/node.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/time/time.h"
#include "game/controllers/body_controller.h"
#include "game/controllers/end_of_rope_controller.h"
#include "game/controllers/enemy_controller.h"
#include "game/controllers/vfx_manager.h"

namespace game
{

void BulletController::Awake()
{
    Recall();
}

void BulletController::Fire()
{
    age = 0.0f;
    inFlight = true;
    GetNode()->SetLocalScale(engine::Vec3(1.0f));
}

void BulletController::Recall()
{
    inFlight = false;
    GetNode()->SetLocalScale(engine::Vec3(0.0f));
}

void BulletController::FixedUpdate()
{
    if (!inFlight)
    {
        return;
    }
    const float dt = float(engine::Time::FixedDeltaTime);
    const float step = dt * Speed;
    engine::Node* node = GetNode();
    const engine::Vec3 forward = node->Forward();
    if (engine::PhysicsWorld* world = engine::PhysicsWorld::CurrentOrNull())
    {
        // The ray is as long as the coming move, so thin targets are not jumped over: a 0.02 s
        // step covers 0.6 units. A rope end does not stop the bullet.
        if (auto hit = world->RayCast(node->Position(), forward, step);
            hit && hit->node && !hit->node->CompareTag(EndOfRopeController::Tag))
        {
            Impact(*hit->node, hit->point);
            return;
        }
    }
    node->SetPosition(node->Position() + forward * step);
    age += dt;
    if (age >= LifeTime)
    {
        Recall();
    }
}

void BulletController::Impact(engine::Node& hit, engine::Vec3 point)
{
    VfxManager::Hit(point);
    BodyController* relay = hit.GetComponentInParent<BodyController>();
    EnemyController* enemy = relay ? relay->GetEnemyController() : nullptr;
    if (enemy && !enemy->IsDead())
    {
        enemy->ActivatePhysic();
        // Tested after ActivatePhysic, so it sees the state that call leaves; a part that is still
        // kinematic gets no shove.
        if (auto* body = relay->GetNode()->GetComponent<engine::RigidBody>(); body && !body->IsKinematic())
        {
            body->SetVelocity(body->Velocity() + GetNode()->Forward() * ShoveSpeed);
        }
        ++knocks;
    }
    Recall();
}

} // namespace game
