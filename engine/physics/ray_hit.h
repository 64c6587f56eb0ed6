#pragma once

#include "engine/core/math.h"

namespace engine
{

class Collider;
class Node;
class RigidBody;

/// Where a ray met a collider. The pointers are valid until something is destroyed; hold a Ref to
/// keep them across frames. `body` is null for static scenery.
struct RayHit
{
    Vec3 point{0.0f};
    /// The surface normal at the point, of unit length, facing the ray's origin.
    Vec3 normal{0.0f};
    /// From the ray's origin to the point, in units.
    float distance = 0.0f;
    Collider* collider = nullptr;
    /// The collider's node.
    Node* node = nullptr;
    RigidBody* body = nullptr;
};

} // namespace engine
