/*
 * Reads the AppMetrica API key and fails the asset when the key is empty.
 */
#include "framework/services/app_metrica_settings.h"

#include "engine/core/data_reader.h"

namespace vantrel
{

void ReadAsset(engine::DataReader& reader, AppMetricaSettings& settings)
{
    reader.Read("apiKey", settings.apiKey);
    // After a failed read the first error stands and this check is skipped.
    if (reader.Ok() && settings.apiKey.empty())
    {
        reader.Fail("apiKey", "must not be empty");
    }
}

} // namespace vantrel
