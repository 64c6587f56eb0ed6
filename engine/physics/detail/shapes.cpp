/*
 * Turns a collider's scaled geometry into the Bullet shape that simulates it, and measures its
 * volume and inner size. BuildCollider has MakeShape fill the record's shape in place;
 * MeasureSolids then weights the centre of mass by ShapeVolume and keeps the smallest
 * InscribedRadius, which sets the body's continuous detection. Sizes get their lower bound only
 * when shapes are made, not when they are measured.
 */
#include <algorithm>
#include <numbers>

#include "engine/physics/detail/world_impl.h"

namespace engine::detail
{

namespace
{

// Bullet keeps a box's (and a cylinder's) margin inside its half extents: a thin one needs a thinner
// margin.
constexpr float BoxMargin = 0.04f;
constexpr float SmallestDimension = 1e-4f;

void MakeCylinder(const ColliderGeometry& geometry, ShapeObject& shape)
{
    const float radius = std::max(geometry.radius, SmallestDimension);
    const float half = std::max(geometry.halfHeight, SmallestDimension);
    btCylinderShape* cylinder = nullptr;
    if (geometry.axis == 0)
    {
        cylinder = &shape.Emplace<btCylinderShapeX>(btVector3(half, radius, radius));
    }
    else if (geometry.axis == 2)
    {
        cylinder = &shape.Emplace<btCylinderShapeZ>(btVector3(radius, radius, half));
    }
    else
    {
        cylinder = &shape.Emplace<btCylinderShape>(btVector3(radius, half, radius));
    }
    // The margin stays within a fifth of the smaller half size: a disc of half length 0.05 gets
    // 0.01, while one with both sizes at 0.5 gets the full 0.04.
    cylinder->setMargin(std::min(BoxMargin, 0.2f * std::min(radius, half)));
}

void MakeCapsule(const ColliderGeometry& geometry, ShapeObject& shape)
{
    const float radius = std::max(geometry.radius, SmallestDimension);
    // Bullet's capsule height is the distance between the cap centres, hence twice halfHeight;
    // zero is allowed and leaves a sphere.
    const float height = std::max(2.0f * geometry.halfHeight, 0.0f);
    if (geometry.axis == 0)
    {
        shape.Emplace<btCapsuleShapeX>(radius, height);
    }
    else if (geometry.axis == 2)
    {
        shape.Emplace<btCapsuleShapeZ>(radius, height);
    }
    else
    {
        shape.Emplace<btCapsuleShape>(radius, height);
    }
}

} // namespace

// Emplace destroys the shape held before, so no body or collision object in the world may still
// use it; BuildCollider takes both out first.
void MakeShape(const ColliderGeometry& geometry, ShapeObject& shape)
{
    switch (geometry.shape)
    {
    case ColliderShape::Box:
    {
        const Vec3 half = glm::max(geometry.halfExtents, Vec3(SmallestDimension));
        auto& box = shape.Emplace<btBoxShape>(btVector3(half.x, half.y, half.z));
        box.setMargin(std::min(BoxMargin, 0.2f * std::min({half.x, half.y, half.z})));
        return;
    }
    case ColliderShape::Sphere:
        shape.Emplace<btSphereShape>(std::max(geometry.radius, SmallestDimension));
        return;
    case ColliderShape::Capsule:
        MakeCapsule(geometry, shape);
        return;
    case ColliderShape::Cylinder:
        MakeCylinder(geometry, shape);
        return;
    }
    // Reached only by a value outside the enum, so that the caller still gets a shape.
    shape.Emplace<btSphereShape>(0.5f);
}

float ShapeVolume(const ColliderGeometry& geometry)
{
    constexpr float pi = std::numbers::pi_v<float>;
    switch (geometry.shape)
    {
    case ColliderShape::Box:
        return 8.0f * geometry.halfExtents.x * geometry.halfExtents.y * geometry.halfExtents.z;
    case ColliderShape::Sphere:
        return 4.0f / 3.0f * pi * geometry.radius * geometry.radius * geometry.radius;
    case ColliderShape::Capsule:
        // Cylinder plus two half spheres: radius 0.5 and halfHeight 0.5 give pi * 0.25 * (1 +
        // 0.667), about 1.31.
        return pi * geometry.radius * geometry.radius * (2.0f * geometry.halfHeight + 4.0f / 3.0f * geometry.radius);
    case ColliderShape::Cylinder:
        return pi * geometry.radius * geometry.radius * 2.0f * geometry.halfHeight;
    }
    return 0.0f;
}

float InscribedRadius(const ColliderGeometry& geometry)
{
    switch (geometry.shape)
    {
    case ColliderShape::Box:
        return std::min({geometry.halfExtents.x, geometry.halfExtents.y, geometry.halfExtents.z});
    case ColliderShape::Sphere:
    case ColliderShape::Capsule:
        return geometry.radius;
    case ColliderShape::Cylinder:
        return std::min(geometry.radius, geometry.halfHeight);
    }
    return 0.0f;
}

} // namespace engine::detail
