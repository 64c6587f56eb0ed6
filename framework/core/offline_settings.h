#pragma once

#include <cstdint>

namespace engine
{
class DataReader;
}

namespace vantrel
{

/// "Offline System/Settings": how long an absence must last to count, and the absence that
/// counts in full for offline earnings, both in seconds.
struct OfflineSettings
{
    std::int32_t minDeltaSeconds = 0;
    std::int32_t maxDeltaSeconds = 0;

    std::int32_t MinDeltaSeconds() const { return minDeltaSeconds; }
    std::int32_t MaxDeltaSeconds() const { return maxDeltaSeconds; }
};

void ReadAsset(engine::DataReader& reader, OfflineSettings& settings);

} // namespace vantrel
