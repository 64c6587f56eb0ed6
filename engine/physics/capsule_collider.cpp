/*
 * Holds a capsule's radius, height and axis, reports changes through MarkShapeChanged and works
 * out the scaled geometry on request.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>

namespace engine
{

CapsuleCollider::CapsuleCollider(CapsuleColliderSettings settings)
    : Collider(settings.center, settings.isTrigger), radius(settings.radius), height(settings.height),
      axis(settings.axis)
{
}

void CapsuleCollider::SetRadius(float value)
{
    radius = value;
    MarkShapeChanged();
}

void CapsuleCollider::SetHeight(float value)
{
    height = value;
    MarkShapeChanged();
}

ColliderGeometry CapsuleCollider::LocalGeometry(Vec3 scale) const
{
    const Vec3 size = glm::abs(scale);
    const int along = int(axis);
    // The cross-section stays round, so the larger of the two sideways scales applies to both.
    const float across = std::max(size[(along + 1) % 3], size[(along + 2) % 3]);
    ColliderGeometry geometry;
    geometry.shape = ColliderShape::Capsule;
    geometry.position = Center() * scale;
    geometry.axis = along;
    geometry.radius = std::abs(radius) * across;
    // The height includes both caps: at scale 1, height 2 and radius 0.5 leave 1 - 0.5 = 0.5. A
    // height below the diameter gives 0, a sphere.
    geometry.halfHeight = std::max(0.0f, 0.5f * std::abs(height) * size[along] - geometry.radius);
    return geometry;
}

} // namespace engine
