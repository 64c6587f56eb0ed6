/*
 * Puts a Bullet world behind the engine's public interface and hooks it to a runtime's physics
 * step. The state lives in the WorldImpl, which is made before the step handler is added and
 * released after it is removed, so the handler always has a world to step. Stepping and queries
 * are passed on to the detail code, while the setters for gravity and the collision matrix also
 * push their change into Bullet at once.
 */
#include "engine/physics/physics_world.h"

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/world_impl.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/time/runtime.h"

namespace engine
{

namespace
{

bool ValidLayer(int layer)
{
    return layer >= 0 && layer < LayerCount;
}

} // namespace

PhysicsWorld::PhysicsWorld(Runtime& runtime, PhysicsWorldSettings settings)
    : runtime(runtime), impl(std::make_unique<detail::WorldImpl>(*this, settings))
{
    runtime.OnPhysicsStep.Add<&PhysicsWorld::Step>(this);
    // What is already active in the scene joins now: bodies first, so that colliders find them.
    Scene& scene = runtime.GetScene();
    for (RigidBody* body : scene.FindComponents<RigidBody>())
    {
        if (body->IsActiveAndEnabled())
        {
            impl->AddBody(*body);
        }
    }
    for (Collider* collider : scene.FindComponents<Collider>())
    {
        if (collider->IsActiveAndEnabled())
        {
            impl->AddCollider(*collider);
        }
    }
    // Joints come last because the bodies they tie together must have joined already.
    for (Joint* joint : scene.FindComponents<Joint>())
    {
        if (joint->IsActiveAndEnabled())
        {
            impl->AddJoint(*joint);
        }
    }
}

PhysicsWorld::~PhysicsWorld()
{
    // Listeners are told while everything is still in place. The explicit reset then releases the
    // Bullet side while this world is still registered as current; left to member destruction, the
    // registration would go first.
    OnDestroyed.Raise();
    runtime.OnPhysicsStep.Remove<&PhysicsWorld::Step>(this);
    impl.reset();
}

PhysicsWorld& PhysicsWorld::Current()
{
    PhysicsWorld* world = CurrentRegistration<PhysicsWorld>::Get();
    if (!world)
    {
        Log::Error("No physics world is running: make one with runtime.AddSystem<engine::PhysicsWorld>()");
        // Does not return without a world; callers that can do without one use CurrentOrNull.
        std::abort();
    }
    return *world;
}

PhysicsWorld* PhysicsWorld::CurrentOrNull()
{
    return CurrentRegistration<PhysicsWorld>::Get();
}

Vec3 PhysicsWorld::Gravity() const
{
    return impl->gravity;
}

void PhysicsWorld::SetGravity(Vec3 value)
{
    impl->gravity = value;
    impl->world.setGravity(detail::ToBullet(value));
    // Bullet only tells the bodies that are awake.
    for (auto& body : impl->bodies)
    {
        if (!body->component->IsKinematic())
        {
            // Giving a sleeping body new gravity does not wake it: it falls the new way once
            // something else wakes it.
            body->body->setGravity(detail::ToBullet(value));
        }
    }
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const
{
    if (!ValidLayer(layerA) || !ValidLayer(layerB))
    {
        return false;
    }
    // Reading one row is enough, because SetLayersCollide writes both.
    return (impl->matrix[std::size_t(layerA)] & LayerBit(layerB)) != 0;
}

void PhysicsWorld::SetLayersCollide(int layerA, int layerB, bool collide)
{
    if (!ValidLayer(layerA) || !ValidLayer(layerB))
    {
        Log::Error("Layers are 0 to 31: " + std::to_string(layerA) + ", " + std::to_string(layerB));
        return;
    }
    auto& matrix = impl->matrix;
    // The matrix is kept symmetric. Switching off layers 2 and 5 clears bit 5 (value 32) in row 2
    // and bit 2 (value 4) in row 5; for a layer paired with itself both statements do the same
    // thing.
    matrix[std::size_t(layerA)] =
        collide ? matrix[std::size_t(layerA)] | LayerBit(layerB) : matrix[std::size_t(layerA)] & ~LayerBit(layerB);
    matrix[std::size_t(layerB)] =
        collide ? matrix[std::size_t(layerB)] | LayerBit(layerA) : matrix[std::size_t(layerB)] & ~LayerBit(layerA);
    // Pairs already found were kept under the old matrix: let the broadphase find them again.
    for (auto& body : impl->bodies)
    {
        if (body->inWorld)
        {
            impl->world.refreshBroadphaseProxy(body->body.Get());
        }
    }
    for (auto& collider : impl->colliders)
    {
        if (collider->inWorld)
        {
            impl->world.refreshBroadphaseProxy(collider->object.Get());
        }
    }
}

LayerMask PhysicsWorld::CollisionMask(int layer) const
{
    // A layer out of range gets an empty mask, without an error.
    return ValidLayer(layer) ? impl->matrix[std::size_t(layer)] : 0;
}

LayerMask PhysicsWorld::DefaultRayCastMask() const
{
    return impl->defaultRayCastMask;
}

void PhysicsWorld::SetDefaultRayCastMask(LayerMask mask)
{
    impl->defaultRayCastMask = mask;
}

std::optional<RayHit> PhysicsWorld::RayCast(Vec3 origin, Vec3 direction, float maxDistance,
                                            std::optional<LayerMask> mask, QueryTriggers triggers)
{
    // This buffer is reused from cast to cast. In nearest-hit mode it ends up with one entry at
    // most, and that entry is copied out to the caller.
    std::vector<RayHit>& hits = impl->rayResults;
    // The default mask stands in only when none was given; an explicit mask of 0 is kept and hits
    // nothing.
    detail::RayCast(*impl, origin, direction, maxDistance, mask.value_or(impl->defaultRayCastMask),
                    triggers == QueryTriggers::Collide, false, hits);
    if (hits.empty())
    {
        return std::nullopt;
    }
    return hits.front();
}

std::vector<RayHit> PhysicsWorld::RayCastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                             std::optional<LayerMask> mask, QueryTriggers triggers)
{
    std::vector<RayHit> hits;
    RayCastAll(origin, direction, maxDistance, hits, mask, triggers);
    return hits;
}

void PhysicsWorld::RayCastAll(Vec3 origin, Vec3 direction, float maxDistance, std::vector<RayHit>& out,
                              std::optional<LayerMask> mask, QueryTriggers triggers)
{
    // The hits go straight into the caller's vector, which detail::RayCast empties first, even
    // when the ray turns out to be unusable.
    detail::RayCast(*impl, origin, direction, maxDistance, mask.value_or(impl->defaultRayCastMask),
                    triggers == QueryTriggers::Collide, true, out);
}

void PhysicsWorld::OverlapBounds(const Bounds& box, std::vector<Collider*>& out, LayerMask mask, QueryTriggers triggers)
{
    // The mask is used as given; the default ray-cast mask has no part in overlaps.
    detail::OverlapBounds(*impl, box, out, mask, triggers == QueryTriggers::Collide);
}

void PhysicsWorld::Step(float dt)
{
    impl->Step(dt);
}

std::uint64_t PhysicsWorld::StepCount() const
{
    return impl->stepCount;
}

} // namespace engine
