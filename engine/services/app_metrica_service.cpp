/*
 * Chooses between a service set by the caller and a built-in desktop one.
 */
#include "engine/services/app_metrica_service.h"

#include "engine/services/app_metrica_desktop_service.h"

namespace engine
{

namespace
{

AppMetricaService* current = nullptr;

} // namespace

AppMetricaService& AppMetricaService::Current()
{
    // Built on the first call and kept, so its buffer and activation outlast a temporary
    // replacement.
    static AppMetricaDesktopService desktop;
    return current ? *current : desktop;
}

void AppMetricaService::SetCurrent(AppMetricaService* service)
{
    current = service;
}

} // namespace engine
