#include "framework/services/apps_flyer_settings.h"

#include "engine/core/data_reader.h"

namespace vantrel
{

void ReadAsset(engine::DataReader& reader, AppsFlyerSettings& settings)
{
    reader.Read("developerKey", settings.developerKey);
    if (reader.Ok() && settings.developerKey.size() != AppsFlyerSettings::DeveloperKeyLength)
    {
        // The message gives the length only: the key itself stays out of the log.
        reader.Fail("developerKey", "must be 22 characters, not " + std::to_string(settings.developerKey.size()));
    }
}

} // namespace vantrel
