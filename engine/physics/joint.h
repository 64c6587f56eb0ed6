#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine
{

class RigidBody;

namespace detail
{
struct JointRecord;
struct WorldImpl;
} // namespace detail

/// Base of the joints. A joint sits on a node that has a RigidBody and ties that body to its
/// connected body, or to the world when it has none. The anchor and axis are in the node's frame;
/// the joint holds the two bodies in the relative placement they have when it is created or
/// reconnected. While its connected body is destroyed or inactive, a joint connected to a body
/// holds nothing. A joint acts while it is active and enabled.
class Joint : public Component
{
public:
    ~Joint() override;

    /// Null when the joint is tied to the world.
    RigidBody* ConnectedBody() const;
    /// Ties the joint to `body` (null: the world), from the placement the bodies have now.
    void SetConnectedBody(RigidBody* body);
    Vec3 Anchor() const { return anchor; }
    void SetAnchor(Vec3 value);
    Vec3 Axis() const { return axis; }
    void SetAxis(Vec3 value);
    /// Whether the joint holds its body now (it is in a world and both of its bodies are there).
    bool IsHolding() const;

protected:
    Joint(RigidBody* connected, Vec3 anchor, Vec3 axis);
    /// The joint must be rebuilt from the bodies' current placement before the next step.
    void MarkChanged();
    /// Limits changed: applied to the joint in place.
    void MarkLimitsChanged();

private:
    friend struct detail::WorldImpl;

    void OnEnable() override;
    void OnDisable() override;

    Ref<RigidBody> connectedBody;
    bool toWorld;
    Vec3 anchor;
    Vec3 axis;
    detail::JointRecord* record = nullptr;
};

} // namespace engine
