#include "engine/services/firebase_service.h"

namespace engine
{

std::string_view FirebaseDependencyStatusName(FirebaseDependencyStatus status)
{
    switch (status)
    {
    case FirebaseDependencyStatus::Available:
        return "Available";
    case FirebaseDependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case FirebaseDependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case FirebaseDependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case FirebaseDependencyStatus::UnavailablePermission:
        return "UnavailablePermission";
    case FirebaseDependencyStatus::UnavailableUpdaterequired:
        return "UnavailableUpdaterequired";
    case FirebaseDependencyStatus::UnavailableUpdating:
        return "UnavailableUpdating";
    case FirebaseDependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    return "UnavailableOther";
}

void FirebaseService::CheckAndFixDependenciesAsync(std::function<void(FirebaseDependencyStatus)> onComplete)
{
    WaitForCheck();
    FirebaseDependencyStatus reported;
    {
        std::lock_guard lock(mutex);
        reported = status;
    }
    std::lock_guard lock(mutex);
    worker = std::jthread(
        [reported, done = std::move(onComplete)]
        {
            if (done)
            {
                done(reported);
            }
        });
}

void FirebaseService::WaitForCheck()
{
    std::jthread finished;
    {
        std::lock_guard lock(mutex);
        finished.swap(worker);
    }
    if (finished.joinable())
    {
        finished.join();
    }
}

void FirebaseService::SetDependencyStatus(FirebaseDependencyStatus newStatus)
{
    std::lock_guard lock(mutex);
    status = newStatus;
}

void FirebaseService::LogEvent(std::string_view name)
{
    sink.Append(name, AnalyticsParameters{});
}

void FirebaseService::LogEvent(std::string_view name, const std::vector<FirebaseParameter>& parameters)
{
    AnalyticsParameters values;
    values.reserve(parameters.size());
    for (const auto& [key, value] : parameters)
    {
        std::visit([&values, &key](const auto& v) { values.emplace_back(key, AnalyticsValue(v)); }, value);
    }
    sink.Append(name, values);
}

void FirebaseService::ResetForTests()
{
    WaitForCheck();
    SetDependencyStatus(FirebaseDependencyStatus::Available);
}

} // namespace engine
