/*
 * Slides a node to and fro with one endless tween, which Activate starts and stops, using the
 * position Awake recorded.
 */
#include "game/obstacles/pendulum_controller.h"

#include "engine/core/node.h"
#include "engine/tween/tween_manager.h"

namespace game
{

void PendulumController::Awake()
{
    if (const engine::Node* point = controller.Get())
    {
        startPosition = point->LocalPosition();
    }
}

void PendulumController::Activate(bool isActive)
{
    engine::TweenManager& tweens = engine::TweenManager::Current();
    tweens.Kill(swing);
    swing = {};
    if (isActive && controller)
    {
        // The target is measured from the recorded start, so stopping midway and restarting does
        // not shift it.
        swing = tweens.MoveLocal(
            controller.Get(), startPosition + slide, HalfSwingTime,
            {.ease = engine::Ease::InOutSine, .loops = engine::InfiniteLoops, .loopType = engine::LoopType::Yoyo});
    }
}

} // namespace game
