#pragma once

#include "engine/core/math.h"

namespace engine
{

/// The primitive a collider stands for.
enum class ColliderShape
{
    Box,
    Sphere,
    Capsule,
    Cylinder,
};

/// The node axis a capsule or a cylinder lies along.
enum class ColliderAxis
{
    X,
    Y,
    Z,
};

/// A collider's primitive placed in some frame (the world, or its node's frame), scale applied.
/// A capsule or a cylinder lies along its local X, Y or Z axis (`axis` 0, 1, 2). A capsule's
/// `halfHeight` is half the distance between the centres of its two caps; a cylinder's is half its
/// length, flat end to flat end.
struct ColliderGeometry
{
    ColliderShape shape = ColliderShape::Box;
    Vec3 position{0.0f};
    Quat rotation = IdentityRotation;
    Vec3 halfExtents{0.5f};
    float radius = 0.5f;
    float halfHeight = 0.0f;
    int axis = 1;
};

} // namespace engine
