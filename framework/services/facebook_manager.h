#pragma once

#include "engine/core/ref.h"
#include "framework/services/analytics_event.h"
#include "framework/services/facebook_manager_behaviour.h"

namespace vantrel
{

/// Facebook app activations (through its behaviour) and Facebook-routed events.
class FacebookManager
{
public:
    /// Launch initializer: creates the behaviour (which activates at once) and subscribes SendEvent.
    static void Initialize();
    /// Logs an app event with the event's name, no value to sum and its parameters.
    static void SendEvent(const IFacebookEvent& event);

    static FacebookManagerBehaviour* Behaviour() { return behaviour.Get(); }
    static void ResetForTests() { behaviour.Reset(); }

private:
    static inline engine::Ref<FacebookManagerBehaviour> behaviour;
};

} // namespace vantrel
