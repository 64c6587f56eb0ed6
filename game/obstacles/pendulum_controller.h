#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_handle.h"
#include "game/controllers/i_activable.h"

namespace engine
{
class Node;
}

namespace game
{

/// A wrecking-ball pendulum: while the player is on its platform its suspension point slides back and forth
/// along its beam (2 s each way, in-out sine), and the ball hanging from it on a joint swings higher and
/// higher. Leaving the platform stops the slide where it is.
class PendulumController : public engine::Component, public IActivable
{
public:
    static constexpr float HalfSwingTime = 2.0f;

    PendulumController() = default;
    PendulumController(engine::Node* controller, engine::Vec3 slide) : controller(controller), slide(slide) {}

    void Activate(bool isActive) override;

    engine::Node* Controller() const { return controller.Get(); }
    engine::Vec3 StartPosition() const { return startPosition; }
    /// How far, in the pendulum's frame, the suspension slides from where it starts.
    void SetSlide(engine::Vec3 value) { slide = value; }

    void Awake() override;

private:
    engine::Ref<engine::Node> controller;
    engine::Vec3 slide{1.0f, 0.0f, 0.0f};
    engine::Vec3 startPosition{0.0f};
    engine::TweenHandle swing;
};

} // namespace game
