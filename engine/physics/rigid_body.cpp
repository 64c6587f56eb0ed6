/*
 * Forwards work to the Bullet body behind `record` while the component is in a physics world, and
 * otherwise answers from the settings, the pending velocities or the node. OnEnable hands the body
 * to the current world; OnDisable and the destructor take it out again. Nothing here assigns
 * `record`: that is left to the world's implementation, a friend of the class. Setters that change
 * settings store the value first and then have the world re-apply it, so the same call works in or
 * out of a world.
 */
#include "engine/physics/rigid_body.h"

#include "engine/core/node.h"
#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/world_impl.h"
#include "engine/physics/physics_world.h"

namespace engine
{

namespace
{

// Bullet indexes m[row][column], so the first index runs fastest in the argument list.
glm::mat3 ToMat3(const btMatrix3x3& m)
{
    // glm is column-major: column c holds Bullet's column c.
    return glm::mat3(m[0][0], m[1][0], m[2][0], m[0][1], m[1][1], m[2][1], m[0][2], m[1][2], m[2][2]);
}

} // namespace

RigidBody::RigidBody(RigidBodySettings settings) : settings(settings)
{
}

RigidBody::~RigidBody()
{
    if (record)
    {
        record->impl->RemoveBody(*this);
    }
}

void RigidBody::OnEnable()
{
    // With no current world the body stays unsimulated and `record` stays null.
    if (PhysicsWorld* world = PhysicsWorld::CurrentOrNull())
    {
        world->Impl().AddBody(*this);
    }
}

void RigidBody::OnDisable()
{
    if (record)
    {
        record->impl->RemoveBody(*this);
    }
}

void RigidBody::SetMass(float value)
{
    settings.mass = value;
    if (record)
    {
        record->impl->ApplyBodyType(*record);
    }
}

float RigidBody::InverseMass() const
{
    if (settings.isKinematic)
    {
        return 0.0f;
    }
    // Outside a world the value comes from the settings: a mass of 4 gives 0.25.
    return record ? record->body->getInvMass() : 1.0f / settings.mass;
}

void RigidBody::SetKinematic(bool value)
{
    if (settings.isKinematic == value)
    {
        return;
    }
    settings.isKinematic = value;
    if (record)
    {
        record->impl->ApplyBodyType(*record);
    }
}

void RigidBody::SetDetectionMode(CollisionDetectionMode mode)
{
    settings.collisionDetection = mode;
    if (record)
    {
        record->impl->ApplyDetectionMode(*record);
    }
}

void RigidBody::SetDamping(float linear, float angular)
{
    settings.linearDamping = linear;
    settings.angularDamping = angular;
    if (record)
    {
        record->impl->ApplyDamping(*record);
    }
}

Vec3 RigidBody::Velocity() const
{
    return record ? detail::ToVec3(record->body->getLinearVelocity()) : pendingVelocity;
}

void RigidBody::SetVelocity(Vec3 value)
{
    // Kept until there is a body to set it on; Velocity() reports it meanwhile.
    if (!record)
    {
        pendingVelocity = value;
        return;
    }
    record->body->setLinearVelocity(detail::ToBullet(value));
    // Setting a velocity does not wake a Bullet body, so a sleeping one would stay where it is.
    record->body->activate(true);
}

Vec3 RigidBody::AngularVelocity() const
{
    return record ? detail::ToVec3(record->body->getAngularVelocity()) : pendingAngularVelocity;
}

void RigidBody::SetAngularVelocity(Vec3 value)
{
    if (!record)
    {
        pendingAngularVelocity = value;
        return;
    }
    record->body->setAngularVelocity(detail::ToBullet(value));
    record->body->activate(true);
}

Vec3 RigidBody::PointVelocity(Vec3 worldPoint) const
{
    // Rigid motion, v + ω × r: spinning at (0, 0, 2), a point at r = (1, 0, 0) gains (0, 2, 0).
    return Velocity() + glm::cross(AngularVelocity(), worldPoint - WorldCenterOfMass());
}

void RigidBody::MovePosition(Vec3 position)
{
    if (record)
    {
        // Only stored here for the world to carry out; a second call before then replaces the
        // first.
        record->movePosition = position;
    }
    else if (Node* node = GetNode())
    {
        node->SetPosition(position);
    }
}

void RigidBody::MoveRotation(Quat rotation)
{
    if (record)
    {
        record->moveRotation = glm::normalize(rotation);
    }
    else if (Node* node = GetNode())
    {
        node->SetRotation(rotation);
    }
}

void RigidBody::AddImpulse(Vec3 impulse)
{
    // Outside a world an impulse is dropped, not kept as SetVelocity keeps its value.
    if (record && !settings.isKinematic)
    {
        record->body->applyCentralImpulse(detail::ToBullet(impulse));
        record->body->activate(true);
    }
}

void RigidBody::AddAngularImpulse(Vec3 impulse)
{
    if (record && !settings.isKinematic)
    {
        record->body->applyTorqueImpulse(detail::ToBullet(impulse));
        record->body->activate(true);
    }
}

void RigidBody::AddImpulseAtPosition(Vec3 impulse, Vec3 worldPoint)
{
    AddImpulse(impulse);
    // The lever arm turns the push into spin: (0, 3, 0) applied at r = (2, 0, 0) adds (0, 0, 6).
    AddAngularImpulse(glm::cross(worldPoint - WorldCenterOfMass(), impulse));
}

Vec3 RigidBody::Position() const
{
    if (!record)
    {
        return GetNode()->Position();
    }
    const btTransform& transform = record->body->getWorldTransform();
    // Bullet's origin is the centre of mass, so its offset, turned into world axes, is taken off
    // to reach the node frame. With the origin at (5, 0, 0), an offset of (1, 0, 0) and a half
    // turn about Y, the node is at (6, 0, 0).
    return detail::ToVec3(transform.getOrigin()) - detail::ToQuat(transform.getRotation()) * record->centerOfMass;
}

Quat RigidBody::Rotation() const
{
    return record ? detail::ToQuat(record->body->getWorldTransform().getRotation()) : GetNode()->Rotation();
}

Vec3 RigidBody::WorldCenterOfMass() const
{
    return record ? detail::ToVec3(record->body->getWorldTransform().getOrigin()) : GetNode()->Position();
}

glm::mat3 RigidBody::InverseInertiaWorld() const
{
    if (!record || settings.isKinematic)
    {
        return glm::mat3(0.0f);
    }
    return ToMat3(record->body->getInvInertiaTensorWorld());
}

bool RigidBody::IsSleeping() const
{
    // A kinematic or unsimulated body never counts as sleeping.
    return record && !settings.isKinematic && !record->body->isActive();
}

void RigidBody::WakeUp()
{
    if (record)
    {
        record->body->activate(true);
    }
}

} // namespace engine
