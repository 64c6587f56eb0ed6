/*
 * Builds a hinge by handing its settings to Joint unchanged.
 */
#include "engine/physics/hinge_joint.h"

namespace engine
{

HingeJoint::HingeJoint(HingeJointSettings settings) : Joint(settings.connectedBody, settings.anchor, settings.axis)
{
}

} // namespace engine
