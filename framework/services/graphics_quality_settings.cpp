/*
 * Fills a graphics quality profile from an asset, then checks its ranges while the reader is still
 * Ok. The limits themselves are accepted, so a scale of 1 or 100 passes. additionalSettings is not
 * read here and keeps whatever the struct held.
 */
#include "framework/services/graphics_quality_settings.h"

#include "engine/core/data_reader.h"

namespace vantrel
{

void ReadAsset(engine::DataReader& reader, GraphicsQualitySettings& settings)
{
    reader.Read("memoryTreshold", settings.memoryTreshold);
    reader.Read("targetFrameRate", settings.targetFrameRate);
    reader.Read("resolutionScale", settings.resolutionScale);
    reader.Read("qualityLevel", settings.qualityLevel);
    if (reader.Ok() && (settings.resolutionScale < 1 || settings.resolutionScale > 100))
    {
        reader.Fail("resolutionScale", "must be a percentage from 1 to 100");
    }
    if (reader.Ok() && settings.targetFrameRate < 0)
    {
        reader.Fail("targetFrameRate", "must not be negative");
    }
    if (reader.Ok() && settings.qualityLevel < 0)
    {
        reader.Fail("qualityLevel", "must not be negative");
    }
}

} // namespace vantrel
