#pragma once

#include <string>

namespace engine
{
class DataReader;
}

namespace vantrel
{

/// "Analytics System/AppsFlyer": the AppsFlyer developer key (22 characters). A setting; it never
/// appears in a log line.
struct AppsFlyerSettings
{
    static constexpr std::size_t DeveloperKeyLength = 22;
    std::string developerKey;
};

void ReadAsset(engine::DataReader& reader, AppsFlyerSettings& settings);

} // namespace vantrel
