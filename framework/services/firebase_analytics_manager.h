#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/services/firebase_service.h"
#include "framework/services/analytics_event.h"

namespace vantrel
{

/// Forwards Firebase-routed events once Firebase's dependency check has reported available: by name
/// alone for parameterless events, as the purchase event for revenue events.
class FirebaseAnalyticsManager
{
public:
    /// Launch initializer (after AnalyticsManager): starts the dependency check. The check completes
    /// on a worker thread; its outcome is applied on the main thread at the start of a later frame
    /// (subscribe when available, else the error "Could not resolve all Firebase dependencies: <status>").
    static void Initialize();

    static void SendEvent(const IFirebaseEvent& event);
    static void SendParameterlessEvent(const IFirebaseParameterlessEvent& event);
    static void SendRevenueEvent(const IRevenueEvent& revenueEvent);
    /// "Analytics Event Name: <name>\nType: Firebase Only\nParameters:\n" then "[<name>]: <value>\n" per pair.
    static void LogFirebaseEvent(std::string_view eventName,
                                 const std::vector<std::pair<std::string, std::string>>& parameters);

    static bool IsSubscribed() { return subscribed; }
    static void ResetForTests();

private:
    static void ApplyDependencyStatus(engine::FirebaseDependencyStatus status);

    static inline bool subscribed = false;
    /// Bumped by ResetForTests so that an outcome posted for an earlier launch is ignored.
    static inline int generation = 0;
};

} // namespace vantrel
