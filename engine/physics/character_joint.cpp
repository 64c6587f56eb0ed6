/*
 * Holds a ragdoll joint's swing axis and its limits in degrees, unchecked: ApplyJointLimits later
 * raises negative swings to zero and a high twist below the low one.
 */
#include "engine/physics/character_joint.h"

namespace engine
{

CharacterJoint::CharacterJoint(CharacterJointSettings settings)
    : Joint(settings.connectedBody, settings.anchor, settings.axis), swingAxis(settings.swingAxis),
      lowTwistLimit(settings.lowTwistLimit), highTwistLimit(settings.highTwistLimit), swing1Limit(settings.swing1Limit),
      swing2Limit(settings.swing2Limit)
{
}

void CharacterJoint::SetSwingLimits(float swing1, float swing2)
{
    swing1Limit = swing1;
    swing2Limit = swing2;
    MarkLimitsChanged();
}

} // namespace engine
