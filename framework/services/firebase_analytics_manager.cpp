/*
 * Starts Firebase's dependency check at launch and subscribes to analytics events only after it
 * reports success. The outcome travels from the worker thread through the main-thread queue to
 * ApplyDependencyStatus, which either subscribes SendEvent or logs an error. SendEvent then
 * chooses the service call by the event's type. A generation counter ties each outcome to the
 * launch that asked for it.
 */
#include "framework/services/firebase_analytics_manager.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/time/main_thread_queue.h"
#include "framework/services/analytics_manager.h"

namespace vantrel
{

namespace
{

std::string FloatText(float value)
{
    // to_chars writes the shortest text that reads back as the same float, whatever the locale:
    // 0.1f gives "0.1", while its value widened to double would show extra digits. It adds no
    // terminating zero, so the string is built from the returned end.
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("NaN");
}

} // namespace

void FirebaseAnalyticsManager::Initialize()
{
    // Captured by value through both lambdas: a check started in generation 0 and followed by one
    // reset finds 1 when its outcome arrives, and the outcome is dropped.
    const int launch = generation;
    engine::FirebaseService::Current().CheckAndFixDependenciesAsync(
        [launch](engine::FirebaseDependencyStatus status)
        {
            // Worker thread: the subscriber table belongs to the main thread, so the outcome goes there.
            engine::MainThreadQueue::Post(
                [launch, status]
                {
                    // Compared inside the posted function and not on the worker, because
                    // generation is a plain int without synchronization.
                    if (launch == generation)
                    {
                        ApplyDependencyStatus(status);
                    }
                });
        });
}

void FirebaseAnalyticsManager::ApplyDependencyStatus(engine::FirebaseDependencyStatus status)
{
    if (status != engine::FirebaseDependencyStatus::Available)
    {
        engine::Log::Error("Could not resolve all Firebase dependencies: " +
                           std::string(engine::FirebaseDependencyStatusName(status)));
        // Without the subscription the dispatcher never calls SendEvent, and nothing here repeats
        // the check.
        return;
    }
    AnalyticsManager::Subscribe<IFirebaseEvent>(&SendEvent);
    subscribed = true;
}

void FirebaseAnalyticsManager::SendEvent(const IFirebaseEvent& event)
{
    // The order decides for an event of both kinds: it is sent by name alone, without revenue
    // parameters. An event of neither kind sends nothing.
    if (const auto* parameterless = dynamic_cast<const IFirebaseParameterlessEvent*>(&event))
    {
        SendParameterlessEvent(*parameterless);
    }
    else if (const auto* revenue = dynamic_cast<const IRevenueEvent*>(&event))
    {
        SendRevenueEvent(*revenue);
    }
}

void FirebaseAnalyticsManager::SendParameterlessEvent(const IFirebaseParameterlessEvent& event)
{
    engine::FirebaseService::Current().LogEvent(event.GetEventName());
}

void FirebaseAnalyticsManager::SendRevenueEvent(const IRevenueEvent& revenueEvent)
{
    using engine::FirebaseService;
    // The value is widened to double for the service, while the log text below is made from the
    // float itself.
    const std::vector<engine::FirebaseParameter> parameters = {
        {std::string(FirebaseService::ParameterCurrency), revenueEvent.RevenueCurrency()},
        {std::string(FirebaseService::ParameterValue), double(revenueEvent.RevenueValue())},
        {"networkName", revenueEvent.RevenueAffiliation()},
        {"adUnitIdentifier", revenueEvent.RevenueItemId()},
        {std::string(FirebaseService::ParameterTransactionId), revenueEvent.RevenueTransactionId()},
        {"location", revenueEvent.RevenueLocation()},
    };
    FirebaseService::Current().LogEvent(FirebaseService::EventPurchase, parameters);
    // The text list is built only when the log is on. It repeats the six parameter names above in
    // the same order, so a parameter added to one list must be added to the other for the log to
    // match what was sent.
    if (engine::Log::IsEnabled())
    {
        LogFirebaseEvent(FirebaseService::EventPurchase,
                         {{std::string(FirebaseService::ParameterCurrency), revenueEvent.RevenueCurrency()},
                          {std::string(FirebaseService::ParameterValue), FloatText(revenueEvent.RevenueValue())},
                          {"networkName", revenueEvent.RevenueAffiliation()},
                          {"adUnitIdentifier", revenueEvent.RevenueItemId()},
                          {std::string(FirebaseService::ParameterTransactionId), revenueEvent.RevenueTransactionId()},
                          {"location", revenueEvent.RevenueLocation()}});
    }
}

void FirebaseAnalyticsManager::LogFirebaseEvent(std::string_view eventName,
                                                const std::vector<std::pair<std::string, std::string>>& parameters)
{
    std::string text =
        "Analytics Event Name: " + std::string(eventName) + "\n" + "Type: Firebase Only" + "\nParameters:\n";
    for (const auto& [name, value] : parameters)
    {
        text += "[" + name + "]: " + value + "\n";
    }
    engine::Log::Info(text);
}

void FirebaseAnalyticsManager::ResetForTests()
{
    subscribed = false;
    ++generation;
}

namespace
{
[[maybe_unused]] const bool resetRegistered =
    engine::ResetRegistry::Add("vantrel::FirebaseAnalyticsManager", &FirebaseAnalyticsManager::ResetForTests);
} // namespace

} // namespace vantrel
