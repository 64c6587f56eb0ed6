#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine
{
class Node;
}

namespace game
{

/// Owns the scene's touch blocker: a full-screen image over the screens that swallows every touch while shown.
/// The end screens, the rate-us popup and the shop raise it around animations and rewarded videos. It is up for
/// the first half second (real time) of every scene.
class DeactivateTouchManager : public engine::Component
{
public:
    /// Shows the blocker: touches are swallowed.
    static void DeactivateTouch();
    /// Hides the blocker: touches pass.
    static void ActivateTouch();
    /// Whether the current scene's blocker is up.
    static bool IsTouchBlocked();

    /// Forgets the blocker (registered with engine::ResetRegistry).
    static void ResetForTests();

    void Awake() override;

private:
    static inline engine::Ref<engine::Node> deactivateTouch;
};

} // namespace game
