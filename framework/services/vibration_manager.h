#pragma once

#include "engine/core/multicast.h"
#include "engine/services/haptics_device.h"

namespace vantrel
{

/// The persisted vibration switch ("VL_V") and haptic requests forwarded to the haptics device.
/// Main-thread use only.
class VibrationManager
{
public:
    /// Launch initializer: restores the switch (on by default) without announcing it.
    static void Initialize();

    static bool CanVibrate() { return canVibrate; }
    /// Stores the value (same value or not), saves it, then raises OnVibrationStateChange.
    static void SetCanVibrate(bool value);
    /// Plays the pattern on the haptics device while the switch is on; nothing otherwise.
    static void Vibrate(engine::HapticKind hapticType);

    static inline engine::Multicast<> OnVibrationStateChange;

    /// Back to on with no handlers (tests).
    static void ResetForTests();

private:
    static inline bool canVibrate = true;
};

} // namespace vantrel
