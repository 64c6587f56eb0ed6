/*
 * Turns a node a little further on each update, by an angle in proportion to the frame's time.
 */
#include "game/obstacles/spinner.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/node.h"
#include "engine/time/time.h"

namespace game
{

void Spinner::Update()
{
    engine::Node* node = GetNode();
    const float degrees = degreesPerSecond * engine::Time::DeltaTime();
    // Multiplying on the right turns about the node's own axis, not its parent's. The axis must
    // have unit length for angleAxis to give a pure rotation.
    node->SetLocalRotation(node->LocalRotation() * glm::angleAxis(glm::radians(degrees), axis));
}

} // namespace game
