/*
 * Answers ray casts and box overlaps against the Bullet world. Both queries flush pending changes,
 * let Bullet gather candidates into buffers kept on the WorldImpl, trace each object back to its
 * colliders through its ObjectTag, filter by layer and trigger state, and sort what is left so
 * that the order does not depend on Bullet's traversal. Since calls on one world share those
 * buffers, one query must be finished with them before the next begins.
 */
#include <algorithm>

#include "engine/core/node.h"
#include "engine/physics/collider.h"
#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/world_impl.h"
#include "engine/physics/rigid_body.h"

namespace engine::detail
{

namespace
{

/// Collects ray hits on colliders of the mask's layers, skipping triggers unless asked, and skipping
/// the collider the ray starts in.
class RayCollector final : public btCollisionWorld::RayResultCallback
{
public:
    RayCollector(std::vector<Hit>& into, LayerMask mask, bool triggers, bool all)
        : hits(into), mask(mask), triggers(triggers), all(all)
    {
        // The vector is borrowed from the caller and emptied here, so its memory carries over from
        // cast to cast.
        hits.clear();
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* tag = static_cast<const ObjectTag*>(object->getUserPointer());
        if (!tag)
        {
            // addSingleResult follows the tag without a check, so untagged objects must be dropped
            // here.
            return false;
        }
        // A body's own object holds its solid colliders, each tested as it is hit.
        return !tag->collider || Wanted(*tag->collider);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        const auto* tag = static_cast<const ObjectTag*>(result.m_collisionObject->getUserPointer());
        ColliderRecord* collider = tag->collider;
        if (!collider)
        {
            // For a compound shape Bullet gives the child's index as m_triangleIndex, so solids
            // must keep the order of the compound's children. A lone solid needs no index, and an
            // index out of range yields null, which drops the hit.
            const auto& solids = tag->body->solids;
            const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
            collider = solids.size() == 1                                 ? solids[0]
                       : child >= 0 && std::size_t(child) < solids.size() ? solids[std::size_t(child)]
                                                                          : nullptr;
        }
        // Returning the closest fraction unchanged leaves the ray at its present length, so a
        // rejected collider does not hide the ones behind it.
        if (!collider || !Wanted(*collider) || result.m_hitFraction <= 0.0f)
        {
            return m_closestHitFraction;
        }
        Hit hit;
        hit.fraction = result.m_hitFraction;
        hit.collider = collider;
        // A normal in the object's frame is turned by the rotation alone, since a direction takes
        // no translation.
        hit.normal = normalInWorldSpace
                         ? result.m_hitNormalLocal
                         : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        if (all)
        {
            // The closest fraction is not lowered here, so Bullet carries on to the ray's far end.
            hits.push_back(hit);
            return m_closestHitFraction;
        }
        // Hits may arrive in any order. After 0.6 and then 0.4, the list holds just 0.4, and a
        // later 0.5 is ignored. On an exact tie the first one reported stays.
        if (hit.fraction < m_closestHitFraction)
        {
            m_closestHitFraction = hit.fraction;
            hits.assign(1, hit);
        }
        return m_closestHitFraction;
    }

    std::vector<Hit>& hits;

private:
    bool Wanted(const ColliderRecord& collider) const
    {
        if (collider.appliedTrigger && !triggers)
        {
            return false;
        }
        // The collider's own node gives the layer, not its body's node. Layer 3 against mask 8
        // gives 8 >> 3 & 1 = 1, so it is seen.
        return (mask >> unsigned(collider.node->Layer()) & 1u) != 0;
    }

    LayerMask mask;
    bool triggers;
    bool all;
};

// Gathers every object the broadphase reports for a box, unfiltered; OverlapBounds narrows the
// list down afterwards.
class BoundsCollector final : public btBroadphaseAabbCallback
{
public:
    explicit BoundsCollector(std::vector<const btCollisionObject*>& into) : objects(into) { objects.clear(); }

    bool process(const btBroadphaseProxy* proxy) override
    {
        objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }

    std::vector<const btCollisionObject*>& objects;
};

// Needs the unit direction and the length the ray was cast with: a fraction of 0.25 on a ray of 40
// units is a distance of 10. The body stays null for a collider without an owner.
RayHit MakeHit(const Hit& hit, Vec3 origin, Vec3 direction, float length)
{
    RayHit result;
    result.distance = hit.fraction * length;
    result.point = origin + direction * result.distance;
    result.normal = glm::normalize(ToVec3(hit.normal));
    result.collider = hit.collider->component;
    result.node = hit.collider->node;
    result.body = hit.collider->owner ? hit.collider->owner->component : nullptr;
    return result;
}

} // namespace

void RayCast(WorldImpl& impl, Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask, bool triggers,
             bool all, std::vector<RayHit>& result)
{
    // Emptied before the early return, so a reused vector does not show hits from an earlier cast.
    result.clear();
    const float length = std::min(maxDistance, PhysicsWorld::MaxRayDistance);
    // The negated comparison also turns away a NaN distance, and the second test keeps normalize
    // from dividing by zero.
    if (!(length > 0.0f) || glm::dot(direction, direction) < 1e-12f)
    {
        return;
    }
    impl.Flush();
    direction = glm::normalize(direction);
    RayCollector collector(impl.rayHits, mask, triggers, all);
    impl.world.rayTest(ToBullet(origin), ToBullet(origin + direction * length), collector);
    // Equal fractions fall back to the serial, which keeps the order of coincident hits
    // repeatable.
    std::sort(collector.hits.begin(), collector.hits.end(),
              [](const Hit& a, const Hit& b)
              { return a.fraction != b.fraction ? a.fraction < b.fraction : a.collider->serial < b.collider->serial; });
    for (const Hit& hit : collector.hits)
    {
        result.push_back(MakeHit(hit, origin, direction, length));
    }
}

void OverlapBounds(WorldImpl& impl, const Bounds& box, std::vector<Collider*>& out, LayerMask mask, bool triggers)
{
    impl.Flush();
    BoundsCollector collector(impl.overlapObjects);
    impl.broadphase.aabbTest(ToBullet(box.min), ToBullet(box.max), collector);
    std::vector<ColliderRecord*>& found = impl.overlapFound;
    found.clear();
    auto consider = [&](ColliderRecord* collider)
    {
        if ((collider->appliedTrigger && !triggers) || (mask >> unsigned(collider->node->Layer()) & 1u) == 0)
        {
            return;
        }
        // A body's broadphase box spans all its solids, so a candidate may lie well away from the
        // query box; each collider's own bounds decide.
        if (collider->component->WorldBounds().Intersects(box))
        {
            found.push_back(collider);
        }
    };
    for (const btCollisionObject* object : collector.objects)
    {
        const auto* tag = static_cast<const ObjectTag*>(object->getUserPointer());
        if (!tag)
        {
            continue;
        }
        if (tag->collider)
        {
            consider(tag->collider);
            continue;
        }
        // An object whose tag names no collider stands for a body, and its solids are considered
        // one by one.
        for (ColliderRecord* collider : tag->body->solids)
        {
            consider(collider);
        }
    }
    std::sort(found.begin(), found.end(),
              [](const ColliderRecord* a, const ColliderRecord* b) { return a->serial < b->serial; });
    for (ColliderRecord* collider : found)
    {
        out.push_back(collider->component);
    }
}

} // namespace engine::detail
