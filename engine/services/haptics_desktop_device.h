#pragma once

#include <vector>

#include "engine/services/haptics_device.h"

namespace engine
{

/// The desktop's haptics: there is no motor, so it records every pattern it was asked to play and,
/// while logging is on, writes "Haptics: <kind>" to the log.
class HapticsDesktopDevice : public HapticsDevice
{
public:
    void Play(HapticKind kind) override;

    /// Every pattern asked for, oldest first.
    const std::vector<HapticKind>& Played() const { return played; }
    void Clear() { played.clear(); }

private:
    std::vector<HapticKind> played;
};

} // namespace engine
