/*
 * Runs one physics step and keeps the scene's nodes and Bullet's objects in agreement around it.
 * Before the simulation, changes of hierarchy, layer, scale and placement are found by comparing
 * nodes with what the records remember; afterwards the simulated placements are written to the
 * nodes and remembered in turn. The synced and written fields join the two halves: they let
 * SyncBeforeStep tell a node moved from outside from one that still holds the simulation's result.
 * Colliders that need rebuilding are only marked here and left to Flush, which is why it runs
 * several times in a step.
 */
#include <algorithm>

#include "engine/core/node.h"
#include "engine/physics/collider.h"
#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/world_impl.h"
#include "engine/physics/rigid_body.h"

#include <glm/gtc/quaternion.hpp>

namespace engine::detail
{

namespace
{

// A node placement within these of the one last synchronised counts as unchanged: rebuilding a
// world placement from a local one is not exact.
bool SamePosition(Vec3 a, Vec3 b)
{
    const Vec3 magnitude = glm::abs(a);
    // The allowance grows with the largest coordinate, as float spacing does: about 0.0001 near
    // the origin and 0.0021 at 1000 units.
    const float tolerance = 1e-4f + 2e-6f * std::max({magnitude.x, magnitude.y, magnitude.z});
    return glm::all(glm::lessThanEqual(glm::abs(a - b), Vec3(tolerance)));
}

bool SameRotation(Quat a, Quat b)
{
    // A quaternion and its negative are the same rotation. For (0, 0, 0, 1) and (0, 0, 0, -1) the
    // dot product is -1, so the second is flipped and the difference is zero.
    const float sign = glm::dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const Vec4 difference = glm::abs(Vec4(a.x, a.y, a.z, a.w) - sign * Vec4(b.x, b.y, b.z, b.w));
    return std::max({difference.x, difference.y, difference.z, difference.w}) <= 1e-5f;
}

// Counts ancestors: a root gives 0 and its child 1. SyncAfterStep orders the bodies by this
// number.
int Depth(const Node* node)
{
    int depth = 0;
    for (const Node* n = node->Parent(); n; n = n->Parent())
    {
        ++depth;
    }
    return depth;
}

// Climbs from the collider's parent in step with the remembered chain. The remembered nodes are
// compared but not followed, and if the hierarchy has become shorter, the null reached early
// differs from the expected node and ends the walk.
bool ChainUnchanged(const ColliderRecord& record)
{
    const Node* n = record.node->Parent();
    for (const Node* expected : record.chain)
    {
        if (n != expected)
        {
            return false;
        }
        n = n->Parent();
    }
    // A static collider's chain reaches the root; an owned one stops at its owner.
    return record.owner || n == nullptr;
}

} // namespace

void WorldImpl::Step(float dt)
{
    Flush();
    SyncBeforeStep();
    owner.OnStepping.Raise(dt);
    // OnStepping handlers may have changed bodies, colliders or joints, so pending changes are
    // applied again before Bullet runs.
    Flush();
    // With zero substeps allowed, Bullet advances once by exactly dt instead of saving up time for
    // fixed steps of its own.
    world.stepSimulation(dt, 0, dt);
    ++stepCount;
    SyncAfterStep();
    // Delivered last, so that callbacks find the nodes already at their new placements.
    DeliverContacts();
}

void WorldImpl::SyncBeforeStep()
{
    for (auto& owned : colliders)
    {
        ColliderRecord& record = *owned;
        if (!ChainUnchanged(record))
        {
            // A new parent can mean a new owning body, so the owner is looked up before the
            // collider is marked for rebuilding.
            RefreshOwner(record);
            MarkColliderDirty(record);
        }
        else if (!record.owner)
        {
            SyncStaticCollider(record);
        }
    }
    for (auto& owned : bodies)
    {
        BodyRecord& record = *owned;
        if (record.node->Layer() != record.appliedLayer)
        {
            // The layer decides what the body's shape meets, so the body leaves the world at once
            // and is marked for the Flush below.
            RemoveBodyFromWorld(record);
            record.dirty = true;
            structureDirty = true;
        }
        SyncBodyColliders(record);
    }
    // The loop below reads centres of mass and collider objects, so everything marked above has to
    // be rebuilt first.
    Flush();

    for (auto& owned : bodies)
    {
        BodyRecord& record = *owned;
        if (!record.inWorld)
        {
            continue;
        }
        btRigidBody& body = *record.body;
        const Node* node = record.node;
        // A dynamic body's node that still holds what the world wrote into it was not moved (a body is
        // moved by setting its own node; its node follows an ancestor only while it is kinematic).
        const bool untouched = !record.component->IsKinematic() && record.written && !record.teleport &&
                               !record.movePosition && !record.moveRotation && node->Parent() == record.writtenParent &&
                               node->LocalPosition() == record.writtenLocalPosition &&
                               node->LocalRotation() == record.writtenLocalRotation;
        // An untouched body keeps its synced placement, which keeps the rounding of the node's
        // rebuilt world placement out of the simulation.
        Vec3 position = record.syncedPosition;
        Quat rotation = record.syncedRotation;
        if (!untouched)
        {
            // A requested position or rotation wins over the node, each on its own: with only a
            // position requested, the rotation still comes from the node.
            position = record.movePosition ? *record.movePosition : node->Position();
            rotation = record.moveRotation ? *record.moveRotation : node->Rotation();
        }
        // A teleport counts as a move even to the same spot. Otherwise the tolerance decides: at x
        // = 10 it is 0.00012, so a drift of 0.00005 is ignored and a shift of 0.001 is a move.
        const bool moved = !untouched && (record.teleport || !SamePosition(position, record.syncedPosition) ||
                                          !SameRotation(rotation, record.syncedRotation));
        if (moved)
        {
            const btTransform transform = BodyTransform(record, position, rotation);
            body.setWorldTransform(transform);
            // A kinematic body travels (Bullet takes its speed from the move); anything else jumps.
            if (!record.component->IsKinematic() || record.teleport)
            {
                // Bullet works out a kinematic body's speed from the gap between these two
                // transforms; making them equal lets a teleport add none.
                body.setInterpolationWorldTransform(transform);
                body.activate(true);
            }
            world.updateSingleAabb(&body);
            record.syncedPosition = position;
            record.syncedRotation = rotation;
            record.teleport = false;
        }
        // Recorded before OnStepping is raised, so impulses given there are not part of these
        // values.
        record.velocityBeforeStep = ToVec3(body.getLinearVelocity());
        record.angularVelocityBeforeStep = ToVec3(body.getAngularVelocity());
        for (ColliderRecord* collider : record.colliders)
        {
            // Bullet does not carry a collider's separate object along with the body, so it is
            // placed here. The body's transform sits at its centre of mass, hence the subtraction:
            // a collider at (0, 2, 0) with the centre at (0, 0.5, 0) is offset by (0, 1.5, 0).
            if (collider->object && (moved || body.isActive()))
            {
                collider->object->setWorldTransform(
                    body.getWorldTransform() *
                    ToBullet(collider->placed.position - record.centerOfMass, collider->placed.rotation));
                world.updateSingleAabb(collider->object.Get());
            }
        }
    }
}

// Takes the cheapest way that fits: nothing for an unchanged matrix, a move in place for a new
// position or rotation, and a rebuild for a new layer or scale.
void WorldImpl::SyncStaticCollider(ColliderRecord& record)
{
    if (record.node->Layer() != record.appliedLayer)
    {
        MarkColliderDirty(record);
        return;
    }
    const Mat4& placement = record.node->LocalToWorld();
    if (placement == record.appliedPlacement)
    {
        return;
    }
    if (record.node->LossyScale() != record.appliedScale)
    {
        MarkColliderDirty(record);
        return;
    }
    record.appliedPlacement = placement;
    // The full matrix is applied to the centre, so the node's scale stretches the offset too.
    record.placed.position = Vec3(placement * Vec4(record.component->Center(), 1.0f));
    record.placed.rotation = record.node->Rotation();
    btVector3 oldMin;
    btVector3 oldMax;
    // The old box has to be read before the transform is replaced.
    record.object->getCollisionShape()->getAabb(record.object->getWorldTransform(), oldMin, oldMax);
    record.object->setWorldTransform(ToBullet(record.placed.position, record.placed.rotation));
    world.updateSingleAabb(record.object.Get());
    // Bodies asleep on it, or in its way, wake up.
    btVector3 newMin;
    btVector3 newMax;
    record.object->getCollisionShape()->getAabb(record.object->getWorldTransform(), newMin, newMax);
    // The two boxes are merged: a collider that goes from x 0..1 to x 3..4 wakes bodies anywhere
    // in 0..4, including those it passed over.
    oldMin.setMin(newMin);
    oldMax.setMax(newMax);
    WakeBodiesIn(oldMin, oldMax);
}

void WorldImpl::WakeBodiesIn(const btVector3& min, const btVector3& max)
{
    struct Waker final : btBroadphaseAabbCallback
    {
        bool process(const btBroadphaseProxy* proxy) override
        {
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            const auto* tag = static_cast<const ObjectTag*>(object->getUserPointer());
            // Picks the bodies' own objects and passes over those that stand for a single
            // collider.
            if (tag && tag->body && !tag->collider)
            {
                object->activate(true);
            }
            return true;
        }
    } waker;
    broadphase.aabbTest(min, max, waker);
}

void WorldImpl::SyncBodyColliders(BodyRecord& record)
{
    if (record.colliders.empty())
    {
        return;
    }
    const Vec3 bodyScale = record.node->LossyScale();
    for (ColliderRecord* collider : record.colliders)
    {
        if (collider->dirty)
        {
            continue;
        }
        // A collider on the body's own node cannot shift relative to the body except through
        // scale, so the matrix comparison is kept for colliders on other nodes.
        const bool sameNode = collider->node == record.node;
        const Vec3 scale = sameNode ? bodyScale : collider->node->LossyScale();
        if (scale != collider->appliedScale ||
            (!sameNode && ColliderPlacementMatrix(*collider) != collider->appliedPlacement))
        {
            MarkColliderDirty(*collider);
        }
    }
}

// Turns a world placement into the node's local one and remembers it, so that the next
// SyncBeforeStep can recognise it as the world's own.
void WorldImpl::WriteNode(BodyRecord& record, Vec3 position, Quat rotation)
{
    Node* node = record.node;
    const Node* parent = node->Parent();
    if (parent)
    {
        // The parent's cached world placement, rather than an inverse of its matrix.
        const Mat4& toWorld = parent->LocalToWorld();
        // For a unit quaternion the conjugate is the inverse, so this undoes the parent's
        // rotation.
        const Quat turn = glm::conjugate(parent->Rotation());
        Vec3 local = turn * (position - Vec3(toWorld[3]));
        // The squared lengths of the matrix columns are the squares of the parent's scale on each
        // axis.
        const Vec3 squares(glm::dot(Vec3(toWorld[0]), Vec3(toWorld[0])), glm::dot(Vec3(toWorld[1]), Vec3(toWorld[1])),
                           glm::dot(Vec3(toWorld[2]), Vec3(toWorld[2])));
        if (glm::any(glm::greaterThan(glm::abs(squares - Vec3(1.0f)), Vec3(1e-6f))))
        {
            // With a parent scale of 2 the square is 4, and a local offset of 6 becomes 3. The
            // floor avoids dividing by zero on a flattened axis.
            local /= glm::max(glm::sqrt(squares), Vec3(1e-12f));
        }
        node->SetLocalPosition(local);
        node->SetLocalRotation(turn * rotation);
    }
    else
    {
        node->SetLocalPosition(position);
        node->SetLocalRotation(rotation);
    }
    record.written = true;
    record.writtenParent = parent;
    // Read back from the node because SyncBeforeStep compares these values exactly with what the
    // node holds.
    record.writtenLocalPosition = node->LocalPosition();
    record.writtenLocalRotation = node->LocalRotation();
}

void WorldImpl::SyncAfterStep()
{
    if (syncOrderDirty)
    {
        // As much room as the body list has: bodies join as a level's platforms come into play, and the list is
        // made again each time.
        syncOrder.reserve(bodies.capacity());
        syncOrder.clear();
        for (auto& owned : bodies)
        {
            syncOrder.push_back(owned.get());
        }
        syncOrderDirty = false;
    }
    // Parents before children: a body's node placement is relative to its parent's.
    bool sorted = true;
    for (std::size_t i = 0; i < syncOrder.size(); ++i)
    {
        // Worked out afresh in each step, since moving a node in the hierarchy changes depths
        // without changing the list of bodies.
        syncOrder[i]->depth = Depth(syncOrder[i]->node);
        sorted = sorted && (i == 0 || syncOrder[i - 1]->depth <= syncOrder[i]->depth);
    }
    if (!sorted)
    {
        // A stable insertion sort: std::stable_sort's order, without its scratch buffer, and the list is nearly
        // sorted already (only bodies moved since the last step are out of place).
        for (std::size_t i = 1; i < syncOrder.size(); ++i)
        {
            BodyRecord* moving = syncOrder[i];
            std::size_t j = i;
            // The strict comparison keeps bodies of equal depth in their order: depths 0, 2, 1, 1
            // become 0, 1, 1, 2 with the two ones unswapped.
            for (; j > 0 && moving->depth < syncOrder[j - 1]->depth; --j)
            {
                syncOrder[j] = syncOrder[j - 1];
            }
            syncOrder[j] = moving;
        }
    }

    for (BodyRecord* record : syncOrder)
    {
        if (!record->inWorld)
        {
            continue;
        }
        btRigidBody& body = *record->body;
        // Noted before the requests are cleared, because the kinematic branch below still needs to
        // know.
        const bool requested = record->movePosition || record->moveRotation;
        record->movePosition.reset();
        record->moveRotation.reset();
        if (record->component->IsKinematic())
        {
            // A kinematic body follows its node, so the node is written only when the move was
            // requested on the body instead.
            if (requested)
            {
                WriteNode(*record, record->syncedPosition, record->syncedRotation);
            }
            continue;
        }
        if (body.isActive())
        {
            const btTransform& transform = body.getWorldTransform();
            const btMatrix3x3& b = transform.getBasis();
            // Bullet indexes its matrix by row and glm fills by column, so the elements are passed
            // column by column.
            const Quat rotation = glm::normalize(glm::quat_cast(
                glm::mat3(b[0][0], b[1][0], b[2][0], b[0][1], b[1][1], b[2][1], b[0][2], b[1][2], b[2][2])));
            // Goes back from the centre of mass to the node's origin: unrotated, with the centre
            // at (0, 1, 0), a transform at (5, 3, 0) puts the node at (5, 2, 0).
            const Vec3 position = ToVec3(transform.getOrigin()) - rotation * record->centerOfMass;
            WriteNode(*record, position, rotation);
            record->syncedPosition = position;
            record->syncedRotation = rotation;
            world.updateSingleAabb(&body);
        }
        else if (record->node->Parent() && (!SamePosition(record->node->Position(), record->syncedPosition) ||
                                            !SameRotation(record->node->Rotation(), record->syncedRotation)))
        {
            // Asleep, but carried off by a moving ancestor: the body keeps its node.
            WriteNode(*record, record->syncedPosition, record->syncedRotation);
        }
    }
}

} // namespace engine::detail
