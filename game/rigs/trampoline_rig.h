#pragma once

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"

namespace game
{

/// A trampoline on its root node: a round frame on four legs and the pad, the root tagged
/// "Trampoline" with a static box collider over the pad (contacts reach the root's components; a
/// robot that touches it is thrown along the root's up). Its Animator rests in the looping clip
/// "Trampoline Default Animation Clip" and plays "Trampoline Bounce" (the pad dips, springs up
/// and settles, 0.7 s) on the trigger "Trampoline", then returns to rest.
class TrampolineRig final : public engine::Component
{
public:
    static constexpr const char* RestClip = "Trampoline Default Animation Clip";
    static constexpr const char* BounceClip = "Trampoline Bounce";
    static constexpr const char* BounceTrigger = "Trampoline";
    /// Height of the pad's top above the root.
    static constexpr float PadHeight = 0.5f;

    static TrampolineRig& Build(engine::Node& root);

    engine::Animator* GetAnimator() const { return animator.Get(); }
    engine::Node* Pad() const { return pad.Get(); }

private:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Node> pad;
};

} // namespace game
