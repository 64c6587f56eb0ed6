/*
 * Holds reported events in memory until SendEventsBuffer hands them to the sink; events count only
 * after Activate.
 */
#include "engine/services/app_metrica_desktop_service.h"

namespace engine
{

void AppMetricaDesktopService::Activate(std::string apiKey)
{
    key = std::move(apiKey);
    activated = true;
}

void AppMetricaDesktopService::ReportEvent(std::string_view name, const AnalyticsParameters& parameters)
{
    if (activated)
    {
        buffer.emplace_back(std::string(name), parameters);
    }
}

void AppMetricaDesktopService::SendEventsBuffer()
{
    std::vector<std::pair<std::string, AnalyticsParameters>> pending;
    // Swapping empties the buffer before anything is written, so each event is handed to the sink
    // once, even if its file cannot be opened.
    pending.swap(buffer);
    for (const auto& [name, parameters] : pending)
    {
        sink.Append(name, parameters);
    }
}

} // namespace engine
