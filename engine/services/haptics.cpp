/*
 * Selects the haptics device in use and names haptic kinds. Device() returns the override while
 * one is set and otherwise the built-in device, which is built on first use.
 */
#include "engine/services/haptics.h"

#include <array>
#include <string>

#include "engine/core/log.h"

namespace engine
{

namespace
{

HapticsDevice* current = nullptr;

} // namespace

std::string_view HapticKindName(HapticKind kind)
{
    // Indexed by the enum's numeric value, so the order must match HapticKind: 4 gives
    // "LightImpact", while -1 or 10 gives "Unknown".
    static constexpr std::array<std::string_view, 10> Names = {
        "Selection",    "Success",     "Warning",     "Failure",    "LightImpact",
        "MediumImpact", "HeavyImpact", "RigidImpact", "SoftImpact", "None"};
    const auto index = static_cast<std::int32_t>(kind);
    return index >= 0 && index < std::int32_t(Names.size()) ? Names[std::size_t(index)] : "Unknown";
}

HapticsDesktopDevice& Haptics::Desktop()
{
    static HapticsDesktopDevice device;
    return device;
}

HapticsDevice& Haptics::Device()
{
    return current ? *current : Desktop();
}

void Haptics::SetDevice(HapticsDevice* device)
{
    current = device;
}

} // namespace engine
