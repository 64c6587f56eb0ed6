/*
 * Ties a collider component to the record a physics world keeps for it. Enabling hands the
 * collider to the current world, disabling or destroying it takes it out, and the setters only
 * mark the record for a rebuild. Geometry queries read the record's placement while it is up to
 * date and fall back to the node otherwise.
 */
#include "engine/physics/collider.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/node.h"
#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/world_impl.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace engine
{

Collider::Collider(Vec3 center, bool isTrigger) : center(center), trigger(isTrigger)
{
}

Collider::~Collider()
{
    if (record)
    {
        record->impl->RemoveCollider(*this);
    }
}

void Collider::OnEnable()
{
    if (PhysicsWorld* world = PhysicsWorld::CurrentOrNull())
    {
        world->Impl().AddCollider(*this);
    }
}

void Collider::OnDisable()
{
    // Uses the world held by the record, since the current world need not be the one this collider
    // joined.
    if (record)
    {
        record->impl->RemoveCollider(*this);
    }
}

void Collider::SetTrigger(bool value)
{
    // A real switch moves the collider between its body's solid shape and an object of its own,
    // which takes a full rebuild; an equal value skips that.
    if (trigger == value)
    {
        return;
    }
    trigger = value;
    MarkShapeChanged();
}

void Collider::SetCenter(Vec3 value)
{
    center = value;
    MarkShapeChanged();
}

void Collider::MarkShapeChanged()
{
    if (record)
    {
        record->impl->MarkColliderDirty(*record);
    }
}

RigidBody* Collider::AttachedBody() const
{
    return record && record->owner ? record->owner->component : nullptr;
}

ColliderGeometry Collider::WorldGeometry() const
{
    if (record && !record->dirty)
    {
        ColliderGeometry geometry = record->placed;
        if (const detail::BodyRecord* owner = record->owner)
        {
            // The placement is relative to the owner's node, but Bullet's body origin is the
            // centre of mass, so that is subtracted first. With the centre at (0, 1, 0), a
            // placement of (0, 3, 0) and an unrotated body at (5, 1, 0), the result is (5, 3, 0).
            const btTransform transform = owner->body->getWorldTransform() *
                                          detail::ToBullet(geometry.position - owner->centerOfMass, geometry.rotation);
            geometry.position = detail::ToVec3(transform.getOrigin());
            geometry.rotation = detail::ToQuat(transform.getRotation());
        }
        return geometry;
    }
    const Node* node = GetNode();
    ColliderGeometry geometry = LocalGeometry(node->LossyScale());
    geometry.position = node->TransformPoint(center);
    geometry.rotation = node->Rotation();
    return geometry;
}

Bounds Collider::WorldBounds() const
{
    const ColliderGeometry geometry = WorldGeometry();
    const glm::mat3 rotation = glm::mat3_cast(geometry.rotation);
    Vec3 extents(geometry.radius);
    if (geometry.shape == ColliderShape::Box)
    {
        const glm::mat3 absolute(glm::abs(rotation[0]), glm::abs(rotation[1]), glm::abs(rotation[2]));
        extents = absolute * geometry.halfExtents;
    }
    else if (geometry.shape == ColliderShape::Capsule)
    {
        extents += glm::abs(rotation[geometry.axis]) * geometry.halfHeight;
    }
    else if (geometry.shape == ColliderShape::Cylinder)
    {
        // The round ends reach sqrt(1 - a^2) of the radius along a world axis that makes cosine a
        // with the cylinder's own axis.
        const Vec3 along = glm::abs(rotation[geometry.axis]);
        // Rounding can push a cosine just past 1, and the clamp to zero then keeps the square root
        // from giving NaN.
        extents =
            along * geometry.halfHeight + glm::sqrt(glm::max(Vec3(1.0f) - along * along, Vec3(0.0f))) * geometry.radius;
    }
    return Bounds{geometry.position - extents, geometry.position + extents};
}

} // namespace engine
