#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "engine/services/analytics_sink.h"

namespace engine
{

/// Outcome of the Firebase dependency check.
enum class FirebaseDependencyStatus
{
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};

std::string_view FirebaseDependencyStatusName(FirebaseDependencyStatus status);

/// A Firebase event parameter: text or floating-point.
using FirebaseParameter = std::pair<std::string, std::variant<std::string, double>>;

/// Firebase Analytics on the desktop: the dependency check runs on a worker thread and calls back
/// there; logged events go to the "firebase" sink. Logging is main-thread only.
class FirebaseService
{
public:
    static constexpr std::string_view EventPurchase = "purchase";
    static constexpr std::string_view ParameterCurrency = "currency";
    static constexpr std::string_view ParameterValue = "value";
    static constexpr std::string_view ParameterTransactionId = "transaction_id";

    /// Starts the check on a worker thread; `onComplete` runs on that thread with the status.
    /// A check still running is waited for first.
    static void CheckAndFixDependenciesAsync(std::function<void(FirebaseDependencyStatus)> onComplete);
    /// Waits for a running check to finish (shutdown, tests).
    static void WaitForCheck();
    /// The status the next checks report (Available unless a test or QA says otherwise).
    static void SetDependencyStatus(FirebaseDependencyStatus status);

    static void LogEvent(std::string_view name);
    static void LogEvent(std::string_view name, const std::vector<FirebaseParameter>& parameters);

    static void ResetForTests();

private:
    static inline std::mutex mutex;
    // A jthread joins when it goes away, so a check still running at exit is waited for.
    static inline std::jthread worker;
    static inline FirebaseDependencyStatus status = FirebaseDependencyStatus::Available;
    static inline const AnalyticsSink sink{"firebase"};
};

} // namespace engine
