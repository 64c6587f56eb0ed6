#pragma once

#include <optional>
#include <string>

#include "framework/services/ad_units_settings.h"

namespace engine
{
class DataReader;
}

namespace vantrel
{

/// "Advertising System/Settings": the ad SDK key (a setting, never logged), the retry delay of a
/// failed load, the ad units (a resource path; empty means the Android live units) and the
/// privacy-policy page the consent dialog links to.
struct AdvertisingSettings
{
    static constexpr const char* DefaultAdUnitsPath = "Advertising System/Android Live Ads";

    std::string appId;
    float adLoadDelay = 10;
    std::string adUnitsSettings;
    std::string privacyPolicyLink;

    const std::string& AppId() const { return appId; }
    float AdLoadDelay() const { return adLoadDelay; }
    /// The ad units, loaded on first use and kept (empty units, with an error, when they cannot be loaded).
    const AdUnitsSettings& UnitsSettings() const;
    const std::string& RewardedAdUnit() const { return UnitsSettings().RewardedAdUnit(); }
    bool UseRewardedAds() const { return !RewardedAdUnit().empty(); }

    /// Units set in code (tests); they are used instead of loading.
    mutable std::optional<AdUnitsSettings> units;
};

void ReadAsset(engine::DataReader& reader, AdvertisingSettings& settings);

} // namespace vantrel
