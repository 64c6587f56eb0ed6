#pragma once

#include "engine/physics/collider.h"

namespace engine
{

struct BoxColliderSettings
{
    Vec3 center{0.0f};
    /// Full size along the node's axes (before scale).
    Vec3 size{1.0f};
    bool isTrigger = false;
};

/// A box collider: `node->AddComponent<BoxCollider>(BoxColliderSettings{.size = {4, 0.2f, 4}})`.
class BoxCollider final : public Collider
{
public:
    explicit BoxCollider(BoxColliderSettings settings = {});

    Vec3 Size() const { return size; }
    void SetSize(Vec3 value);

    ColliderGeometry LocalGeometry(Vec3 scale) const override;

private:
    Vec3 size;
};

} // namespace engine
