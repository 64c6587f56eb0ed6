#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/bounds.h"
#include "engine/physics/collider_geometry.h"

namespace engine
{

class RigidBody;

namespace detail
{
struct ColliderRecord;
struct WorldImpl;
} // namespace detail

/// Base of the box, sphere, capsule and cylinder colliders. A collider belongs to the nearest active body on
/// its node or above it: colliders on child nodes of a body's node join that body as one compound
/// shape. A collider with no body above it is static scenery (it may still be moved: the world
/// follows its node). A trigger collider is passed through and reports OnTriggerEnter instead of
/// contacts; the flag may be switched at any time. Dimensions are in the node's frame and are
/// scaled by the node's scale. A collider takes part in the physics world while it is active and
/// enabled.
class Collider : public Component
{
public:
    ~Collider() override;

    bool IsTrigger() const { return trigger; }
    void SetTrigger(bool value);
    /// Centre of the shape in the node's frame (before scale).
    Vec3 Center() const { return center; }
    void SetCenter(Vec3 value);

    /// The body this collider belongs to now, or null for static scenery (and while not simulated).
    RigidBody* AttachedBody() const;
    /// The world-space box around the shape, at its simulated placement.
    Bounds WorldBounds() const;
    /// The shape in world space, at its simulated placement (its node's placement while it is not in
    /// a physics world).
    ColliderGeometry WorldGeometry() const;
    /// The shape in its node's frame, with the node's accumulated `scale` applied.
    virtual ColliderGeometry LocalGeometry(Vec3 scale) const = 0;

protected:
    Collider(Vec3 center, bool isTrigger);
    /// Called by the shapes when a dimension changes: the world rebuilds the shape before its next
    /// step or query.
    void MarkShapeChanged();

private:
    friend struct detail::WorldImpl;

    void OnEnable() override;
    void OnDisable() override;

    Vec3 center;
    bool trigger;
    detail::ColliderRecord* record = nullptr;
};

} // namespace engine
