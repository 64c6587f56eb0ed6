/*
 * Activates the app directly when the service is ready, and otherwise starts an initialization
 * whose completion does it, with a flag that keeps a second one from starting meanwhile.
 */
#include "framework/services/facebook_manager_behaviour.h"

#include "engine/core/ref.h"
#include "engine/services/facebook_service.h"

namespace vantrel
{

void FacebookManagerBehaviour::OnApplicationPause(bool paused)
{
    if (!paused)
    {
        ActivateFacebook();
    }
}

void FacebookManagerBehaviour::ActivateFacebook()
{
    if (isInitializing)
    {
        return;
    }
    engine::FacebookService& service = engine::FacebookService::Current();
    if (service.IsInitialized())
    {
        service.ActivateApp();
        return;
    }
    // Set before Init, so that a completion running inside that call still leaves the flag false.
    isInitializing = true;
    // The component may be gone when the completion runs, so the flag is cleared through a checked
    // Ref; the activation itself needs only the service.
    engine::Ref<FacebookManagerBehaviour> self(this);
    // The completion only runs while the service that started it lives.
    service.Init(
        [self, &service]
        {
            service.ActivateApp();
            if (FacebookManagerBehaviour* behaviour = self.Get())
            {
                behaviour->isInitializing = false;
            }
        });
}

} // namespace vantrel
