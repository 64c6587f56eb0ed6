#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine
{
class Node;
}

namespace game
{

/// A companion of the player (the camera rides on it): it stands where the player stands and turns smoothly
/// towards the player's facing.
class PlayerLookController : public engine::Component
{
public:
    explicit PlayerLookController(engine::Ref<engine::Node> player = {}) : playerMoveControllerTransform(player) {}
    void SetPlayer(engine::Ref<engine::Node> player) { playerMoveControllerTransform = player; }

    /// From now on the look turns with the player at once (the final grab).
    void DeactivateSmoothTime() { smoothTime = 0.0f; }
    float SmoothTime() const { return smoothTime; }

    void Awake() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Node> playerMoveControllerTransform;
    float smoothTime = 0.4f;
    engine::Vec3 lookDirection{0.0f, 0.0f, 1.0f};
    engine::Vec3 currentVelocity{0.0f};
};

} // namespace game
