/*
 * Reads the advertising settings and loads the ad units they point to on first use.
 */
#include "framework/services/advertising_settings.h"

#include "engine/core/data_reader.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace vantrel
{

const AdUnitsSettings& AdvertisingSettings::UnitsSettings() const
{
    // The result is kept even when loading fails, so the error is logged once and later calls
    // return the same empty units.
    if (!units)
    {
        const std::string path = adUnitsSettings.empty() ? DefaultAdUnitsPath : adUnitsSettings;
        auto loaded = engine::Resources::Load<AdUnitsSettings>(path);
        if (!loaded)
        {
            engine::Log::Error(loaded.Error());
        }
        units = loaded ? loaded.Value() : AdUnitsSettings{};
    }
    return *units;
}

void ReadAsset(engine::DataReader& reader, AdvertisingSettings& settings)
{
    reader.Read("appId", settings.appId);
    reader.Read("adLoadDelay", settings.adLoadDelay);
    reader.ReadOptional("adUnitsSettings", settings.adUnitsSettings);
    reader.ReadOptional("privacyPolicyLink", settings.privacyPolicyLink);
    // The range is checked only after successful reads, so an earlier read error is not followed
    // by a second one about the delay. Zero is accepted.
    if (reader.Ok() && settings.adLoadDelay < 0)
    {
        reader.Fail("adLoadDelay", "must not be negative");
    }
}

} // namespace vantrel
