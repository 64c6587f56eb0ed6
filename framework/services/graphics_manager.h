#pragma once

#include <cstdint>
#include <vector>

#include "framework/services/graphics_quality_settings.h"

namespace vantrel
{

/// Graphics at launch: the screen never sleeps and vertical sync is off (the frame rate follows the
/// target alone). The desktop aims at 60 frames per second; Android (also when emulated) applies
/// the quality profile of "Graphics System" chosen by the device's memory. The frame-rate target
/// and vertical sync reach engine::Screen (vertical sync becomes the window's swap interval);
/// the quality level and the render resolution are only recorded, see their accessors.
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

    /// Recorded: SDL already keeps the display awake while the game's window is open.
    static bool ScreenNeverSleeps() { return screenNeverSleeps; }
    /// What was passed to engine::Screen::SetVSyncCount.
    static std::int32_t VSyncCount() { return vSyncCount; }
    /// The quality level chosen (-1: none was). Recorded only: the desktop renderer has a single
    /// quality (its multisampling is fixed when the window is made), so nothing applies it here.
    static std::int32_t QualityLevel() { return qualityLevel; }
    /// The render resolution chosen (0 × 0: the screen's own). Recorded only: the renderer draws at
    /// the window's drawable size and has no smaller target to scale up from, so the desktop shows
    /// every profile at full resolution.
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
