/*
 * Reads the two absence limits and rejects negative ones, while zero passes. The Ok() tests skip
 * the range checks once something has failed, keeping the first error.
 */
#include "framework/core/offline_settings.h"

#include "engine/core/data_reader.h"

namespace vantrel
{

void ReadAsset(engine::DataReader& reader, OfflineSettings& settings)
{
    reader.Read("minDeltaSeconds", settings.minDeltaSeconds);
    reader.Read("maxDeltaSeconds", settings.maxDeltaSeconds);
    if (reader.Ok() && settings.minDeltaSeconds < 0)
    {
        reader.Fail("minDeltaSeconds", "must not be negative");
    }
    if (reader.Ok() && settings.maxDeltaSeconds < 0)
    {
        reader.Fail("maxDeltaSeconds", "must not be negative");
    }
}

} // namespace vantrel
