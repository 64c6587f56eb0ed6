#pragma once

#include <functional>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/services/analytics_sink.h"
#include "engine/services/firebase_service.h"

namespace engine
{

/// Firebase Analytics on the desktop: the dependency check reports a settable status from a worker
/// thread; logged events go to the "firebase" sink. A check still running is waited for before the
/// next one starts and when the service goes away.
class FirebaseDesktopService : public FirebaseService
{
public:
    void CheckAndFixDependenciesAsync(std::function<void(FirebaseDependencyStatus)> onComplete) override;
    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, const std::vector<FirebaseParameter>& parameters) override;

    /// Waits for a running check to finish, its callback included (shutdown, tests).
    void WaitForCheck();
    /// The status the next checks report (Available unless a test or QA says otherwise). Thread-safe.
    void SetDependencyStatus(FirebaseDependencyStatus status);

private:
    std::mutex mutex;
    FirebaseDependencyStatus status = FirebaseDependencyStatus::Available;
    AnalyticsSink sink{"firebase"};
    // Last, so that it joins (a jthread joins when it goes away) before the rest is destroyed.
    std::jthread worker;
};

} // namespace engine
