#pragma once

// The Bullet side of the physics world: the records kept for bodies, colliders and joints, and the
// operations on them. For engine/physics sources only; nothing outside engine/physics includes Bullet.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/pool_allocator.h"
#include "engine/core/ref.h"
#include "engine/physics/collider_geometry.h"
#include "engine/physics/detail/inline_object.h"
#include "engine/physics/detail/pooled_record.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_world.h"

namespace engine
{
class Collider;
class Joint;
class Node;
class RigidBody;
} // namespace engine

namespace engine::detail
{

struct BodyRecord;
struct ColliderRecord;
struct JointRecord;
struct WorldImpl;

/// What the user pointer of every Bullet collision object points at.
struct ObjectTag
{
    /// The body the object belongs to; null for static scenery.
    BodyRecord* body = nullptr;
    /// The collider the object stands for; null for a body's own object (its solid colliders).
    ColliderRecord* collider = nullptr;
};

/// A collider's Bullet shape: a primitive, about its own origin.
using ShapeObject = InlineObject<btCollisionShape, btBoxShape, btSphereShape, btCapsuleShape, btCapsuleShapeX,
                                 btCapsuleShapeZ, btCylinderShape, btCylinderShapeX, btCylinderShapeZ>;

struct ColliderRecord final : PooledRecord<ColliderRecord>
{
    WorldImpl* impl = nullptr;
    Collider* component = nullptr;
    Node* node = nullptr;
    std::uint32_t serial = 0;
    /// The body it belongs to, or null (static scenery).
    BodyRecord* owner = nullptr;
    /// The node's ancestors, from its parent up to the owner's node (or to the root): a change in
    /// this chain means the node was re-parented and the owner must be found again.
    PooledList<const Node*> chain;
    /// The shape in the owner's frame (static: in the world), scale applied.
    ColliderGeometry placed;
    ShapeObject shape;
    /// Static colliders and triggers of bodies have an object of their own.
    InlineObject<btCollisionObject, btCollisionObject> object;
    ObjectTag tag;
    /// What the Bullet side was built from, to notice changes.
    Vec3 appliedScale{1.0f};
    Mat4 appliedPlacement{1.0f};
    bool appliedTrigger = false;
    int appliedLayer = 0;
    bool dirty = true;
    bool inWorld = false;
};

struct BodyRecord final : PooledRecord<BodyRecord>
{
    WorldImpl* impl = nullptr;
    RigidBody* component = nullptr;
    Node* node = nullptr;
    std::uint32_t serial = 0;
    InlineObject<btRigidBody, btRigidBody> body;
    /// The shape of a body made of several solids, or of one off its centre of mass.
    InlineObject<btCompoundShape, btCompoundShape> compound;
    ObjectTag tag;
    /// Every collider it owns, and those of them that make its shape (compound child order).
    PooledList<ColliderRecord*> colliders;
    PooledList<ColliderRecord*> solids;
    PooledList<JointRecord*> joints;
    /// Centre of mass in the node frame.
    Vec3 centerOfMass{0.0f};
    float inscribedRadius = 0.5f;
    bool dirty = true;
    bool inWorld = false;
    int appliedLayer = 0;
    int depth = 0;
    /// The node placement the body was last synchronised with.
    Vec3 syncedPosition{0.0f};
    Quat syncedRotation = IdentityRotation;
    /// What the world last wrote into the node: while it is unchanged the node was not moved.
    bool written = false;
    const Node* writtenParent = nullptr;
    Vec3 writtenLocalPosition{0.0f};
    Quat writtenLocalRotation = IdentityRotation;
    bool teleport = true;
    std::optional<Vec3> movePosition;
    std::optional<Quat> moveRotation;
    /// Velocities as the step began, for the relative velocity of new contacts.
    Vec3 velocityBeforeStep{0.0f};
    Vec3 angularVelocityBeforeStep{0.0f};
};

struct JointRecord final : PooledRecord<JointRecord>
{
    WorldImpl* impl = nullptr;
    Joint* component = nullptr;
    Node* node = nullptr;
    InlineObject<btTypedConstraint, btHingeConstraint, btConeTwistConstraint> constraint;
    BodyRecord* bodyA = nullptr;
    BodyRecord* bodyB = nullptr;
    /// The joint frames before the twist offset (character joints).
    btTransform frameA;
    btTransform frameB;
    bool dirty = true;
};

/// Decides which pairs of collision objects the broadphase keeps: layers through the collision
/// matrix; never two parts of one body; never two static colliders; solid pairs need a dynamic body,
/// trigger pairs any body.
class PairFilter final : public btOverlapFilterCallback
{
public:
    explicit PairFilter(const std::array<LayerMask, LayerCount>& matrix) : matrix(matrix) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

private:
    const std::array<LayerMask, LayerCount>& matrix;
};

/// The Bullet world with its own bookkeeping of bounding boxes: every object's box is brought up to
/// date when the object moves (kinematic and static objects before a step, dynamic bodies right after
/// it), so that queries between steps see where things are and the step need not redo them.
class DynamicsWorld final : public btDiscreteDynamicsWorld
{
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override {}
};

/// Two colliders in contact after a step: b's contact normal points towards a.
struct Touch
{
    std::uint64_t key = 0;
    ColliderRecord* a = nullptr;
    ColliderRecord* b = nullptr;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
};

/// A ray's hit on a collider, before it is turned into a RayHit.
struct Hit
{
    float fraction = 1.0f;
    ColliderRecord* collider = nullptr;
    btVector3 normal;
};

/// A pair that began touching in a step, as its hooks hear of it.
struct ContactEvent
{
    Ref<Collider> a;
    Ref<Collider> b;
    bool trigger = false;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    Vec3 velocityA{0.0f};
    Vec3 velocityB{0.0f};
};

struct WorldImpl
{
    WorldImpl(PhysicsWorld& owner, const PhysicsWorldSettings& settings);
    ~WorldImpl();
    WorldImpl(const WorldImpl&) = delete;
    WorldImpl& operator=(const WorldImpl&) = delete;

