/*
 * Makes the body dynamic first and the colliders solid after, passing over null references, so a
 * caller may hand in no body, an empty span or empty references.
 */
#include "game/obstacles/loose_body.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace game
{

void ReleaseAsSolidBody(engine::RigidBody* body, std::span<const engine::Ref<engine::Collider>> colliders)
{
    if (body)
    {
        body->SetKinematic(false);
        body->SetDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
    }
    for (const engine::Ref<engine::Collider>& ref : colliders)
    {
        if (engine::Collider* collider = ref.Get())
        {
            collider->SetTrigger(false);
        }
    }
}

} // namespace game
