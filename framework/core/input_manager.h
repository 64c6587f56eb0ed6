#pragma once

#include "engine/core/ref.h"
#include "framework/core/input_manager_behaviour.h"

namespace vantrel
{

/// Input set-up at launch: one finger only, and the framework's pointer poller.
class InputManager
{
public:
    /// Launch initializer: switches multi-touch off and creates the poller behaviour.
    static void Initialize();
    static InputManagerBehaviour* Behaviour() { return behaviour.Get(); }
    /// Forgets the launch, as a new process starts (registered with engine::ResetRegistry).
    static void ResetForTests();

private:
    static inline engine::Ref<InputManagerBehaviour> behaviour;
};

} // namespace vantrel
