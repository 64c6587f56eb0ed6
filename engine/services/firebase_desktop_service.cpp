/*
 * Runs the simulated dependency check on a worker thread and forwards logged events to the sink.
 * The mutex guards the status and the worker handle, and each new check first joins the one before
 * it.
 */
#include "engine/services/firebase_desktop_service.h"

namespace engine
{

void FirebaseDesktopService::CheckAndFixDependenciesAsync(std::function<void(FirebaseDependencyStatus)> onComplete)
{
    // Comes before the lock because WaitForCheck takes the same non-recursive mutex.
    WaitForCheck();
    std::lock_guard lock(mutex);
    worker = std::jthread(
        [reported = status, done = std::move(onComplete)]
        {
            if (done)
            {
                done(reported);
            }
        });
}

void FirebaseDesktopService::WaitForCheck()
{
    std::jthread finished;
    {
        std::lock_guard lock(mutex);
        finished.swap(worker);
    }
    if (finished.joinable())
    {
        // Joined with the mutex released, so a callback that calls SetDependencyStatus cannot
        // deadlock with this wait.
        finished.join();
    }
}

void FirebaseDesktopService::SetDependencyStatus(FirebaseDependencyStatus newStatus)
{
    std::lock_guard lock(mutex);
    status = newStatus;
}

void FirebaseDesktopService::LogEvent(std::string_view name)
{
    sink.Append(name, AnalyticsParameters{});
}

void FirebaseDesktopService::LogEvent(std::string_view name, const std::vector<FirebaseParameter>& parameters)
{
    AnalyticsParameters values;
    values.reserve(parameters.size());
    for (const auto& parameter : parameters)
    {
        const auto& key = parameter.first;
        std::visit([&values, &key](const auto& v) { values.emplace_back(key, AnalyticsValue(v)); }, parameter.second);
    }
    sink.Append(name, values);
}

} // namespace engine
