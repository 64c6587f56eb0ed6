#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/services/analytics_value.h"

namespace engine
{

/// Where an analytics service's delivered events end up on the desktop: one JSON object per line,
/// appended to `<state dir>/analytics/<service>.jsonl` with the fields "time" (UTC, ISO 8601),
/// "service", "event" and "parameters" (an object in parameter order). Nothing is written while
/// the state directory is unset; a file that cannot be opened is logged as an error once per call.
class AnalyticsSink
{
public:
    explicit AnalyticsSink(std::string service) : service(std::move(service)) {}

    void Append(std::string_view eventName, const AnalyticsParameters& parameters) const;
    void Append(std::string_view eventName, const AnalyticsTextParameters& parameters) const;

    const std::string& Service() const { return service; }
    /// The file of this service under the current state directory (empty when it is unset).
    std::filesystem::path File() const;

private:
    void WriteLine(const std::string& line) const;

    std::string service;
};

} // namespace engine
