#pragma once

#include "engine/physics/collider.h"

namespace engine
{

using CylinderAxis = ColliderAxis;

struct CylinderColliderSettings
{
    Vec3 center{0.0f};
    float radius = 0.5f;
    /// Full length, flat end to flat end.
    float height = 1.0f;
    CylinderAxis axis = CylinderAxis::Y;
    bool isTrigger = false;
};

/// A cylinder collider with flat ends, lying along one node axis: a wheel, a tyre, a drum. It rolls
/// on its round side and stands on its ends; rays and rope pass beside its round edge where a box
/// around it would catch them. The radius is scaled by the larger scale factor across the axis.
class CylinderCollider final : public Collider
{
public:
    explicit CylinderCollider(CylinderColliderSettings settings = {});

    float Radius() const { return radius; }
    void SetRadius(float value);
    float Height() const { return height; }
    void SetHeight(float value);
    CylinderAxis Axis() const { return axis; }

    ColliderGeometry LocalGeometry(Vec3 scale) const override;

private:
    float radius;
    float height;
    CylinderAxis axis;
};

} // namespace engine
