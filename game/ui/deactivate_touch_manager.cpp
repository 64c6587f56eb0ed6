/*
 * Switches one shared blocker node on and off through static calls, so callers need no reference
 * to the component. The latest Awake decides which node that is.
 */
#include "game/ui/deactivate_touch_manager.h"

#include "engine/core/node.h"
#include "engine/core/reset_registry.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"

namespace game
{

namespace
{

constexpr float BlockedAtSceneStartSeconds = 0.5f;

} // namespace

void DeactivateTouchManager::DeactivateTouch()
{
    if (engine::Node* blocker = deactivateTouch.Get())
    {
        blocker->SetActive(true);
    }
}

void DeactivateTouchManager::ActivateTouch()
{
    if (engine::Node* blocker = deactivateTouch.Get())
    {
        blocker->SetActive(false);
    }
}

bool DeactivateTouchManager::IsTouchBlocked()
{
    const engine::Node* blocker = deactivateTouch.Get();
    return blocker && blocker->ActiveSelf();
}

void DeactivateTouchManager::Awake()
{
    auto* image = GetNode()->GetComponentInChildren<engine::Image>(true);
    // Without an image the reference is null: the two switches then do nothing and IsTouchBlocked
    // answers false. Awake never raises the blocker, so it has to start active in the scene to
    // cover the first half second.
    deactivateTouch = image ? image->GetNode() : nullptr;
    // Bound to this component: a scene reloaded within the half second keeps its own blocker up.
    engine::TweenManager::Current().Call(BlockedAtSceneStartSeconds, &DeactivateTouchManager::ActivateTouch,
                                         {.realTime = true, .target = engine::Ref<engine::Object>(this)});
}

void DeactivateTouchManager::ResetForTests()
{
    deactivateTouch.Reset();
}

namespace
{
// Registers the reset during static initialisation, before any component exists; the constant
// itself is never read.
[[maybe_unused]] const bool resetRegistered =
    engine::ResetRegistry::Add("game::DeactivateTouchManager", &DeactivateTouchManager::ResetForTests);
} // namespace

} // namespace game
