/*
 * Sets the frame rate and vertical sync at launch and, on Android, picks a quality profile by the
 * device's memory. The profiles are loaded, ChooseProfile selects one, and Apply passes on its
 * frame rate, records its quality and resolution and runs its additional settings. When no profile
 * fits, the frame-rate target is left as it was. Vertical sync is turned off on both paths.
 */
#include "framework/services/graphics_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/core/resources.h"
#include "engine/render/screen.h"
#include "engine/services/device.h"

namespace vantrel
{

void GraphicsManager::Initialize()
{
    screenNeverSleeps = true;
    if (engine::Device::IsAndroid())
    {
        // The list must outlive the use of the chosen profile, because ChooseProfile returns a
        // pointer into it.
        const std::vector<GraphicsQualitySettings> profiles = LoadProfiles();
        if (const GraphicsQualitySettings* profile = ChooseProfile(profiles, engine::Device::SystemMemoryMegabytes()))
        {
            Apply(*profile);
        }
    }
    else
    {
        engine::Screen::SetTargetFrameRate(DesktopFrameRate);
    }
    vSyncCount = 0;
    engine::Screen::SetVSyncCount(vSyncCount);
}

std::vector<GraphicsQualitySettings> GraphicsManager::LoadProfiles()
{
    std::vector<GraphicsQualitySettings> profiles;
    for (const std::string& path : engine::Resources::List(ProfilesFolder))
    {
        auto loaded = engine::Resources::Load<GraphicsQualitySettings>(path);
        if (loaded)
        {
            profiles.push_back(std::move(loaded).Value());
        }
        else
        {
            engine::Log::Error(loaded.Error());
        }
    }
    return profiles;
}

const GraphicsQualitySettings* GraphicsManager::ChooseProfile(const std::vector<GraphicsQualitySettings>& profiles,
                                                              std::int32_t memoryMegabytes)
{
    // The thresholds are not sorted here, so the list must already rise for the highest fitting
    // one to win. With 0, 2000 and 4000 in that order, 4001 MB takes the 4000 profile, but exactly
    // 4000 MB takes the 2000 one because the comparison is strict.
    for (auto it = profiles.rbegin(); it != profiles.rend(); ++it)
    {
        if (it->MemoryTreshold() < memoryMegabytes)
        {
            return &*it;
        }
    }
    return nullptr;
}

void GraphicsManager::Apply(const GraphicsQualitySettings& profile)
{
    engine::Screen::SetTargetFrameRate(profile.TargetFrameRate());
    qualityLevel = profile.QualityLevel();
    const float scale = float(profile.ResolutionScale()) / 100.0f;
    // The cast drops the fraction: 75 percent of 1125 pixels is 843.75 and is recorded as 843.
    resolutionWidth = std::int32_t(float(engine::Screen::Width()) * scale);
    resolutionHeight = std::int32_t(float(engine::Screen::Height()) * scale);
    // Additional settings are optional; a null pointer means the profile has none.
    if (GraphicsSettingsBase* extra = profile.AdditionalSettings())
    {
        extra->Apply();
    }
    engine::Log::Info("Graphics profile above " + std::to_string(profile.MemoryTreshold()) + " MB: " +
                      std::to_string(profile.TargetFrameRate()) + " fps, quality " + std::to_string(qualityLevel) +
                      ", " + std::to_string(resolutionWidth) + "x" + std::to_string(resolutionHeight));
}

void GraphicsManager::ResetForTests()
{
    // These values repeat the initializers in the header, so a changed default has to be changed
    // in both places.
    screenNeverSleeps = false;
    vSyncCount = 1;
    qualityLevel = -1;
    resolutionWidth = 0;
    resolutionHeight = 0;
}

namespace
{
[[maybe_unused]] const bool resetRegistered =
    engine::ResetRegistry::Add("vantrel::GraphicsManager", &GraphicsManager::ResetForTests);
} // namespace

} // namespace vantrel
