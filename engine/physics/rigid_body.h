#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

#include <glm/mat3x3.hpp>

namespace engine
{

namespace detail
{
struct BodyRecord;
struct WorldImpl;
} // namespace detail

/// How hard the world tries to keep a fast body from passing through thin colliders. Discrete tests
/// positions at the end of each step only; the three continuous modes sweep a sphere inscribed in the
/// body's colliders along its motion whenever the body moves more than that sphere's radius in a
/// step, and stop it at the first collider met.
enum class CollisionDetectionMode
{
    Discrete,
    Continuous,
    ContinuousDynamic,
    ContinuousSpeculative,
};

/// Defaults bring a ragdoll of light bodies to rest within a second or two once it stops tumbling.
struct RigidBodySettings
{
    /// Kilograms; ignored while kinematic.
    float mass = 1.0f;
    bool isKinematic = false;
    CollisionDetectionMode collisionDetection = CollisionDetectionMode::Discrete;
    /// Fraction of the velocity lost per second (0 to 1).
    float linearDamping = 0.05f;
    float angularDamping = 0.85f;
    /// Below both speeds (units per second, radians per second) for 0.8 s, a body falls asleep.
    float linearSleepThreshold = 1.6f;
    float angularSleepThreshold = 2.5f;
};

/// A simulated body: `node->AddComponent<RigidBody>(RigidBodySettings{.mass = 2})`. Its shape is
/// made of the colliders on its node and on child nodes that have no body of their own. A dynamic
/// body moves under gravity, contacts, joints and ropes and drives its node after every physics step;
/// setting its own node's placement teleports it (it does not follow moves of the nodes above its
/// node). A kinematic body is not moved by the world: it follows its node (wherever the nodes above
/// take it), or the moves requested with MovePosition and MoveRotation, and pushes dynamic bodies out
/// of its way. The body frame is the node's frame (position and rotation, no scale); the centre of
/// mass lies at the centre of its solid colliders' volume. A body takes part in the physics world
/// while it is active and enabled.
class RigidBody final : public Component
{
public:
    explicit RigidBody(RigidBodySettings settings = {});
    ~RigidBody() override;

    float Mass() const { return settings.mass; }
    void SetMass(float value);
    /// 1 / mass for a dynamic body; 0 while kinematic.
    float InverseMass() const;

    bool IsKinematic() const { return settings.isKinematic; }
    /// Switches between kinematic and dynamic in place: velocities, joints and colliders are kept.
    void SetKinematic(bool value);

    CollisionDetectionMode DetectionMode() const { return settings.collisionDetection; }
    void SetDetectionMode(CollisionDetectionMode mode);

    void SetDamping(float linear, float angular);
    float LinearDamping() const { return settings.linearDamping; }
    float AngularDamping() const { return settings.angularDamping; }

    /// Units per second at the centre of mass. For a kinematic body, the speed of its last move.
    Vec3 Velocity() const;
    void SetVelocity(Vec3 value);
    /// Radians per second about the world axes.
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(Vec3 value);
    /// Velocity of the body's material at a world point.
    Vec3 PointVelocity(Vec3 worldPoint) const;

    /// Asks for the body to be at `position` (of the node frame, in world space) after the next
    /// physics step. A kinematic body travels there during the step, so that it pushes what it meets;
    /// a dynamic one is teleported at the start of the step.
    void MovePosition(Vec3 position);
    /// As MovePosition, for the rotation.
    void MoveRotation(Quat rotation);

    /// Adds a change of momentum at the centre of mass (kilogram units per second); wakes the body.
    /// Kinematic bodies ignore it.
    void AddImpulse(Vec3 impulse);
    /// Adds a change of angular momentum about the centre of mass; wakes the body.
    void AddAngularImpulse(Vec3 impulse);
    void AddImpulseAtPosition(Vec3 impulse, Vec3 worldPoint);

    /// The simulated placement of the node frame (the node's placement while not in a world).
    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 WorldCenterOfMass() const;
    /// Inverse inertia tensor in world axes (zero while kinematic).
    glm::mat3 InverseInertiaWorld() const;

    bool IsSleeping() const;
    void WakeUp();
    /// Whether the body is in a physics world now.
    bool IsSimulated() const { return record != nullptr; }

private:
    friend struct detail::WorldImpl;

    void OnEnable() override;
    void OnDisable() override;

    RigidBodySettings settings;
    Vec3 pendingVelocity{0.0f};
    Vec3 pendingAngularVelocity{0.0f};
    detail::BodyRecord* record = nullptr;
};

} // namespace engine
