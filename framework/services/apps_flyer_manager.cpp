/*
 * Starts the AppsFlyer SDK once consent arrives: the ConsentReceived handler makes a host
 * component, its routine waits and then calls Start, and Start subscribes the event forwarder. The
 * requested flag guards the start-up, while subscribed records that it was completed. AppsFlyer
 * events sent before that point are not delivered later, because AnalyticsManager keeps no queue.
 */
#include "framework/services/apps_flyer_manager.h"

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/core/resources.h"
#include "engine/services/apps_flyer_service.h"
#include "framework/core/vantrel_core.h"
#include "framework/services/advertising_manager.h"
#include "framework/services/analytics_manager.h"
#include "framework/services/apps_flyer_settings.h"

namespace vantrel
{

void AppsFlyerManager::Initialize()
{
    AdvertisingManager::ConsentReceived.Add(engine::Delegate<void()>::Bind<&InitializeAppsFlyer>());
}

void AppsFlyerManager::InitializeAppsFlyer()
{
    if (requested)
    {
        return;
    }
    // Set before the routine starts, so a second consent signal during the one-second wait cannot
    // start another.
    requested = true;
    AppsFlyerManagerBehaviour* host = VantrelCore::InitializeManagerBehaviour<AppsFlyerManagerBehaviour>();
    behaviour = host;
    host->StartRoutine(StartAfterDelay(), "AppsFlyer start");
}

engine::Routine AppsFlyerManager::StartAfterDelay()
{
    co_await engine::WaitReal(1.0);
    Start();
}

void AppsFlyerManager::Start()
{
    auto loaded = engine::Resources::Load<AppsFlyerSettings>(SettingsPath);
    if (!loaded)
    {
        engine::Log::Error(loaded.Error());
        // requested stays true here, so a failed load is not tried again on the next consent
        // signal.
        return;
    }
    engine::AppsFlyerService& service = engine::AppsFlyerService::Current();
    service.InitSdk(loaded.Value().developerKey, "");
    service.StartSdk();
    engine::Log::Info("AppsFlyer Version - " + std::string(service.GetPluginVersion()));
    AnalyticsManager::Subscribe<IAppsFlyerEvent>(&SendEvent);
    subscribed = true;
}

void AppsFlyerManager::SendEvent(const IAppsFlyerEvent& event)
{
    // Parameter values are turned into text here, whereas AppMetricaManager passes them on with
    // their types.
    engine::AppsFlyerService::Current().SendEvent(event.GetEventName(),
                                                  engine::AnalyticsParametersAsText(event.GetEventParameters()));
}

void AppsFlyerManager::ResetForTests()
{
    requested = false;
    subscribed = false;
    behaviour.Reset();
}

namespace
{
[[maybe_unused]] const bool resetRegistered =
    engine::ResetRegistry::Add("vantrel::AppsFlyerManager", &AppsFlyerManager::ResetForTests);
} // namespace

} // namespace vantrel
