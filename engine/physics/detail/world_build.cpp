#include <algorithm>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/collider.h"
#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/world_impl.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigid_body.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine::detail
{

namespace
{

constexpr float DegreesToRadians = 0.017453292519943295f;

/// An orthonormal right-handed basis whose column `primaryColumn` (0 = X, 2 = Z) is `primary`, with
/// the next column after it as close to `hint` as can be.
btMatrix3x3 BasisAlong(Vec3 primary, Vec3 hint, int primaryColumn)
{
    btVector3 p = ToBullet(glm::normalize(primary));
    btVector3 h = ToBullet(hint);
    btVector3 q = h - p * p.dot(h);
    if (q.length2() < 1e-8f)
    {
        btVector3 unused;
        btPlaneSpace1(p, q, unused);
    }
    q.normalize();
    btMatrix3x3 basis;
    if (primaryColumn == 0)
    {
        // X = p, Z = q, Y = Z x X.
        const btVector3 y = q.cross(p);
        basis.setValue(p.x(), y.x(), q.x(), p.y(), y.y(), q.y(), p.z(), y.z(), q.z());
    }
    else
    {
        // Z = p, X = q, Y = Z x X.
        const btVector3 y = p.cross(q);
        basis.setValue(q.x(), y.x(), p.x(), q.y(), y.y(), p.y(), q.z(), y.z(), p.z());
    }
    return basis;
}

/// The collider node's placement in the owner node's frame (position and rotation, no scale of the
/// owner frame itself), as a matrix with every scale on the way applied, and as a rotation.
void RelativePlacement(const Node* node, const Node* ownerNode, Mat4& matrix, Quat& rotation)
{
    matrix = Mat4(1.0f);
    rotation = IdentityRotation;
    for (const Node* n = node; n && n != ownerNode; n = n->Parent())
    {
        Mat4 local = glm::translate(Mat4(1.0f), n->LocalPosition()) * glm::mat4_cast(n->LocalRotation());
        matrix = glm::scale(local, n->LocalScale()) * matrix;
        rotation = n->LocalRotation() * rotation;
    }
    matrix = glm::scale(Mat4(1.0f), ownerNode->LossyScale()) * matrix;
}

/// The body's solid colliders, their volume-weighted centre (the centre of mass) and the smallest inscribed radius.
void MeasureSolids(BodyRecord& record)
{
    record.solids.clear();
    for (ColliderRecord* collider : record.colliders)
    {
        if (!collider->appliedTrigger)
        {
            record.solids.push_back(collider);
        }
    }
    Vec3 weighted(0.0f);
    float volume = 0.0f;
    float inscribed = std::numeric_limits<float>::max();
    for (const ColliderRecord* collider : record.solids)
    {
        const float v = std::max(ShapeVolume(collider->placed), 1e-9f);
        weighted += collider->placed.position * v;
        volume += v;
        inscribed = std::min(inscribed, InscribedRadius(collider->placed));
    }
    record.centerOfMass = record.solids.empty() ? Vec3(0.0f) : weighted / volume;
    record.inscribedRadius = record.solids.empty() ? 0.5f : inscribed;
}

/// The body's shape about its centre of mass: a lone solid centred there and unrotated is used as it is, several
/// (or one off the centre) make the body's compound; no solid leaves `shape`, the body's empty one, as it was.
/// The compound the body had is let go first: the body is out of the world and takes the new shape at once.
btCollisionShape* BodyShape(BodyRecord& record, btCollisionShape* shape)
{
    record.compound.Reset();
    if (record.solids.size() == 1 && glm::length(record.solids[0]->placed.position - record.centerOfMass) < 1e-6f &&
        std::abs(record.solids[0]->placed.rotation.w) > 1.0f - 1e-7f)
    {
        return record.solids[0]->shape.Get();
    }
    if (record.solids.empty())
    {
        return shape;
    }
    btCompoundShape& compound = record.compound.Emplace<btCompoundShape>(false, int(record.solids.size()));
    for (const ColliderRecord* collider : record.solids)
    {
        compound.addChildShape(ToBullet(collider->placed.position - record.centerOfMass, collider->placed.rotation),
                               collider->shape.Get());
    }
    return &compound;
}

} // namespace

Mat4 ColliderPlacementMatrix(const ColliderRecord& record)
{
    if (!record.owner)
    {
        return record.node->LocalToWorld();
    }
    Mat4 matrix;
    Quat rotation;
    RelativePlacement(record.node, record.owner->node, matrix, rotation);
    return matrix;
}

void WorldImpl::Flush()
{
    if (!structureDirty)
    {
        return;
    }
    for (auto& collider : colliders)
    {
        if (collider->dirty)
        {
            BuildCollider(*collider);
        }
    }
    for (auto& body : bodies)
    {
        if (body->dirty)
        {
            BuildBody(*body);
        }
    }
    for (auto& joint : joints)
    {
        if (joint->dirty)
        {
            BuildJoint(*joint);
        }
    }
    structureDirty = false;
    syncOrderDirty = true;
}

void WorldImpl::BuildCollider(ColliderRecord& record)
{
    record.dirty = false;
    Collider& component = *record.component;
    const Vec3 scale = record.node->LossyScale();
    record.appliedScale = scale;
    record.appliedTrigger = component.IsTrigger();
    record.appliedLayer = record.node->Layer();

    ColliderGeometry placed = component.LocalGeometry(scale);
    const Vec3 center = component.Center();
    if (record.owner)
    {
        Mat4 matrix;
        Quat rotation;
        RelativePlacement(record.node, record.owner->node, matrix, rotation);
        record.appliedPlacement = matrix;
        placed.position = Vec3(matrix * Vec4(center, 1.0f));
        placed.rotation = rotation;
        // The old shape may be part of the owner's: take the owner out until it is rebuilt.
        RemoveBodyFromWorld(*record.owner);
        record.owner->dirty = true;
    }
    else
    {
        record.appliedPlacement = record.node->LocalToWorld();
        placed.position = Vec3(record.appliedPlacement * Vec4(center, 1.0f));
        placed.rotation = record.node->Rotation();
    }
    record.placed = placed;

    RemoveColliderObject(record);
    record.object.Reset();
    MakeShape(placed, record.shape);
    if (record.owner && !record.appliedTrigger)
    {
        return;
    }
    // Static colliders and triggers of bodies are objects of their own.
    record.object.Emplace<btCollisionObject>();
    record.object->setCollisionShape(record.shape.Get());
    record.object->setUserPointer(&record.tag);
    int flags = record.owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (record.appliedTrigger)
    {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    record.object->setCollisionFlags(flags);
    if (record.owner)
    {
        const BodyRecord& owner = *record.owner;
        Vec3 position;
        Quat rotation;
        NodePose(owner, position, rotation);
        record.object->setWorldTransform(BodyTransform(owner, position, rotation) *
                                         ToBullet(placed.position - owner.centerOfMass, placed.rotation));
    }
    else
    {
        record.object->setWorldTransform(ToBullet(placed.position, placed.rotation));
    }
    world.addCollisionObject(record.object.Get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    // Static scenery sleeps, so that sleeping bodies resting on it cost nothing; triggers of bodies
    // stay awake to notice static triggers.
    record.object->forceActivationState(record.owner ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    record.inWorld = true;
}

void WorldImpl::BuildBody(BodyRecord& record)
{
    RemoveBodyFromWorld(record);
    record.dirty = false;
    btRigidBody& body = *record.body;

    const Vec3 oldCenter = record.centerOfMass;
    MeasureSolids(record);
    body.setCollisionShape(BodyShape(record, &emptyShape));

    // Place the body where its node is; a moved centre of mass keeps the material's velocity.
    Vec3 position;
    Quat rotation;
    NodePose(record, position, rotation);
    const btTransform transform = BodyTransform(record, position, rotation);
    body.setWorldTransform(transform);
    body.setInterpolationWorldTransform(transform);
    const Vec3 shift = rotation * (record.centerOfMass - oldCenter);
    body.setLinearVelocity(body.getLinearVelocity() + body.getAngularVelocity().cross(ToBullet(shift)));
    record.syncedPosition = position;
    record.syncedRotation = rotation;
    record.appliedLayer = record.node->Layer();

    ConfigureBody(record);
    AddBodyToWorld(record);
    // Triggers of the body ride on it.
    for (ColliderRecord* collider : record.colliders)
    {
        if (collider->object)
        {
            collider->object->setWorldTransform(
                transform * ToBullet(collider->placed.position - record.centerOfMass, collider->placed.rotation));
            world.updateSingleAabb(collider->object.Get());
        }
    }
    MarkJointsOfBodyDirty(record);
}

void WorldImpl::MarkJointsOfBodyDirty(BodyRecord& record)
{
    // Joint frames depend on the centre of mass: rebuild them from the current placement.
    for (JointRecord* joint : record.joints)
    {
        MarkJointDirty(*joint);
    }
    for (auto& joint : joints)
    {
        if (!joint->constraint && (joint->node == record.node || joint->component->ConnectedBody() == record.component))
        {
            MarkJointDirty(*joint);
        }
    }
}

void WorldImpl::ConfigureBody(BodyRecord& record)
{
    btRigidBody& body = *record.body;
    const RigidBodySettings& settings = record.component->settings;
    if (settings.isKinematic)
    {
        body.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        // Mass 0 marks a Bullet body static; ours stays kinematic, so that it is moved each step.
        body.setCollisionFlags((body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                               ~btCollisionObject::CF_STATIC_OBJECT);
    }
    else
    {
        const float mass = std::max(settings.mass, 1e-4f);
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        if (body.getCollisionShape() == &emptyShape)
        {
            const float sphere = 0.1f * mass; // a solid sphere of radius 0.5
            inertia.setValue(sphere, sphere, sphere);
        }
        else
        {
            body.getCollisionShape()->calculateLocalInertia(mass, inertia);
        }
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(mass, inertia);
    }
    body.updateInertiaTensor();
    body.setDamping(settings.linearDamping, settings.angularDamping);
    body.setSleepingThresholds(settings.linearSleepThreshold, settings.angularSleepThreshold);
    ApplyDetectionMode(record);
}

void WorldImpl::AddBodyToWorld(BodyRecord& record)
{
    btRigidBody& body = *record.body;
    world.addRigidBody(&body, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    if (record.component->settings.isKinematic)
    {
        body.forceActivationState(DISABLE_DEACTIVATION);
    }
    else if (body.getActivationState() == DISABLE_DEACTIVATION)
    {
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0.0f);
    }
    record.inWorld = true;
}

void WorldImpl::ApplyBodyType(BodyRecord& record)
{
    if (record.dirty)
    {
        return; // built in full before the next step
    }
    RemoveBodyFromWorld(record);
    ConfigureBody(record);
    AddBodyToWorld(record);
    record.body->activate(true);
}

void WorldImpl::ApplyDamping(BodyRecord& record)
{
    const RigidBodySettings& settings = record.component->settings;
    record.body->setDamping(settings.linearDamping, settings.angularDamping);
}

void WorldImpl::ApplyDetectionMode(BodyRecord& record)
{
    btRigidBody& body = *record.body;
    if (record.component->settings.collisionDetection == CollisionDetectionMode::Discrete)
    {
        body.setCcdMotionThreshold(0.0f);
        body.setCcdSweptSphereRadius(0.0f);
        return;
    }
    body.setCcdMotionThreshold(record.inscribedRadius);
    body.setCcdSweptSphereRadius(0.9f * record.inscribedRadius);
}

void WorldImpl::BuildJoint(JointRecord& record)
{
    RemoveConstraint(record);
    record.dirty = false;
    Joint& joint = *record.component;
    auto own = bodyByNode.find(record.node);
    if (own == bodyByNode.end() || !own->second->inWorld)
    {
        return;
    }
    BodyRecord* a = own->second;
    BodyRecord* b = nullptr;
    if (!joint.toWorld)
    {
        RigidBody* connected = joint.ConnectedBody();
        if (!connected || !connected->record || !connected->record->inWorld || connected->record == a)
        {
            return;
        }
        b = connected->record;
    }

    Vec3 positionA;
    Quat rotationA;
    NodePose(*a, positionA, rotationA);
    const Vec3 anchor = record.node->TransformPoint(joint.anchor);
    const Vec3 axis = rotationA * joint.axis;
    auto* character = dynamic_cast<CharacterJoint*>(&joint);
    btTransform frameWorld;
    frameWorld.setOrigin(ToBullet(anchor));
    frameWorld.setBasis(character ? BasisAlong(axis, rotationA * character->SwingAxis(), 0)
                                  : BasisAlong(axis, rotationA * Vec3(1.0f, 0.0f, 0.0f), 2));
    record.frameA = BodyTransform(*a, positionA, rotationA).inverse() * frameWorld;
    record.frameB = frameWorld;
    if (b)
    {
        Vec3 positionB;
        Quat rotationB;
        NodePose(*b, positionB, rotationB);
        record.frameB = BodyTransform(*b, positionB, rotationB).inverse() * frameWorld;
    }
    btRigidBody& bodyB = b ? *b->body : btTypedConstraint::getFixedBody();
    if (character)
    {
        record.constraint.Emplace<btConeTwistConstraint>(*a->body, bodyB, record.frameA, record.frameB);
    }
    else
    {
        record.constraint.Emplace<btHingeConstraint>(*a->body, bodyB, record.frameA, record.frameB);
    }
    record.bodyA = a;
    record.bodyB = b;
    a->joints.push_back(&record);
    if (b)
    {
        b->joints.push_back(&record);
    }
    ApplyJointLimits(record);
    world.addConstraint(record.constraint.Get(), true);
}

void WorldImpl::ApplyJointLimits(JointRecord& record)
{
    auto* character = dynamic_cast<CharacterJoint*>(record.component);
    auto* cone = dynamic_cast<btConeTwistConstraint*>(record.constraint.Get());
    if (!character || !cone)
    {
        return;
    }
    // Bullet's twist limit is symmetric: turn frame A to the middle of the range.
    const float low = character->LowTwistLimit() * DegreesToRadians;
    const float high = std::max(character->HighTwistLimit() * DegreesToRadians, low);
    const btQuaternion offset(btVector3(1.0f, 0.0f, 0.0f), -0.5f * (low + high));
    cone->setFrames(record.frameA * btTransform(offset), record.frameB);
    cone->setLimit(std::max(character->Swing1Limit(), 0.0f) * DegreesToRadians,
                   std::max(character->Swing2Limit(), 0.0f) * DegreesToRadians, 0.5f * (high - low));
}

btTransform WorldImpl::BodyTransform(const BodyRecord& record, Vec3 nodePosition, Quat nodeRotation) const
{
    return ToBullet(nodePosition + nodeRotation * record.centerOfMass, nodeRotation);
}

void WorldImpl::NodePose(const BodyRecord& record, Vec3& position, Quat& rotation) const
{
    position = record.node->Position();
    rotation = record.node->Rotation();
}

} // namespace engine::detail
