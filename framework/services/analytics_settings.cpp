/*
 * Reads the debugMode switch of AnalyticsSettings through the given data reader.
 */
#include "framework/services/analytics_settings.h"

#include "engine/core/data_reader.h"

namespace vantrel
{

void ReadAsset(engine::DataReader& reader, AnalyticsSettings& settings)
{
    reader.Read("debugMode", settings.debugMode);
}

} // namespace vantrel
