#pragma once

#include "engine/core/multicast.h"
#include "engine/core/ref.h"
#include "framework/core/offline_manager_behaviour.h"
#include "framework/core/offline_settings.h"

namespace vantrel
{

/// The application's go-offline and return-to-online signals, and how long it was away.
/// Times are seconds since the start of year 1 on the local clock.
class OfflineManager
{
public:
    static constexpr const char* SettingsPath = "Offline System/Settings";

    /// Launch initializer (first in the launch order): loads the settings, creates the behaviour
    /// and runs CheckOfflineThreshold once, raising OnReturnToOnline.
    static void Initialize();

    /// Return to online: measures the absence from the saved times and raises OnReturnToOnline
    /// (then OnOfflineThresholdPassed when the absence was long enough).
    static void CheckOfflineThreshold();
    /// Go offline: saves the time ("VL_LTO", and "VL_LTOE" while the threshold is not passed),
    /// then raises OnGoToOffline.
    static void ProcessGoToOfflineAction();
    /// Clears the threshold flag and deletes "VL_LTOE".
    static void ResetLastTimeOnline();

    static bool IsOfflineThresholdPassed() { return isOfflineThresholdPassed; }
    static float OfflineTime() { return offlineTime; }
    static float OfflineTimeRate() { return offlineTimeRate; }
    static const OfflineSettings& Settings() { return settings; }

    static inline engine::Multicast<> OnGoToOffline;
    static inline engine::Multicast<> OnReturnToOnline;
    static inline engine::Multicast<> OnOfflineThresholdPassed;

    /// The current local time as seconds since the start of year 1.
    static double Now();

    /// Forgets all state and handlers (tests).
    static void ResetForTests();

private:
    static inline OfflineSettings settings;
    static inline double lastTimeOnline = 0;
    static inline double lastTimeOnlineEarnings = 0;
    static inline bool isOfflineThresholdPassed = false;
    static inline float offlineTime = 0;
    static inline float offlineTimeRate = 0;
    static inline engine::Ref<OfflineManagerBehaviour> behaviour;
};

} // namespace vantrel
