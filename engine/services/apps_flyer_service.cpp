/*
 * Returns the service set by the caller, or a built-in desktop one.
 */
#include "engine/services/apps_flyer_service.h"

#include "engine/services/apps_flyer_desktop_service.h"

namespace engine
{

namespace
{

AppsFlyerService* current = nullptr;

} // namespace

AppsFlyerService& AppsFlyerService::Current()
{
    // Created on the first call, even when another service is set, and keeps its started state.
    static AppsFlyerDesktopService desktop;
    return current ? *current : desktop;
}

void AppsFlyerService::SetCurrent(AppsFlyerService* service)
{
    current = service;
}

} // namespace engine
