/*
 * Sends planes round closed paths given by waypoint nodes. Awake reads the waypoints' positions
 * once and hands them to endless tweens, so SetLoop has to come before it; a deferred call then
 * moves the group under its location.
 */
#include "game/obstacles/plane_controller.h"

#include "engine/core/node.h"
#include "engine/tween/tween_manager.h"
#include "game/controllers/location_manager.h"

namespace game
{

void PlaneController::SetLoop(std::size_t n, const std::vector<engine::Vec3>& points)
{
    std::vector<engine::Ref<engine::Node>>& loop = settings.wayPoints.at(n);
    // New waypoints go under the parent of the old first one, keeping the same frame, or under
    // this node if there is none.
    engine::Node* parent = loop.empty() || !loop.front() ? GetNode() : loop.front()->Parent();
    for (const engine::Ref<engine::Node>& old : loop)
    {
        if (engine::Node* node = old.Get())
        {
            // Old waypoints are switched off, not destroyed; the loop merely lets go of them.
            node->SetActive(false);
        }
    }
    loop.clear();
    for (const engine::Vec3& point : points)
    {
        engine::Node* node = engine::Node::Create("Way Point", parent);
        node->SetLocalPosition(point);
        loop.emplace_back(node);
    }
}

void PlaneController::Awake()
{
    engine::TweenManager& tweens = engine::TweenManager::Current();
    // Not while the tree is being switched on: at the next tween stage.
    tweens.Call(0.0f,
                [this]
                {
                    engine::Node* node = GetNode();
                    // The second test keeps the node from being made its own parent when it holds
                    // the LocationManager itself.
                    if (auto* location = node->GetComponentInParent<LocationManager>();
                        location && location->GetNode() != node)
                    {
                        node->SetParent(location->GetNode(), true);
                    }
                },
                {.target = engine::Ref<engine::Object>(this)});
    for (std::size_t n = 0; n < PlaneCount; ++n)
    {
        engine::Node* plane = settings.planes[n].Get();
        std::vector<engine::Vec3> points;
        for (const engine::Ref<engine::Node>& point : settings.wayPoints[n])
        {
            if (const engine::Node* p = point.Get())
            {
                points.push_back(p->Position());
            }
        }
        // A path needs two points; with fewer, or without a plane, this loop is skipped and the
        // others still fly.
        if (!plane || points.size() < 2)
        {
            continue;
        }
        plane->SetPosition(points.front());
        tweens.FollowPath(plane, points, LapTime,
                          {.closed = true, .lookAhead = LookAhead, .subdivisions = Subdivisions},
                          {.ease = engine::Ease::Linear, .loops = engine::InfiniteLoops});
    }
}

} // namespace game
