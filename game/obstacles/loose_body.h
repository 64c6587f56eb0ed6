#pragma once

#include <span>

#include "engine/core/ref.h"

namespace engine
{
class Collider;
class RigidBody;
} // namespace engine

namespace game
{

/// Hands a rolling or hopping obstacle to physics for good: its body dynamic with continuous collision detection
/// (it may be yanked fast by a rope) and its trigger colliders solid again. Absent references are skipped.
void ReleaseAsSolidBody(engine::RigidBody* body, std::span<const engine::Ref<engine::Collider>> colliders);

} // namespace game
