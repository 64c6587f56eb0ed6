/*
 * Registers bodies, colliders and joints with the physics world as their components come and go,
 * and decides which object pairs the broadphase keeps. Adding creates a heap record, links the
 * component to it and marks it dirty; nothing enters the Bullet world here, that is left to the
 * later build. Removing takes the Bullet object out first, then clears the component's link, then
 * frees the record. Colliders belong to the nearest body at or above their node, so adding or
 * removing a body hands colliders over through FindOwner and AssignOwner, which keep the owner
 * pointer, the tag and the body's lists in agreement.
 */
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/physics/collider.h"
#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/world_impl.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigid_body.h"

namespace engine::detail
{

namespace
{

// The collider's layer wins, so a trigger on a body is filtered by its own layer and not by the
// body's. A tag without a collider must have a body.
int LayerOf(const ObjectTag& tag)
{
    return tag.collider ? tag.collider->appliedLayer : tag.body->appliedLayer;
}

// A value that is not in the list leaves it unchanged, so callers need not know whether a collider
// was among the solids.
template <typename T>
void EraseValue(PooledList<T*>& list, const T* value)
{
    std::erase(list, value);
}

} // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const
{
    const auto* objectA = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* objectB = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    const auto* a = static_cast<const ObjectTag*>(objectA->getUserPointer());
    const auto* b = static_cast<const ObjectTag*>(objectB->getUserPointer());
    // An object without a tag pairs with nothing, so the user pointer has to be set before the
    // object enters the world.
    if (!a || !b)
    {
        return false;
    }
    // The second test matters: two static objects both have a null body and would otherwise count
    // as parts of the same one.
    if (a->body == b->body && a->body)
    {
        return false;
    }
    if (!a->body && !b->body)
    {
        return false;
    }
    // Bit j of row i lets layers i and j meet: for layers 3 and 5 this reads bit 5 of matrix[3].
    // Only the first object's row is read, so the answer is independent of the proxy order only
    // while the matrix is symmetric.
    if (((matrix[std::size_t(LayerOf(*a))] >> unsigned(LayerOf(*b))) & 1u) == 0)
    {
        return false;
    }
    // At least one side has a body by now, which is enough for a trigger, even if that body is
    // kinematic.
    const bool trigger = (a->collider && a->collider->appliedTrigger) || (b->collider && b->collider->appliedTrigger);
    if (trigger)
    {
        return true;
    }
    return !objectA->isStaticOrKinematicObject() || !objectB->isStaticOrKinematicObject();
}

// The filter holds a reference to the matrix, so later changes to the matrix are seen without
// installing the filter again.
WorldImpl::WorldImpl(PhysicsWorld& owner, const PhysicsWorldSettings& settings)
    : owner(owner), matrix(), defaultRayCastMask(settings.defaultRayCastMask), gravity(settings.gravity),
      dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration), filter(matrix)
{
    matrix.fill(AllLayers);
    world.setGravity(ToBullet(gravity));
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setForceUpdateAllAabbs(false);
    // Bullet keeps the time a slow body waits before it sleeps as one value for the whole process.
    gDeactivationTime = 0.8f;
    // Room for the hits of a ray through a crowd of robots' parts, so that casting in play allocates nothing.
    rayHits.reserve(RayHitRoom);
    rayResults.reserve(RayHitRoom);
    // And for what a rope's bounds take in (robots' parts, scenery), so that its step allocates nothing either.
    overlapObjects.reserve(OverlapRoom);
    overlapFound.reserve(OverlapRoom);
}

WorldImpl::~WorldImpl()
{
    DetachAll();
}

// Joints go first, because a constraint refers to its bodies and RemoveConstraint edits their
// joint lists. Bodies go last, because removing static scenery wakes the bodies around it. With
// their record pointers cleared, components that are removed afterwards return at once.
void WorldImpl::DetachAll()
{
    for (auto& joint : joints)
    {
        RemoveConstraint(*joint);
        joint->component->record = nullptr;
    }
    for (auto& collider : colliders)
    {
        RemoveColliderObject(*collider);
        collider->component->record = nullptr;
    }
    for (auto& body : bodies)
    {
        RemoveBodyFromWorld(*body);
        body->component->record = nullptr;
    }
    joints.clear();
    colliders.clear();
    bodies.clear();
    bodyByNode.clear();
    syncOrder.clear();
}

