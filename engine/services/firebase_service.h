#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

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

/// The contract of Firebase Analytics: the dependency check completes on a worker thread and calls
/// back there; logging events is main-thread only.
class FirebaseService
{
public:
    static constexpr std::string_view EventPurchase = "purchase";
    static constexpr std::string_view ParameterCurrency = "currency";
    static constexpr std::string_view ParameterValue = "value";
    static constexpr std::string_view ParameterTransactionId = "transaction_id";

    FirebaseService() = default;
    virtual ~FirebaseService() = default;
    FirebaseService(const FirebaseService&) = delete;
    FirebaseService& operator=(const FirebaseService&) = delete;

    /// The service in use: the built-in desktop one unless another was set. Main thread only.
    static FirebaseService& Current();
    /// Makes `service` current (null: back to the built-in desktop one). The caller keeps it alive.
    static void SetCurrent(FirebaseService* service);

    /// Starts the check; `onComplete` runs on a worker thread with the status.
    virtual void CheckAndFixDependenciesAsync(std::function<void(FirebaseDependencyStatus)> onComplete) = 0;
    virtual void LogEvent(std::string_view name) = 0;
    virtual void LogEvent(std::string_view name, const std::vector<FirebaseParameter>& parameters) = 0;
};

} // namespace engine
