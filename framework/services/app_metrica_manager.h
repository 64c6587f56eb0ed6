#pragma once

#include "framework/services/analytics_event.h"

namespace vantrel
{

/// Forwards AppMetrica-routed events to the AppMetrica service and flushes after each one.
class AppMetricaManager
{
public:
    static constexpr const char* ConfigurationPath = "AppMetrica";

    /// Launch initializer (after AnalyticsManager): starts the service from its configuration and
    /// subscribes SendEvent. With no usable configuration an error is logged and nothing is subscribed.
    static void Initialize();
    /// Reports the event with its name and parameters, then sends the buffered events at once.
    static void SendEvent(const IAppMetricaEvent& event);
};

} // namespace vantrel
