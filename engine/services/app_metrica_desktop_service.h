#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/services/analytics_sink.h"
#include "engine/services/app_metrica_service.h"

namespace engine
{

/// AppMetrica on the desktop: SendEventsBuffer writes the buffered events, in order, to the
/// "appmetrica" sink.
class AppMetricaDesktopService : public AppMetricaService
{
public:
    void Activate(std::string apiKey) override;
    bool IsActivated() const override { return activated; }
    void ReportEvent(std::string_view name, const AnalyticsParameters& parameters) override;
    void SendEventsBuffer() override;

    std::size_t BufferedCount() const { return buffer.size(); }

private:
    bool activated = false;
    std::string key;
    std::vector<std::pair<std::string, AnalyticsParameters>> buffer;
    AnalyticsSink sink{"appmetrica"};
};

} // namespace engine
