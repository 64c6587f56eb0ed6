/*
 * Fills the debugging settings from their asset, which holds one logging switch.
 */
#include "framework/services/debugging_settings.h"

#include "engine/core/data_reader.h"

namespace vantrel
{

void ReadAsset(engine::DataReader& reader, DebuggingSettings& settings)
{
    reader.Read("logsEnabled", settings.logsEnabled);
}

} // namespace vantrel
