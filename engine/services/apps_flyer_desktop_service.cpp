/*
 * Gates event delivery behind two steps, InitSdk and then StartSdk; events sent earlier are
 * dropped, not queued.
 */
#include "engine/services/apps_flyer_desktop_service.h"

#include "engine/core/log.h"

namespace engine
{

void AppsFlyerDesktopService::InitSdk(std::string developerKey, std::string /*appId*/)
{
    key = std::move(developerKey);
    initialized = true;
}

void AppsFlyerDesktopService::StartSdk()
{
    // An early start leaves `started` false, so StartSdk must be called again after InitSdk.
    if (!initialized)
    {
        Log::Error("AppsFlyer: start before initialization");
        return;
    }
    started = true;
}

void AppsFlyerDesktopService::SendEvent(std::string_view name, const AnalyticsTextParameters& parameters)
{
    if (started)
    {
        sink.Append(name, parameters);
    }
}

} // namespace engine
