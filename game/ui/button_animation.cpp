/*
 * Plays a two-step scale tween at each click of the button on its node. Awake stores the resting
 * scale and subscribes, Click tweens to a peak and back, and OnDestroy unsubscribes so that the
 * button keeps no handler to a dead component.
 */
#include "game/ui/button_animation.h"

#include "engine/core/node.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"

namespace game
{

void ButtonAnimation::Awake()
{
    defaultScale = GetNode()->LocalScale();
    if (auto* button = GetComponent<engine::Button>())
    {
        button->OnClick.Add<&ButtonAnimation::Click>(this);
    }
}

void ButtonAnimation::OnDestroy()
{
    if (auto* button = GetComponent<engine::Button>())
    {
        button->OnClick.RemoveReceiver(this);
    }
}

void ButtonAnimation::Click()
{
    // The peak comes from the stored scale, not the current one, so quick clicks in a row cannot
    // make the button grow step by step.
    engine::Vec3 peak;
    switch (buttonAnimationType)
    {
    case ButtonAnimationType::AllSide:
        peak = defaultScale * 1.1f;
        break;
    case ButtonAnimationType::UpSide:
        peak = engine::Vec3(defaultScale.x, 1.3f * defaultScale.y, defaultScale.z);
        break;
    default:
        return;
    }
    engine::Node* node = GetNode();
    const engine::Vec3 rest = defaultScale;
    // The callback captures the node reference and the scale, not this component, and does nothing
    // if the node is gone.
    engine::TweenManager::Current().Scale(node, peak, 0.1f,
                                          {.onComplete = [node = engine::Ref<engine::Node>(node), rest]
                                           {
                                               if (engine::Node* n = node.Get())
                                               {
                                                   engine::TweenManager::Current().Scale(n, rest, 0.1f);
                                               }
                                           }});
}

} // namespace game
