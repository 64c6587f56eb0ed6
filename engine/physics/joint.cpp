/*
 * Ties a joint component to its record in the physics world. Enabling asks the current world to
 * add it, and disabling or destruction removes it. The setters store their value first and then
 * mark the record, if there is one, so they also work while the joint is in no world.
 */
#include "engine/physics/joint.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/physics/detail/world_impl.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace engine
{

// toWorld is kept apart from the reference so that a lost connected body is not mistaken for a
// joint tied to the world.
Joint::Joint(RigidBody* connected, Vec3 anchor, Vec3 axis)
    : connectedBody(connected), toWorld(connected == nullptr), anchor(anchor), axis(axis)
{
}

Joint::~Joint()
{
    if (record)
    {
        record->impl->RemoveJoint(*this);
    }
}

void Joint::OnEnable()
{
    if (!GetComponent<RigidBody>())
    {
        Log::Error("Joint on node '" + GetNode()->Name() + "' has no RigidBody on its node: it holds nothing");
    }
    if (PhysicsWorld* world = PhysicsWorld::CurrentOrNull())
    {
        world->Impl().AddJoint(*this);
    }
}

void Joint::OnDisable()
{
    if (record)
    {
        record->impl->RemoveJoint(*this);
    }
}

RigidBody* Joint::ConnectedBody() const
{
    return connectedBody.Get();
}

void Joint::SetConnectedBody(RigidBody* body)
{
    connectedBody = body;
    toWorld = body == nullptr;
    MarkChanged();
}

void Joint::SetAnchor(Vec3 value)
{
    anchor = value;
    MarkChanged();
}

void Joint::SetAxis(Vec3 value)
{
    axis = value;
    MarkChanged();
}

bool Joint::IsHolding() const
{
    return record && record->constraint;
}

void Joint::MarkChanged()
{
    if (record)
    {
        record->impl->MarkJointDirty(*record);
    }
}

void Joint::MarkLimitsChanged()
{
    // A dirty record awaits a rebuild, so its present constraint is left alone.
    if (record && !record->dirty)
    {
        record->impl->ApplyJointLimits(*record);
    }
}

} // namespace engine
