#pragma once

#include "engine/physics/joint.h"

namespace engine
{

/// Angles in degrees.
struct CharacterJointSettings
{
    RigidBody* connectedBody = nullptr;
    Vec3 anchor{0.0f};
    /// The twist axis.
    Vec3 axis{1.0f, 0.0f, 0.0f};
    /// The first swing turns about this axis (made square to `axis`); the second about their cross product.
    Vec3 swingAxis{0.0f, 1.0f, 0.0f};
    float lowTwistLimit = -20.0f;
    float highTwistLimit = 70.0f;
    /// 0 allows no swing about that axis at all.
    float swing1Limit = 40.0f;
    float swing2Limit = 40.0f;
};

/// A ball joint with limits, for ragdolls: twist about the axis between two limits, swing within an
/// elliptic cone given by the two swing limits.
class CharacterJoint final : public Joint
{
public:
    explicit CharacterJoint(CharacterJointSettings settings = {});

    Vec3 SwingAxis() const { return swingAxis; }
    float LowTwistLimit() const { return lowTwistLimit; }
    float HighTwistLimit() const { return highTwistLimit; }
    float Swing1Limit() const { return swing1Limit; }
    float Swing2Limit() const { return swing2Limit; }
    /// Limits apply at once, without rebuilding the joint.
    void SetSwingLimits(float swing1, float swing2);

private:
    Vec3 swingAxis;
    float lowTwistLimit;
    float highTwistLimit;
    float swing1Limit;
    float swing2Limit;
};

} // namespace engine
