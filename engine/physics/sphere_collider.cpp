/*
 * Turns a sphere's settings and its node's scale into collider geometry, flagging a shape change
 * when the radius is set.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>

namespace engine
{

SphereCollider::SphereCollider(SphereColliderSettings settings)
    : Collider(settings.center, settings.isTrigger), radius(settings.radius)
{
}

void SphereCollider::SetRadius(float value)
{
    radius = value;
    MarkShapeChanged();
}

ColliderGeometry SphereCollider::LocalGeometry(Vec3 scale) const
{
    const Vec3 size = glm::abs(scale);
    ColliderGeometry geometry;
    geometry.shape = ColliderShape::Sphere;
    // The signed scale is kept, so a mirrored node mirrors the centre too.
    geometry.position = Center() * scale;
    geometry.radius = std::abs(radius) * std::max({size.x, size.y, size.z});
    return geometry;
}

} // namespace engine
