#pragma once

#include "engine/physics/collider.h"

namespace engine
{

using CapsuleAxis = ColliderAxis;

struct CapsuleColliderSettings
{
    Vec3 center{0.0f};
    float radius = 0.5f;
    /// Full height, caps included; never less than the diameter.
    float height = 2.0f;
    CapsuleAxis axis = CapsuleAxis::Y;
    bool isTrigger = false;
};

/// A capsule collider: a cylinder with two hemispherical caps along one node axis.
class CapsuleCollider final : public Collider
{
public:
    explicit CapsuleCollider(CapsuleColliderSettings settings = {});

    float Radius() const { return radius; }
    void SetRadius(float value);
    float Height() const { return height; }
    void SetHeight(float value);
    CapsuleAxis Axis() const { return axis; }

    ColliderGeometry LocalGeometry(Vec3 scale) const override;

private:
    float radius;
    float height;
    CapsuleAxis axis;
};

} // namespace engine
