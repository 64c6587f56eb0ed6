#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine
{
class DataReader;
}

namespace vantrel
{

/// One pool filled at launch: the template (its resource path) and how many idle copies to make.
struct PoolSettings
{
    std::string original;
    std::int32_t amount = 0;

    const std::string& Original() const { return original; }
    void SetOriginal(std::string value) { original = std::move(value); }
    std::int32_t Amount() const { return amount; }
};

/// "Pooling System/Settings": the pools made at launch, in list order.
struct PoolingSettings
{
    std::vector<PoolSettings> poolsSettings;

    const std::vector<PoolSettings>& PoolsSettings() const { return poolsSettings; }
};

void ReadAsset(engine::DataReader& reader, PoolingSettings& settings);

} // namespace vantrel
