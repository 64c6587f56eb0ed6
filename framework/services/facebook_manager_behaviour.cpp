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
    if (engine::FacebookService::IsInitialized())
    {
        engine::FacebookService::ActivateApp();
        return;
    }
    isInitializing = true;
    engine::Ref<FacebookManagerBehaviour> self(this);
    engine::FacebookService::Init(
        [self]
        {
            engine::FacebookService::ActivateApp();
            if (FacebookManagerBehaviour* behaviour = self.Get())
            {
                behaviour->isInitializing = false;
            }
        });
}

} // namespace vantrel
