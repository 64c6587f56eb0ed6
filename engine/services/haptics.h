#pragma once

#include "engine/services/haptics_desktop_device.h"
#include "engine/services/haptics_device.h"

namespace engine
{

/// The process's haptics device: a built-in desktop device unless another one is set.
/// Main-thread use only.
class Haptics
{
public:
    static HapticsDevice& Device();
    /// The built-in desktop device (what Device() is when none was set).
    static HapticsDesktopDevice& Desktop();
    /// Makes `device` current (null: back to the built-in one). The caller keeps it alive.
    static void SetDevice(HapticsDevice* device);
};

} // namespace engine