void WorldImpl::AddBody(RigidBody& component)
{
    if (component.record)
    {
        return;
    }
    Node* node = component.GetNode();
    // The rejected component keeps a null record, so removing it later does nothing and leaves the
    // first body in place.
    if (bodyByNode.contains(node))
    {
        Log::Error("Node '" + node->Name() + "' has a second RigidBody: only the first one is simulated");
        return;
    }
    // Nodes, tags, joints and colliders keep raw pointers to the record; owning it through a
    // unique_ptr keeps its address fixed while the vector grows.
    auto owned = std::make_unique<BodyRecord>();
    BodyRecord& record = *owned;
    record.impl = this;
    record.component = &component;
    record.node = node;
    record.serial = nextSerial++;
    record.tag.body = &record;
    btRigidBody::btRigidBodyConstructionInfo info(component.settings.mass, nullptr, &emptyShape);
    record.body.Emplace<btRigidBody>(info);
    record.body->setUserPointer(&record.tag);
    record.body->setWorldTransform(ToBullet(node->Position(), node->Rotation()));
    // RemoveBody stores the velocities in these same fields, so a body that is taken out and added
    // again carries on with its motion.
    record.body->setLinearVelocity(ToBullet(component.pendingVelocity));
    record.body->setAngularVelocity(ToBullet(component.pendingAngularVelocity));
    component.record = &record;
    bodies.push_back(std::move(owned));
    // Must come before the walk below: RefreshOwner finds the new body through this map.
    bodyByNode[node] = &record;
    structureDirty = true;

    // The colliders below whose nearest body this now is join it.
    // The kept list is taken for the walk and handed back, so a nested add cannot grow it under the loop.
    std::vector<Collider*> below = std::move(childColliders);
    node->GetComponentsInChildren(below);
    for (Collider* collider : below)
    {
        // A collider without a record is not registered yet; it looks for its owner itself in
        // AddCollider.
        if (collider->record)
        {
            RefreshOwner(*collider->record);
        }
    }
    childColliders = std::move(below);
    for (auto& joint : joints)
    {
        if (joint->node == node || joint->component->ConnectedBody() == &component)
        {
            MarkJointDirty(*joint);
        }
    }
}

void WorldImpl::RemoveBody(RigidBody& component)
{
    BodyRecord* record = component.record;
    if (!record)
    {
        return;
    }
    component.pendingVelocity = ToVec3(record->body->getLinearVelocity());
    component.pendingAngularVelocity = ToVec3(record->body->getAngularVelocity());
    // Done before the colliders look for a new owner, or FindOwner would return the body that is
    // going away.
    bodyByNode.erase(record->node);
    // A copy, since RemoveConstraint erases each joint from the record's own list during the loop.
    removedJoints.assign(record->joints.begin(), record->joints.end());
    for (JointRecord* joint : removedJoints)
    {
        RemoveConstraint(*joint);
        MarkJointDirty(*joint);
    }
    RemoveBodyFromWorld(*record);
    // Its colliders join the next body up, or become static scenery.
    removedColliders.assign(record->colliders.begin(), record->colliders.end());
    for (ColliderRecord* collider : removedColliders)
    {
        RefreshOwner(*collider);
    }
    component.record = nullptr;
    std::erase(syncOrder, record);
    // Frees the record, so it comes last: the owner changes above still edit its lists through
    // each collider's old owner pointer.
    std::erase_if(bodies, [record](const auto& b) { return b.get() == record; });
    structureDirty = true;
}

void WorldImpl::AddCollider(Collider& component)
{
    if (component.record)
    {
        return;
    }
    auto owned = std::make_unique<ColliderRecord>();
    ColliderRecord& record = *owned;
    record.impl = this;
    record.component = &component;
    record.node = component.GetNode();
    record.serial = nextSerial++;
    record.tag.collider = &record;
    component.record = &record;
    colliders.push_back(std::move(owned));
    AssignOwner(record, FindOwner(record.node, record.chain));
}

void WorldImpl::RemoveCollider(Collider& component)
{
    ColliderRecord* record = component.record;
    if (!record)
    {
        return;
    }
    // Takes the old body out of the world before the shape it may use is freed. It also leaves the
    // owner null, so RemoveColliderObject wakes the bodies around the collider's own object, if it
    // has one in the world.
    AssignOwner(*record, nullptr);
    RemoveColliderObject(*record);
    component.record = nullptr;
    std::erase_if(colliders, [record](const auto& c) { return c.get() == record; });
}

void WorldImpl::AddJoint(Joint& component)
{
    if (component.record)
    {
        return;
    }
    auto owned = std::make_unique<JointRecord>();
    owned->impl = this;
    owned->component = &component;
    owned->node = component.GetNode();
    component.record = owned.get();
    joints.push_back(std::move(owned));
    MarkJointDirty(*component.record);
}

