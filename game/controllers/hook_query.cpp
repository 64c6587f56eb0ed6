/*
 * Finds what a rope can hold along a ray. Cast walks through the hits of the current physics world
 * and returns the first one Hookable accepts, so a rejected hit is passed through and does not end
 * the search.
 */
#include "game/controllers/hook_query.h"

#include "engine/core/node.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/controllers/end_of_rope_controller.h"
#include "game/controllers/platform_manager.h"
#include "game/obstacles/dangerous_obstacle_controller.h"
#include "game/obstacles/wheel_controller.h"

namespace game
{

std::optional<engine::RayHit> HookQuery::Cast(engine::Vec3 origin, engine::Vec3 direction, float distance) const
{
    engine::PhysicsWorld* world = engine::PhysicsWorld::CurrentOrNull();
    if (!world)
    {
        return std::nullopt;
    }
    // Triggers are asked for here and filtered in Hookable. The result is the nearest hookable
    // thing only if RayCastAll lists its hits by distance.
    for (const engine::RayHit& hit :
         world->RayCastAll(origin, direction, distance, std::nullopt, engine::QueryTriggers::Collide))
    {
        if (Hookable(hit))
        {
            return hit;
        }
    }
    return std::nullopt;
}

bool HookQuery::HookableTrigger(const engine::Node& node)
{
    // Parents are searched as well, since the collider may sit on a child node of the obstacle.
    return node.GetComponentInParent<DangerousObstacleController>() || node.GetComponentInParent<WheelController>();
}

bool HookQuery::Hookable(const engine::RayHit& hit) const
{
    // The node is checked first because the tests below dereference it.
    if (!hit.node || (skipRopeEnds && hit.node->CompareTag(EndOfRopeController::Tag)))
    {
        return false;
    }
    if (hit.collider && hit.collider->IsTrigger() && !HookableTrigger(*hit.node))
    {
        return false;
    }
    if (!currentPlatform)
    {
        return true;
    }
    const PlatformManager* platform = hit.node->GetComponentInParent<PlatformManager>();
    // Something with no platform above it counts as scenery and can be hooked from anywhere.
    return !platform || platform->GetNode() == currentPlatform;
}

} // namespace game
