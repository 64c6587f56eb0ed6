/*
 * Forwards focus and pause notifications to two stored callbacks. The two flags have opposite
 * senses, so gaining focus and ending a pause both run the return action; an empty callback is
 * skipped.
 */
#include "framework/core/offline_manager_behaviour.h"

namespace vantrel
{

void OfflineManagerBehaviour::SetActions(std::function<void()> goToOffline, std::function<void()> returnOnline)
{
    goToOfflineAction = std::move(goToOffline);
    returnOnlineAction = std::move(returnOnline);
}

void OfflineManagerBehaviour::OnApplicationFocus(bool hasFocus)
{
    const auto& action = hasFocus ? returnOnlineAction : goToOfflineAction;
    if (action)
    {
        action();
    }
}

void OfflineManagerBehaviour::OnApplicationPause(bool paused)
{
    const auto& action = paused ? goToOfflineAction : returnOnlineAction;
    if (action)
    {
        action();
    }
}

} // namespace vantrel
