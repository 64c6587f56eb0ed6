#pragma once

#include <cstdint>
#include <memory>

#include "framework/services/graphics_settings_base.h"

namespace engine
{
class DataReader;
}

namespace vantrel
{

/// One quality profile of the "Graphics System" folder: applies to devices with more system memory
/// than memoryTreshold megabytes.
struct GraphicsQualitySettings
{
    std::int32_t memoryTreshold = 0;
    std::int32_t targetFrameRate = 60;
    /// Render resolution in percent of the screen size.
    std::int32_t resolutionScale = 100;
    std::int32_t qualityLevel = 0;
    std::shared_ptr<GraphicsSettingsBase> additionalSettings;

    std::int32_t MemoryTreshold() const { return memoryTreshold; }
    std::int32_t TargetFrameRate() const { return targetFrameRate; }
    std::int32_t ResolutionScale() const { return resolutionScale; }
    std::int32_t QualityLevel() const { return qualityLevel; }
    GraphicsSettingsBase* AdditionalSettings() const { return additionalSettings.get(); }
};

/// Refuses a resolution scale outside 1..100 and a negative frame rate or quality level.
void ReadAsset(engine::DataReader& reader, GraphicsQualitySettings& settings);

} // namespace vantrel
