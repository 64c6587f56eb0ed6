#include "engine/services/app_metrica_service.h"

namespace engine
{

void AppMetricaService::Activate(std::string apiKey)
{
    key = std::move(apiKey);
    activated = true;
}

void AppMetricaService::ReportEvent(std::string_view name, const AnalyticsParameters& parameters)
{
    if (activated)
    {
        buffer.emplace_back(std::string(name), parameters);
    }
}

void AppMetricaService::SendEventsBuffer()
{
    std::vector<std::pair<std::string, AnalyticsParameters>> pending;
    pending.swap(buffer);
    for (const auto& [name, parameters] : pending)
    {
        sink.Append(name, parameters);
    }
}

void AppMetricaService::ResetForTests()
{
    activated = false;
    key.clear();
    buffer.clear();
}

} // namespace engine
