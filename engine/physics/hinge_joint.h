#pragma once

#include "engine/physics/joint.h"

namespace engine
{

struct HingeJointSettings
{
    /// Null ties the body to the world.
    RigidBody* connectedBody = nullptr;
    Vec3 anchor{0.0f};
    /// The axis the two bodies turn about, relative to each other.
    Vec3 axis{1.0f, 0.0f, 0.0f};
};

/// Lets the two bodies turn about one axis through the anchor, and nothing else.
class HingeJoint final : public Joint
{
public:
    explicit HingeJoint(HingeJointSettings settings = {});
};

} // namespace engine
