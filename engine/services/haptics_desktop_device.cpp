/*
 * Records each requested haptic pattern in order, then logs its name through HapticKindName.
 */
#include "engine/services/haptics_desktop_device.h"

#include <string>

#include "engine/core/log.h"

namespace engine
{

void HapticsDesktopDevice::Play(HapticKind kind)
{
    played.push_back(kind);
    Log::Info("Haptics: " + std::string(HapticKindName(kind)));
}

} // namespace engine
