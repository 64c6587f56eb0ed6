#pragma once

namespace engine
{
class DataReader;
}

namespace vantrel
{

/// "Analytics System/Settings": with debugMode on (and the application log on) every sent event is
/// also written to the log.
struct AnalyticsSettings
{
    bool debugMode = false;

    bool DebugMode() const { return debugMode; }
};

void ReadAsset(engine::DataReader& reader, AnalyticsSettings& settings);

} // namespace vantrel
