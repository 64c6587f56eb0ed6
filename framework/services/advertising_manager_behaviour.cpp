/*
 * Turns the ad manager's delays into routines. Each requested load waits its own time and then
 * runs the stored action, if one is set.
 */
#include "framework/services/advertising_manager_behaviour.h"

#include "framework/services/advertising_manager.h"

namespace vantrel
{

void AdvertisingManagerBehaviour::LoadRewardedAdAfter(double seconds)
{
    StartRoutine(LoadAfter(seconds), "Load Rewarded Ad");
}

void AdvertisingManagerBehaviour::Start()
{
    StartRoutine(RaiseConsentWhenReceived(), "Consent Received");
}

engine::Routine AdvertisingManagerBehaviour::LoadAfter(double seconds)
{
    co_await engine::Wait(seconds);
    if (loadRewardedAd)
    {
        loadRewardedAd();
    }
}

engine::Routine AdvertisingManagerBehaviour::RaiseConsentWhenReceived()
{
    // Checks a flag rather than an event, so consent given before Start is still noticed.
    co_await engine::WaitUntil([] { return AdvertisingManager::IsConsentReceived(); });
    AdvertisingManager::ConsentReceived.Raise();
}

} // namespace vantrel
