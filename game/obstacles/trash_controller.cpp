/*
 * Holds a bin in place until it is first activated, then frees its rigid body and the rope
 * particles that stand for it. A routine that runs while the component is enabled destroys the
 * node once it has strayed too far. Holds are counted, so the particles are frozen again only when
 * the last one ends.
 */
#include "game/obstacles/trash_controller.h"

#include <glm/geometric.hpp>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/physics/rigid_body.h"
#include "engine/rope/rope_body_proxy.h"

namespace game
{

namespace
{
constexpr const char* CheckName = "CheckDistance";
}

void TrashController::Awake()
{
    // Taken once, so disabling and enabling the bin again does not move the point its distance is
    // measured from.
    startPosition = GetNode()->Position();
}

void TrashController::OnEnable()
{
    StartRoutine(CheckDistance(), CheckName);
}

void TrashController::OnDisable()
{
    StopRoutine(CheckName);
    if (engine::RigidBody* body = settings.rigidBody.Get())
    {
        body->SetKinematic(true);
        body->SetDetectionMode(engine::CollisionDetectionMode::ContinuousSpeculative);
    }
    SetProxyKinematic(true);
}

engine::Routine TrashController::CheckDistance()
{
    for (;;)
    {
        co_await engine::Wait(CheckInterval);
        const engine::Vec3 here = GetNode()->Position();
        // From a start at (0, 0), a bin at x = 5, z = 5 is 7.07 away and stays; at x = 6, z = 6 it
        // is 8.49 away and goes.
        if (glm::distance(engine::Vec2(here.x, here.z), engine::Vec2(startPosition.x, startPosition.z)) > MaxDistance)
        {
            engine::Destroy(GetNode());
            co_return;
        }
    }
}

void TrashController::Activate(int /*damage*/)
{
    // Counted before the early return, so that every hold is matched by its Deactivate: after two
    // holds and one release the count is 1 and the particles stay loose.
    ++hitCount;
    if (isActive)
    {
        return;
    }
    isActive = true;
    if (engine::RigidBody* body = settings.rigidBody.Get())
    {
        body->SetKinematic(false);
        body->SetDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
    }
    SetProxyKinematic(false);
}

void TrashController::Deactivate()
{
    --hitCount;
    if (hitCount <= 0)
    {
        SetProxyKinematic(true);
    }
}

void TrashController::SetProxyKinematic(bool value)
{
    if (engine::RopeBodyProxy* proxy = settings.ropeBodyProxy.Get())
    {
        proxy->SetKinematicForParticles(value);
    }
}

} // namespace game
