#pragma once

#include <cstdint>
#include <vector>

#include "framework/services/graphics_quality_settings.h"

namespace vantrel
{

/// Graphics at launch: the screen never sleeps and vertical sync is off (the frame rate follows the
/// target alone). The desktop aims at 60 frames per second; Android (also when emulated) applies
/// the quality profile of "Graphics System" chosen by the device's memory.
class GraphicsManager
{
public:
    static constexpr const char* ProfilesFolder = "Graphics System";
    static constexpr std::int32_t DesktopFrameRate = 60;

    /// Launch initializer.
    static void Initialize();

    /// Walking from the last profile to the first, the first whose threshold is below the memory;
    /// null when none is.
    static const GraphicsQualitySettings* ChooseProfile(const std::vector<GraphicsQualitySettings>& profiles,
                                                        std::int32_t memoryMegabytes);
    /// Every profile of the folder, in name order; a profile that fails to load is logged and left out.
    static std::vector<GraphicsQualitySettings> LoadProfiles();

    static bool ScreenNeverSleeps() { return screenNeverSleeps; }
    static std::int32_t VSyncCount() { return vSyncCount; }
    /// The quality level applied (-1: none was chosen).
    static std::int32_t QualityLevel() { return qualityLevel; }
    /// The render resolution applied (0 × 0: the screen's own).
    static std::int32_t ResolutionWidth() { return resolutionWidth; }
    static std::int32_t ResolutionHeight() { return resolutionHeight; }

    static void ResetForTests();

private:
    static void Apply(const GraphicsQualitySettings& profile);

    static inline bool screenNeverSleeps = false;
    static inline std::int32_t vSyncCount = 1;
    static inline std::int32_t qualityLevel = -1;
    static inline std::int32_t resolutionWidth = 0;
    static inline std::int32_t resolutionHeight = 0;
};

} // namespace vantrel
