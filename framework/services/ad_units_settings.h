#pragma once

#include <string>

namespace engine
{
class DataReader;
}

namespace vantrel
{

/// The ad-unit identifiers of one platform ("Advertising System/Android Live Ads"). Only the rewarded
/// unit is used.
struct AdUnitsSettings
{
    std::string rewardedAdUnit;
    std::string interstitialAdUnit;
    std::string bannerAdUnit;

    const std::string& RewardedAdUnit() const { return rewardedAdUnit; }
};

void ReadAsset(engine::DataReader& reader, AdUnitsSettings& settings);

} // namespace vantrel
