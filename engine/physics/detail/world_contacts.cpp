#include <algorithm>

#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/world_impl.h"
#include "engine/physics/rigid_body.h"

namespace engine::detail
{

namespace
{

/// Contact points farther apart than this do not count as touching.
constexpr float TouchDistance = 0.01f;
/// Touching pairs the contact lists have room for from the first step.
constexpr std::size_t FirstRoom = 512;

ColliderRecord* ColliderOf(const btCollisionObject* object, int childIndex)
{
    const auto* tag = static_cast<const ObjectTag*>(object->getUserPointer());
    if (!tag)
    {
        return nullptr;
    }
    if (tag->collider)
    {
        return tag->collider;
    }
    const PooledList<ColliderRecord*>& solids = tag->body->solids;
    if (solids.size() == 1)
    {
        return solids[0];
    }
    return childIndex >= 0 && std::size_t(childIndex) < solids.size() ? solids[std::size_t(childIndex)] : nullptr;
}

/// Velocity of the material of a collider's body at a point: the velocity the step began with for
/// dynamic bodies, the speed of the step's move for kinematic ones.
Vec3 VelocityAt(const ColliderRecord& collider, Vec3 point)
{
    const BodyRecord* owner = collider.owner;
    if (!owner)
    {
        return Vec3(0.0f);
    }
    const btRigidBody& body = *owner->body;
    const bool kinematic = owner->component->IsKinematic();
    const Vec3 linear = kinematic ? ToVec3(body.getLinearVelocity()) : owner->velocityBeforeStep;
    const Vec3 angular = kinematic ? ToVec3(body.getAngularVelocity()) : owner->angularVelocityBeforeStep;
    return linear + glm::cross(angular, point - ToVec3(body.getWorldTransform().getOrigin()));
}

bool Solid(const ColliderRecord& collider)
{
    return !collider.appliedTrigger;
}

bool Dynamic(const ColliderRecord& collider)
{
    return collider.owner && !collider.owner->component->IsKinematic();
}

/// Calls `deliver` for every component that hears of a contact of `self`: those on its node, then
/// those on its body's node. Stops as soon as either collider is gone.
template <typename Deliver>
void DeliverToSide(const Ref<Collider>& self, const Ref<Collider>& other, std::vector<Component*>& listeners,
                   Deliver deliver)
{
    Collider* collider = self.Get();
    if (!collider || !other)
    {
        return;
    }
    Node* node = collider->GetNode();
    RigidBody* body = collider->AttachedBody();
    Node* bodyNode = body && body->GetNode() != node ? body->GetNode() : nullptr;
    for (Node* target : {node, bodyNode})
    {
        if (!target)
        {
            continue;
        }
        // A copy: a hook may add or destroy components of the node.
        listeners.clear();
        target->AppendComponents(listeners);
        for (Component* component : listeners)
        {
            if (!self || !other)
            {
                return;
            }
            if (component->IsActiveAndEnabled())
            {
                deliver(*component, *self.Get(), *other.Get());
            }
        }
    }
}

/// The pairs of colliders touching after the step, one per pair (the closest point of its manifold), by key.
void CollectTouches(btCollisionDispatcher& dispatcher, std::vector<Touch>& touches)
{
    touches.clear();
    const int manifoldCount = dispatcher.getNumManifolds();
    for (int i = 0; i < manifoldCount; ++i)
    {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const int pointCount = manifold->getNumContacts();
        const btManifoldPoint* point = nullptr;
        for (int p = 0; p < pointCount && !point; ++p)
        {
            if (manifold->getContactPoint(p).getDistance() <= TouchDistance)
            {
                point = &manifold->getContactPoint(p);
            }
        }
        if (!point)
        {
            continue;
        }
        ColliderRecord* a = ColliderOf(manifold->getBody0(), point->m_index0);
        ColliderRecord* b = ColliderOf(manifold->getBody1(), point->m_index1);
        if (!a || !b || a == b)
        {
            continue;
        }
        // Bodies switched to kinematic during the step still hold the pair for a moment.
        if (Solid(*a) && Solid(*b) && !Dynamic(*a) && !Dynamic(*b))
        {
            continue;
        }
        Touch touch;
        const bool ordered = a->serial < b->serial;
        touch.key =
            ordered ? (std::uint64_t(a->serial) << 32 | b->serial) : (std::uint64_t(b->serial) << 32 | a->serial);
        touch.a = ordered ? a : b;
        touch.b = ordered ? b : a;
        touch.point = ToVec3(point->m_positionWorldOnB);
        touch.normal = ToVec3(point->m_normalWorldOnB) * (ordered ? 1.0f : -1.0f);
        touches.push_back(touch);
    }
    std::sort(touches.begin(), touches.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
    touches.erase(
        std::unique(touches.begin(), touches.end(), [](const Touch& x, const Touch& y) { return x.key == y.key; }),
        touches.end());
}

/// The pairs touching now (`touches`) and not after the last step (`touching`, sorted keys), which began touching in
/// this one, into `events`; `touching` becomes the keys touching now.
void BeganTouching(const std::vector<Touch>& touches, std::vector<std::uint64_t>& touching,
                   std::vector<std::uint64_t>& touchingNow, std::vector<ContactEvent>& events)
{
    events.clear();
    touchingNow.clear();
    auto previous = touching.begin();
    for (const Touch& touch : touches)
    {
        touchingNow.push_back(touch.key);
        while (previous != touching.end() && *previous < touch.key)
        {
            ++previous;
        }
        if (previous != touching.end() && *previous == touch.key)
        {
            continue;
        }
        ContactEvent event;
        event.a = touch.a->component;
        event.b = touch.b->component;
        event.trigger = touch.a->appliedTrigger || touch.b->appliedTrigger;
        event.point = touch.point;
        event.normal = touch.normal;
        event.velocityA = VelocityAt(*touch.a, touch.point);
        event.velocityB = VelocityAt(*touch.b, touch.point);
        events.push_back(event);
    }
    touching.swap(touchingNow);
}

/// Tells both sides of a contact or a trigger entry.
void Deliver(const ContactEvent& event, std::vector<Component*>& listeners)
{
    if (event.trigger)
    {
        auto trigger = [](Component& component, Collider&, Collider& other) { component.OnTriggerEnter(other); };
        DeliverToSide(event.a, event.b, listeners, trigger);
        DeliverToSide(event.b, event.a, listeners, trigger);
        return;
    }
    auto contact = [&event](Vec3 normal, Vec3 relativeVelocity)
    {
        return [normal, relativeVelocity, &event](Component& component, Collider& self, Collider& other)
        {
            Collision collision;
            collision.collider = &other;
            collision.node = other.GetNode();
            collision.body = other.AttachedBody();
            collision.thisCollider = &self;
            collision.point = event.point;
            collision.normal = normal;
            collision.relativeVelocity = relativeVelocity;
            component.OnCollisionEnter(collision);
        };
    };
    DeliverToSide(event.a, event.b, listeners, contact(event.normal, event.velocityB - event.velocityA));
    DeliverToSide(event.b, event.a, listeners, contact(-event.normal, event.velocityA - event.velocityB));
}

} // namespace

void WorldImpl::DeliverContacts()
{
    // At most one touch a manifold, and one event and one key a touch: room for a few hundred from the first step
    // and twice as many as now when the pairs outgrow it, so that the lists rarely grow in play.
    const std::size_t manifolds = std::size_t(dispatcher.getNumManifolds());
    if (touches.capacity() < std::max(manifolds, FirstRoom))
    {
        const std::size_t room = std::max(manifolds * 2, FirstRoom);
        touches.reserve(room);
        touching.reserve(room);
        touchingNow.reserve(room);
        contactEvents.reserve(room);
    }
    CollectTouches(dispatcher, touches);
    BeganTouching(touches, touching, touchingNow, contactEvents);
    for (const ContactEvent& event : contactEvents)
    {
        Deliver(event, listeners);
    }
}

} // namespace engine::detail
