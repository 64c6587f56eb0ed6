#pragma once

#include <string>
#include <string_view>

#include "engine/services/analytics_value.h"

namespace engine
{

/// The contract of the AppMetrica analytics SDK. Reported events wait in a buffer until
/// SendEventsBuffer delivers them, in order. Main-thread use only.
class AppMetricaService
{
public:
    AppMetricaService() = default;
    virtual ~AppMetricaService() = default;
    AppMetricaService(const AppMetricaService&) = delete;
    AppMetricaService& operator=(const AppMetricaService&) = delete;

    /// The service in use: the built-in desktop one unless another was set.
    static AppMetricaService& Current();
    /// Makes `service` current (null: back to the built-in desktop one). The caller keeps it alive.
    static void SetCurrent(AppMetricaService* service);

    /// Starts the service with the application's API key (a setting; it is kept, never logged).
    virtual void Activate(std::string apiKey) = 0;
    virtual bool IsActivated() const = 0;
    /// Buffers one event. Before Activate the event is dropped, as the SDK does.
    virtual void ReportEvent(std::string_view name, const AnalyticsParameters& parameters) = 0;
    /// Delivers every buffered event now.
    virtual void SendEventsBuffer() = 0;
};

} // namespace engine
