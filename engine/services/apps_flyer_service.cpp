#include "engine/services/apps_flyer_service.h"

#include "engine/core/log.h"

namespace engine
{

void AppsFlyerService::InitSdk(std::string developerKey, std::string /*appId*/)
{
    key = std::move(developerKey);
    initialized = true;
}

void AppsFlyerService::StartSdk()
{
    if (!initialized)
    {
        Log::Error("AppsFlyer: start before initialization");
        return;
    }
    started = true;
}

void AppsFlyerService::SendEvent(std::string_view name, const AnalyticsTextParameters& parameters)
{
    if (started)
    {
        sink.Append(name, parameters);
    }
}

void AppsFlyerService::ResetForTests()
{
    initialized = false;
    started = false;
    key.clear();
}

} // namespace engine
