#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/current.h"
#include "engine/core/math.h"
#include "engine/core/multicast.h"
#include "engine/physics/bounds.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/ray_hit.h"

namespace engine
{

class Collider;
class Runtime;

namespace detail
{
struct WorldImpl;
} // namespace detail

/// Whether a query meets trigger colliders.
enum class QueryTriggers
{
    Ignore,
    Collide,
};

struct PhysicsWorldSettings
{
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    /// The layers that ray casts given no mask see.
    LayerMask defaultRayCastMask = AllLayers;
};

/// The rigid-body world of one runtime, on Bullet. Make it with `runtime.AddSystem<PhysicsWorld>()`
/// (or beside the runtime, destroyed first); while it lives it is the current world, and bodies,
/// colliders, joints and ropes that are active take part in it (those already in the scene when it
/// is made join at once).
///
/// It steps once per fixed step of the runtime (0.02 s), in the runtime's physics stage: the bodies
/// are placed from their nodes (kinematic bodies) or teleported (dynamic bodies whose node was
/// moved), OnStepping runs (the rope solver), the world moves the bodies, dynamic bodies write their
/// placement back to their nodes, and then the contacts and trigger overlaps that began in this step
/// are delivered: OnCollisionEnter and OnTriggerEnter reach the components of each collider's node and
/// of its body's node, once per pair of colliders until they separate, in the order the colliders
/// were created. From those callbacks (and at any other moment) it is safe to destroy, deactivate
/// and re-parent nodes, bodies, colliders and joints.
///
/// Layers: a node's layer (0 to 31) decides, through the collision matrix, what its colliders meet.
/// A body's shape uses the layer of the body's node; ray casts test each collider's own layer.
/// Main-thread use only.
class PhysicsWorld
{
public:
    /// Longest ray cast, in units.
    static constexpr float MaxRayDistance = 10000.0f;

    explicit PhysicsWorld(Runtime& runtime, PhysicsWorldSettings settings = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The world created last and not yet destroyed; there must be one.
    static PhysicsWorld& Current();
    static PhysicsWorld* CurrentOrNull();

    Vec3 Gravity() const;
    void SetGravity(Vec3 value);

    /// Whether colliders on these two layers meet (all pairs do at first).
    bool LayersCollide(int layerA, int layerB) const;
    void SetLayersCollide(int layerA, int layerB, bool collide);
    /// The layers that colliders on `layer` meet.
    LayerMask CollisionMask(int layer) const;
    LayerMask DefaultRayCastMask() const;
    void SetDefaultRayCastMask(LayerMask mask);

    /// The first collider along the ray within maxDistance, on the layers of `mask` (the default
    /// ray-cast mask when none is given). A ray that starts inside a collider does not hit it.
    std::optional<RayHit> RayCast(Vec3 origin, Vec3 direction, float maxDistance = MaxRayDistance,
                                  std::optional<LayerMask> mask = std::nullopt,
                                  QueryTriggers triggers = QueryTriggers::Ignore);
    /// Every collider along the ray (each once), nearest first.
    std::vector<RayHit> RayCastAll(Vec3 origin, Vec3 direction, float maxDistance = MaxRayDistance,
                                   std::optional<LayerMask> mask = std::nullopt,
                                   QueryTriggers triggers = QueryTriggers::Ignore);
    /// The same into `out` (replacing what it held), which keeps its memory from call to call.
    void RayCastAll(Vec3 origin, Vec3 direction, float maxDistance, std::vector<RayHit>& out,
                    std::optional<LayerMask> mask = std::nullopt, QueryTriggers triggers = QueryTriggers::Ignore);
    /// Appends to `out` every collider on the layers of `mask` whose simulated bounds touch `box`, in
    /// the order the colliders were created.
    void OverlapBounds(const Bounds& box, std::vector<Collider*>& out, LayerMask mask = AllLayers,
                       QueryTriggers triggers = QueryTriggers::Ignore);

    /// One step of `dt` seconds. The runtime calls it; tools and benchmarks may call it directly.
    void Step(float dt);
    /// Steps taken so far.
    std::uint64_t StepCount() const;

    /// Raised in every step, with its length, once the bodies are placed and before the world moves
    /// them: the rope solver runs here, so that the impulses it gives act in the same step.
    Multicast<float> OnStepping;
    /// Raised when the world is destroyed, before anything leaves it.
    Multicast<> OnDestroyed;

    /// The Bullet side, for the physics sources only.
    detail::WorldImpl& Impl() { return *impl; }

private:
    Runtime& runtime;
    std::unique_ptr<detail::WorldImpl> impl;
    CurrentRegistration<PhysicsWorld> current{this};
};

} // namespace engine
