/*
 * Holds the vibration switch in memory, mirrors it to the save data and lets haptic requests
 * through while it is on. Initialize has to run before the saved choice counts; until then the
 * switch is on.
 */
#include "framework/services/vibration_manager.h"

#include "engine/core/reset_registry.h"
#include "engine/services/haptics.h"
#include "framework/core/save_manager.h"
#include "framework/core/vantrel_save_keys.h"

namespace vantrel
{

void VibrationManager::Initialize()
{
    canVibrate = SaveManager::Load(VantrelSaveKeys::IsVibrationOn, true);
}

void VibrationManager::SetCanVibrate(bool value)
{
    canVibrate = value;
    // Saved before the handlers run, so that one that fails cannot lose the switch.
    SaveManager::Save(VantrelSaveKeys::IsVibrationOn, canVibrate);
    // The event carries no value; handlers read CanVibrate, which already returns the new one.
    OnVibrationStateChange.Raise();
}

void VibrationManager::Vibrate(engine::HapticKind hapticType)
{
    if (canVibrate)
    {
        engine::Haptics::Device().Play(hapticType);
    }
}

void VibrationManager::ResetForTests()
{
    canVibrate = true;
    OnVibrationStateChange.Clear();
}

namespace
{
[[maybe_unused]] const bool resetRegistered =
    engine::ResetRegistry::Add("vantrel::VibrationManager", &VibrationManager::ResetForTests);
} // namespace

} // namespace vantrel
