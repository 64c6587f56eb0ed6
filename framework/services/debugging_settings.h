#pragma once

namespace engine
{
class DataReader;
}

namespace vantrel
{

/// "Debugging System/Settings": whether the application writes its log (and so brings up the
/// developer tools). Shipped off.
struct DebuggingSettings
{
    bool logsEnabled = false;
};

void ReadAsset(engine::DataReader& reader, DebuggingSettings& settings);

} // namespace vantrel
