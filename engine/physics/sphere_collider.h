#pragma once

#include "engine/physics/collider.h"

namespace engine
{

struct SphereColliderSettings
{
    Vec3 center{0.0f};
    float radius = 0.5f;
    bool isTrigger = false;
};

/// A sphere collider; its radius is scaled by the largest of the node's scale factors.
class SphereCollider final : public Collider
{
public:
    explicit SphereCollider(SphereColliderSettings settings = {});

    float Radius() const { return radius; }
    void SetRadius(float value);

    ColliderGeometry LocalGeometry(Vec3 scale) const override;

private:
    float radius;
};

} // namespace engine
