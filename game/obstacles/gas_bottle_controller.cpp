/*
 * Turns a gas bottle into a rocket at the first rope hold and ends its flight in a blast that hits
 * living robots nearby. Activate starts the sound, the fire and the Fly routine; Fly moves the
 * node itself, shows the range node, waits a frame and calls Explosion. That hits the robots in
 * reach and destroys the bottle. The range node gives the blast both its centre and, through its
 * local scale, its radius.
 */
#include "game/obstacles/gas_bottle_controller.h"

#include <glm/geometric.hpp>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/physics/bounds.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_effect.h"
#include "engine/rope/rope_body_proxy.h"
#include "engine/time/time.h"
#include "framework/services/audio_manager.h"
#include "framework/services/vibration_manager.h"
#include "game/controllers/body_controller.h"
#include "game/controllers/enemy_controller.h"
#include "game/controllers/vfx_manager.h"
#include "game/data/game_data_manager.h"

namespace game
{

void GasBottleController::Activate(int /*damage*/)
{
    // Later holds are counted too, though only the first one lights the bottle, so that Deactivate
    // can tell when the last rope is gone.
    ++hitCount;
    if (isActive)
    {
        return;
    }
    vantrel::AudioManager::PlaySfx(GameDataManager::BalloonAudio, 1.0f);
    if (engine::ParticleEffect* fire = settings.fireVfx.Get())
    {
        fire->Play();
    }
    isActive = true;
    flyRoutine = StartRoutine(Fly());
}

void GasBottleController::Deactivate()
{
    --hitCount;
    // Losing the last rope only stops rope particles from moving the body; a flight under way goes
    // on to its explosion.
    if (hitCount <= 0)
    {
        if (engine::RopeBodyProxy* proxy = settings.ropeBodyProxy.Get())
        {
            proxy->SetKinematicForParticles(true);
        }
    }
}

engine::Routine GasBottleController::Fly()
{
    engine::Node* node = GetNode();
    // Taken once at the start, so the path stays straight even if the bottle turns in flight.
    const engine::Vec3 direction = node->Up();
    float elapsed = 0.0f;
    while (elapsed < FlightTime)
    {
        co_await engine::NextFrame();
        const float dt = engine::Time::DeltaTime();
        elapsed += dt;
        // Each frame moves by its full time step, the last one included, so the flight may run up
        // to one frame past FlightTime.
        node->SetPosition(node->Position() + direction * dt * FlightSpeed);
    }
    if (engine::Node* range = settings.explosionRange.Get())
    {
        range->SetActive(true);
    }
    co_await engine::NextFrame();
    Explosion();
}

float GasBottleController::BlastRadius() const
{
    const engine::Node* range = settings.explosionRange.Get();
    // SetBlastRadius scales all axes alike, so x stands for the radius. It is the local scale: a
    // scaled parent does not change the result.
    return range ? range->LocalScale().x : 0.0f;
}

void GasBottleController::SetBlastRadius(float radius)
{
    if (engine::Node* range = settings.explosionRange.Get())
    {
        range->SetLocalScale(engine::Vec3(radius));
    }
}

void GasBottleController::Explosion()
{
    engine::Node* node = GetNode();
    const engine::Vec3 centre = node->Position() + node->Up() * 0.5f;
    vantrel::VibrationManager::Vibrate(engine::HapticKind::MediumImpact);
    VfxManager::Explosion(centre);
    const engine::Node* range = settings.explosionRange.Get();
    // Without a range node the radius is 0 and the search returns at once, leaving the effects but
    // hitting no robot.
    KillRobotsInReach(range ? range->Position() : centre, BlastRadius());
    engine::Destroy(node);
}

void GasBottleController::KillRobotsInReach(engine::Vec3 centre, float radius)
{
    engine::PhysicsWorld* world = engine::PhysicsWorld::CurrentOrNull();
    if (!world || radius <= 0.0f)
    {
        return;
    }
    std::vector<engine::Collider*> touched;
    // A coarse first pass with a box of side 2 * radius; its corners reach further than the blast,
    // which the distance test below corrects.
    world->OverlapBounds(engine::Bounds{centre - engine::Vec3(radius), centre + engine::Vec3(radius)}, touched);
    for (engine::Collider* collider : touched)
    {
        const engine::Node* owner = collider->GetNode();
        const BodyController* relay = owner->GetComponentInParent<BodyController>();
        EnemyController* enemy = relay ? relay->GetEnemyController() : nullptr;
        // A robot may appear once per collider; as soon as it counts as dead, its other colliders
        // are skipped.
        if (!enemy || enemy->IsDead())
        {
            continue;
        }
        const engine::Bounds bounds = collider->WorldBounds();
        // Clamping gives the point of the collider's bounds nearest to the centre. With radius 2
        // around the origin and a nearest corner at (1.5, 1.5, 0), the distance is about 2.12, so
        // that collider is spared although the box touched it.
        const engine::Vec3 nearest = glm::clamp(centre, bounds.min, bounds.max);
        if (glm::distance(nearest, centre) <= radius)
        {
            enemy->Hit();
        }
    }
}

void GasBottleController::OnDisable()
{
    // A disabled bottle must neither fly on nor explode, and both happen inside this routine.
    StopRoutine(flyRoutine);
    if (engine::RigidBody* body = settings.rigidBody.Get())
    {
        body->SetKinematic(true);
        body->SetDetectionMode(engine::CollisionDetectionMode::ContinuousSpeculative);
    }
    if (engine::RopeBodyProxy* proxy = settings.ropeBodyProxy.Get())
    {
        proxy->SetKinematicForParticles(true);
    }
}

} // namespace game
