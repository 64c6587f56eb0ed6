#pragma once

#include "engine/core/math.h"

namespace engine
{

class Collider;
class Node;
class RigidBody;

/// What Component::OnCollisionEnter receives: the other side of a contact that began in the last
/// physics step. The data is transient: the pointers are valid during the call only; hold a Ref to
/// keep anything. `body` is null when the other collider is static scenery.
struct Collision
{
    /// The other collider, its node and the body it belongs to.
    Collider* collider = nullptr;
    Node* node = nullptr;
    RigidBody* body = nullptr;
    /// This side's collider (a component on the body's node may hear of several of them).
    Collider* thisCollider = nullptr;
    /// A contact point in world space and the contact normal, pointing from the other side to this one.
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    /// The other side's velocity minus this side's, at the contact point, as it was before the step that
    /// brought them together (units per second).
    Vec3 relativeVelocity{0.0f};
};

} // namespace engine
