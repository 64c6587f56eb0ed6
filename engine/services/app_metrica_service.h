#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/services/analytics_sink.h"

namespace engine
{

/// The AppMetrica analytics SDK on the desktop. Reported events wait in a buffer until
/// SendEventsBuffer writes them, in order, to the "appmetrica" sink. Main-thread use only.
class AppMetricaService
{
public:
    /// Starts the service with the application's API key (a setting; it is kept, never logged).
    static void Activate(std::string apiKey);
    static bool IsActivated() { return activated; }
    /// Buffers one event. Before Activate the event is dropped, as the SDK does.
    static void ReportEvent(std::string_view name, const AnalyticsParameters& parameters);
    /// Writes every buffered event now.
    static void SendEventsBuffer();
    static std::size_t BufferedCount() { return buffer.size(); }

    static void ResetForTests();

private:
    static inline bool activated = false;
    static inline std::string key;
    static inline std::vector<std::pair<std::string, AnalyticsParameters>> buffer;
    static inline const AnalyticsSink sink{"appmetrica"};
};

} // namespace engine
