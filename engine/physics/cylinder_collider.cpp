/*
 * Stores a cylinder's dimensions unchecked and scales them on request; each setter marks the shape
 * changed so that the world rebuilds it.
 */
#include "engine/physics/cylinder_collider.h"

#include <algorithm>

namespace engine
{

CylinderCollider::CylinderCollider(CylinderColliderSettings settings)
    : Collider(settings.center, settings.isTrigger), radius(settings.radius), height(settings.height),
      axis(settings.axis)
{
}

void CylinderCollider::SetRadius(float value)
{
    radius = value;
    MarkShapeChanged();
}

void CylinderCollider::SetHeight(float value)
{
    height = value;
    MarkShapeChanged();
}

ColliderGeometry CylinderCollider::LocalGeometry(Vec3 scale) const
{
    const Vec3 size = glm::abs(scale);
    const int along = int(axis);
    ColliderGeometry geometry;
    geometry.shape = ColliderShape::Cylinder;
    geometry.position = Center() * scale;
    geometry.axis = along;
    // The modulo picks the two axes across the cylinder: along Y with scale (2, 1, -3), a radius
    // of 0.5 becomes 1.5.
    geometry.radius = std::abs(radius) * std::max(size[(along + 1) % 3], size[(along + 2) % 3]);
    geometry.halfHeight = 0.5f * std::abs(height) * size[along];
    return geometry;
}

} // namespace engine
