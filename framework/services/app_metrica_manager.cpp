/*
 * Starts the AppMetrica service with the key from its configuration asset and passes on the events
 * that AnalyticsManager routes to IAppMetricaEvent. Events sent before Initialize has subscribed
 * do not arrive here.
 */
#include "framework/services/app_metrica_manager.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/services/app_metrica_service.h"
#include "framework/services/analytics_manager.h"
#include "framework/services/app_metrica_settings.h"

namespace vantrel
{

void AppMetricaManager::Initialize()
{
    auto configuration = engine::Resources::Load<AppMetricaSettings>(ConfigurationPath);
    if (!configuration)
    {
        engine::Log::Error(configuration.Error());
        return;
    }
    // Activation comes before the subscription, so a routed event cannot reach the service ahead
    // of its key.
    engine::AppMetricaService::Current().Activate(configuration.Value().apiKey);
    AnalyticsManager::Subscribe<IAppMetricaEvent>(&SendEvent);
}

void AppMetricaManager::SendEvent(const IAppMetricaEvent& event)
{
    engine::AppMetricaService& service = engine::AppMetricaService::Current();
    service.ReportEvent(event.GetEventName(), event.GetEventParameters());
    service.SendEventsBuffer();
}

} // namespace vantrel
