#pragma once

#include "game/controllers/active_object.h"
#include "engine/core/multicast.h"
#include "engine/core/ref.h"

namespace engine
{
class Node;
}

namespace game
{

/// A rolling hazard on a platform: it rolls at the player once the player arrives at the platform's Enemies
/// stop, and counts as danger until a rope defuses it.
class DangerousObstacleController : public ActiveObject
{
public:
    bool IsNotDangerous() const { return isNotDangerous; }
    void SetIsNotDangerous(bool value) { isNotDangerous = value; }

    /// Raised with this obstacle when it stops being dangerous.
    engine::Multicast<DangerousObstacleController*> obstacleDeactivatedAction;

    /// The player has arrived at the platform's Enemies stop: start rolling at it.
    void ActivateObstacle(engine::Node* target);
    /// No longer a danger: tells the listeners.
    void Defuse();

    engine::Node* Target() const { return target.Get(); }

private:
    bool isNotDangerous = false;
    engine::Ref<engine::Node> target;
};

} // namespace game
