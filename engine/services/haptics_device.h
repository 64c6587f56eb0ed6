#pragma once

#include <cstdint>
#include <string_view>

namespace engine
{

/// The haptic patterns a device can play, with the values the platforms' haptics libraries use.
enum class HapticKind : std::int32_t
{
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = 9,
};

/// "LightImpact" for HapticKind::LightImpact; "Unknown" for a value outside the list.
std::string_view HapticKindName(HapticKind kind);

/// The haptics contract: plays one pattern now. Main-thread use only.
class HapticsDevice
{
public:
    virtual ~HapticsDevice() = default;
    virtual void Play(HapticKind kind) = 0;
};

} // namespace engine