    // Membership, called from the components' OnEnable and OnDisable (world_members.cpp).
    void AddBody(RigidBody& component);
    void RemoveBody(RigidBody& component);
    void AddCollider(Collider& component);
    void RemoveCollider(Collider& component);
    void AddJoint(Joint& component);
    void RemoveJoint(Joint& component);
    /// Lets every component go (the world is being destroyed).
    void DetachAll();

    // Changes made through the components.
    void ApplyBodyType(BodyRecord& record);
    void ApplyDamping(BodyRecord& record);
    void ApplyDetectionMode(BodyRecord& record);
    void MarkColliderDirty(ColliderRecord& record);
    void MarkJointDirty(JointRecord& record);
    void ApplyJointLimits(JointRecord& record);

    // Building the Bullet side (world_build.cpp).
    /// Builds whatever changed since the last step or query.
    void Flush();
    void BuildCollider(ColliderRecord& record);
    void BuildBody(BodyRecord& record);
    void MarkJointsOfBodyDirty(BodyRecord& record);
    /// Type, mass, damping, sleeping and continuous detection of a body that is out of the world.
    void ConfigureBody(BodyRecord& record);
    void AddBodyToWorld(BodyRecord& record);
    void BuildJoint(JointRecord& record);
    void RemoveConstraint(JointRecord& record);
    void RemoveBodyFromWorld(BodyRecord& record);
    void RemoveColliderObject(ColliderRecord& record);
    BodyRecord* FindOwner(const Node* node, PooledList<const Node*>& chain) const;
    void AssignOwner(ColliderRecord& record, BodyRecord* owner);
    void RefreshOwner(ColliderRecord& record);

    // Stepping (world_step.cpp).
    void Step(float dt);
    void SyncBeforeStep();
    void SyncAfterStep();
    void SyncStaticCollider(ColliderRecord& record);
    void SyncBodyColliders(BodyRecord& record);
    /// Places the node of a body where the body is.
    void WriteNode(BodyRecord& record, Vec3 position, Quat rotation);
    void WakeBodiesIn(const btVector3& min, const btVector3& max);

    // Contacts (world_contacts.cpp).
    void DeliverContacts();

    // Pose helpers.
    btTransform BodyTransform(const BodyRecord& record, Vec3 nodePosition, Quat nodeRotation) const;
    void NodePose(const BodyRecord& record, Vec3& position, Quat& rotation) const;

    PhysicsWorld& owner;
    std::array<LayerMask, LayerCount> matrix;
    LayerMask defaultRayCastMask;
    Vec3 gravity;

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    /// The shape of every body without a solid collider: it holds nothing of its own, so all of them share it.
    btEmptyShape emptyShape;
    DynamicsWorld world;
    PairFilter filter;

    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    std::vector<std::unique_ptr<JointRecord>> joints;
    /// The body of each node that has one; its entries live in the object pool, like the records.
    std::unordered_map<const Node*, BodyRecord*, std::hash<const Node*>, std::equal_to<const Node*>,
                       PoolAllocator<std::pair<const Node* const, BodyRecord*>>>
        bodyByNode;
    std::uint32_t nextSerial = 1;
    bool structureDirty = false;
    std::uint64_t stepCount = 0;
    /// Collider pairs touching after the last step (serials packed low/high, sorted), and the
    /// scratch of finding them again.
    std::vector<std::uint64_t> touching;
    std::vector<std::uint64_t> touchingNow;
    std::vector<Touch> touches;
    /// Scratch kept from step to step and query to query, so that a step allocates nothing: the contacts that
    /// began, the components hearing of one, and what a bounds query met.
    std::vector<ContactEvent> contactEvents;
    std::vector<Component*> listeners;
    std::vector<const btCollisionObject*> overlapObjects;
    std::vector<ColliderRecord*> overlapFound;
    static constexpr std::size_t RayHitRoom = 64;
    static constexpr std::size_t OverlapRoom = 256;
    std::vector<Hit> rayHits;
    std::vector<RayHit> rayResults;
    /// Bodies in the world, parents before children, for writing placements back to the nodes.
    std::vector<BodyRecord*> syncOrder;
    /// What a body being removed held, walked while the removal changes the body's own lists (kept memory).
    std::vector<JointRecord*> removedJoints;
    std::vector<ColliderRecord*> removedColliders;
    /// The colliders under a body being added (kept memory).
    std::vector<Collider*> childColliders;
    bool syncOrderDirty = true;
};

/// Ray hits nearest first (only the nearest unless `all`) into `result`; see PhysicsWorld::RayCast.
void RayCast(WorldImpl& impl, Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask, bool triggers, bool all,
             std::vector<RayHit>& result);
void OverlapBounds(WorldImpl& impl, const Bounds& box, std::vector<Collider*>& out, LayerMask mask, bool triggers);
/// Where a collider's node sits in its owner's frame (static colliders: in the world), every scale
/// on the way applied.
Mat4 ColliderPlacementMatrix(const ColliderRecord& record);
/// Builds in `shape` Bullet's collision shape for a primitive, centred on its own origin.
void MakeShape(const ColliderGeometry& geometry, ShapeObject& shape);
/// The primitive's volume (for the centre of mass).
float ShapeVolume(const ColliderGeometry& geometry);
/// Radius of the largest sphere about the primitive's centre that fits inside it.
float InscribedRadius(const ColliderGeometry& geometry);

} // namespace engine::detail
