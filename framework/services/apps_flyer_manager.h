#pragma once

#include "engine/core/ref.h"
#include "engine/time/routine.h"
#include "framework/services/analytics_event.h"
#include "framework/services/apps_flyer_manager_behaviour.h"

namespace vantrel
{

/// Starts AppsFlyer one real second after the ad system reports consent, then forwards
/// AppsFlyer-routed events with text parameters.
class AppsFlyerManager
{
public:
    static constexpr const char* SettingsPath = "Analytics System/AppsFlyer";

    /// Launch initializer: hooks InitializeAppsFlyer to AdvertisingManager::ConsentReceived; nothing else.
    static void Initialize();
    /// Once per launch: after 1 s of real time, initializes and starts the SDK with the developer key,
    /// logs "AppsFlyer Version - <version>" and subscribes SendEvent. Later calls do nothing.
    static void InitializeAppsFlyer();
    static void SendEvent(const IAppsFlyerEvent& event);

    static bool IsSubscribed() { return subscribed; }
    static void ResetForTests();

private:
    static engine::Routine StartAfterDelay();
    static void Start();

    static inline bool requested = false;
    static inline bool subscribed = false;
    static inline engine::Ref<AppsFlyerManagerBehaviour> behaviour;
};

} // namespace vantrel
