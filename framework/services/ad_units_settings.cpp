/*
 * Fills the ad-unit identifiers from an asset; the rewarded unit is read as required, the other
 * two as optional.
 */
#include "framework/services/ad_units_settings.h"

#include "engine/core/data_reader.h"

namespace vantrel
{

void ReadAsset(engine::DataReader& reader, AdUnitsSettings& settings)
{
    reader.Read("rewardedAdUnit", settings.rewardedAdUnit);
    reader.ReadOptional("interstitialAdUnit", settings.interstitialAdUnit);
    reader.ReadOptional("bannerAdUnit", settings.bannerAdUnit);
}

} // namespace vantrel
