/*
 * Holds a box's size, reports changes through MarkShapeChanged and works out the scaled geometry
 * on request.
 */
#include "engine/physics/box_collider.h"

namespace engine
{

BoxCollider::BoxCollider(BoxColliderSettings settings)
    : Collider(settings.center, settings.isTrigger), size(settings.size)
{
}

void BoxCollider::SetSize(Vec3 value)
{
    size = value;
    MarkShapeChanged();
}

ColliderGeometry BoxCollider::LocalGeometry(Vec3 scale) const
{
    ColliderGeometry geometry;
    geometry.shape = ColliderShape::Box;
    geometry.position = Center() * scale;
    // A mirroring scale must not give negative extents: 4 at scale -1 gives 2.
    geometry.halfExtents = glm::abs(size * scale) * 0.5f;
    return geometry;
}

} // namespace engine