void WorldImpl::RemoveJoint(Joint& component)
{
    JointRecord* record = component.record;
    if (!record)
    {
        return;
    }
    RemoveConstraint(*record);
    component.record = nullptr;
    std::erase_if(joints, [record](const auto& j) { return j.get() == record; });
}

// Returns the nearest body, starting with the node itself, and refills the chain with the
// ancestors visited. For a collider on C under B under A, with the body on A, the chain is B, A;
// with the body on C it is empty. Without a body it runs to the root and the result is null.
BodyRecord* WorldImpl::FindOwner(const Node* node, PooledList<const Node*>& chain) const
{
    chain.clear();
    // A collider sits a few nodes under its body at most: one block for the walk instead of growing it.
    constexpr std::size_t TypicalDepth = 8;
    chain.reserve(TypicalDepth);
    for (const Node* n = node; n; n = n->Parent())
    {
        if (n != node)
        {
            chain.push_back(n);
        }
        if (auto it = bodyByNode.find(n); it != bodyByNode.end())
        {
            return it->second;
        }
    }
    return nullptr;
}

// The chain is refilled even when the owner stays the same, so it matches the present parents
// after a move within one body.
void WorldImpl::RefreshOwner(ColliderRecord& record)
{
    BodyRecord* newOwner = FindOwner(record.node, record.chain);
    if (newOwner != record.owner)
    {
        AssignOwner(record, newOwner);
    }
}

void WorldImpl::AssignOwner(ColliderRecord& record, BodyRecord* newOwner)
{
    if (BodyRecord* old = record.owner)
    {
        // Its shape may be part of the old body's: take the body out until it is rebuilt.
        RemoveBodyFromWorld(*old);
        EraseValue(old->colliders, &record);
        EraseValue(old->solids, &record);
        old->dirty = true;
    }
    record.owner = newOwner;
    // The pair filter reads the body from the tag, so it has to change together with the owner.
    record.tag.body = newOwner;
    if (newOwner)
    {
        auto& list = newOwner->colliders;
        // Most bodies carry a few colliders: room for them at the first instead of growing one by one.
        constexpr std::size_t TypicalColliders = 4;
        list.reserve(TypicalColliders);
        // Keeps the list sorted by serial, whatever order colliders join in: serial 5 joining 2
        // and 7 gives 2, 5, 7.
        list.insert(std::upper_bound(list.begin(), list.end(), &record,
                                     [](const ColliderRecord* a, const ColliderRecord* b)
                                     { return a->serial < b->serial; }),
                    &record);
        newOwner->dirty = true;
    }
    record.dirty = true;
    structureDirty = true;
}

void WorldImpl::MarkColliderDirty(ColliderRecord& record)
{
    record.dirty = true;
    structureDirty = true;
}

void WorldImpl::MarkJointDirty(JointRecord& record)
{
    record.dirty = true;
    structureDirty = true;
}

// The Bullet body stays alive in the record with its velocities; only its membership of the world
// ends. Calling it again does nothing.
void WorldImpl::RemoveBodyFromWorld(BodyRecord& record)
{
    if (record.inWorld)
    {
        world.removeRigidBody(record.body.Get());
        record.inWorld = false;
    }
}

void WorldImpl::RemoveColliderObject(ColliderRecord& record)
{
    if (!record.inWorld)
    {
        return;
    }
    btVector3 min;
    btVector3 max;
    // The box is taken before the removal, while the object still has its shape and place, to find
    // the sleepers afterwards.
    record.object->getCollisionShape()->getAabb(record.object->getWorldTransform(), min, max);
    world.removeCollisionObject(record.object.Get());
    record.inWorld = false;
    if (!record.owner)
    {
        // Bodies asleep on scenery that goes (or turns into a trigger) must fall.
        WakeBodiesIn(min, max);
    }
}

void WorldImpl::RemoveConstraint(JointRecord& record)
{
    if (!record.constraint)
    {
        return;
    }
    // The world has to drop its pointer before Reset destroys the constraint.
    world.removeConstraint(record.constraint.Get());
    record.constraint.Reset();
    // Either side may be null. Clearing both pointers afterwards keeps the joint from holding on
    // to a body that RemoveBody is about to free.
    if (record.bodyA)
    {
        EraseValue(record.bodyA->joints, &record);
    }
    if (record.bodyB)
    {
        EraseValue(record.bodyB->joints, &record);
    }
    record.bodyA = nullptr;
    record.bodyB = nullptr;
}

} // namespace engine::detail
