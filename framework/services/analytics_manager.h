#pragma once

#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/core/log.h"
#include "engine/core/multicast.h"
#include "framework/services/analytics_event.h"
#include "framework/services/analytics_settings.h"

namespace vantrel
{

template <typename T>
concept AnalyticsMarker = std::is_same_v<T, IAppMetricaEvent> || std::is_same_v<T, IAppsFlyerEvent> ||
    std::is_same_v<T, IFacebookEvent> || std::is_same_v<T, IFirebaseEvent>;

/// Routes event records to the analytics providers by the markers the record carries. There is no
/// queue: an event reaches the providers subscribed when it is sent. Main-thread use only.
class AnalyticsManager
{
public:
    static constexpr const char* SettingsPath = "Analytics System/Settings";
    using Route = engine::Multicast<const IAnalyticsEvent&>;

    /// Launch initializer: loads the settings (a missing or broken asset logs an error and keeps debug off).
    static void Initialize();

    /// Adds a handler to the route of marker T; handlers of one marker run in subscription order.
    template <AnalyticsMarker T>
    static void Subscribe(std::function<void(const T&)> handler)
    {
        Route& route = subscribers[std::type_index(typeid(T))];
        route.Add(
            [handler = std::move(handler)](const IAnalyticsEvent& event)
            {
                const T* routed = dynamic_cast<const T*>(&event);
                if (!routed)
                {
                    engine::Log::Error("Analytics: " + event.GetEventName() + " is not of the subscribed type");
                    return;
                }
                handler(*routed);
            });
    }

    /// Hands the event to every provider subscribed to one of its markers (each at most once), then
    /// writes its debug text when DebugMode and the application log are both on.
    static void SendEvent(const IAnalyticsEvent& event);

    /// The debug description of an event (see DebugText), written as one information line.
    static void DebugEvent(const IAnalyticsEvent& event);
    /// "Analytics Event Name: <name>\nType(s): <markers>\nParameters:\n" then "[<name>]: <value>\n" per parameter.
    static std::string DebugText(const IAnalyticsEvent& event);

    static const AnalyticsSettings& Settings() { return settings; }
    static void SetSettings(const AnalyticsSettings& value) { settings = value; }

    static void ResetForTests();

private:
    static inline std::map<std::type_index, Route> subscribers;
    static inline AnalyticsSettings settings;
};

} // namespace vantrel
