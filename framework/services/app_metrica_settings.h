#pragma once

#include <string>

namespace engine
{
class DataReader;
}

namespace vantrel
{

/// "AppMetrica": the AppMetrica service's configuration; making it starts the service. The API key
/// is a setting and never appears in a log line.
struct AppMetricaSettings
{
    std::string apiKey;
};

void ReadAsset(engine::DataReader& reader, AppMetricaSettings& settings);

} // namespace vantrel
