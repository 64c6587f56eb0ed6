/*
 * Routes an event by testing it against a fixed table of four marker types and raising the route
 * stored for each marker it carries. Subscribe and SendEvent meet in the static subscribers map,
 * keyed by marker type. A handler has to be subscribed before an event is sent, because nothing is
 * held back for later ones. The settings decide only whether a sent event is also written to the
 * log.
 */
#include "framework/services/analytics_manager.h"

#include <array>
#include <string_view>

#include "engine/core/reset_registry.h"
#include "engine/core/resources.h"

namespace vantrel
{

namespace
{

struct Marker
{
    std::type_index type;
    std::string_view interfaceName;
    bool (*carries)(const IAnalyticsEvent&);
};

template <typename T>
Marker MakeMarker(std::string_view interfaceName)
{
    // The markers derive virtually from IAnalyticsEvent, and C++ allows no static_cast down from a
    // virtual base, so dynamic_cast is required. The lambda captures nothing and therefore
    // converts to the plain function pointer in Marker.
    return {std::type_index(typeid(T)), interfaceName,
            [](const IAnalyticsEvent& event) { return dynamic_cast<const T*>(&event) != nullptr; }};
}

const std::array<Marker, 4>& Markers()
{
    static const std::array<Marker, 4> markers = {
        MakeMarker<IAppMetricaEvent>("IAppMetricaEvent"),
        MakeMarker<IAppsFlyerEvent>("IAppsFlyerEvent"),
        MakeMarker<IFacebookEvent>("IFacebookEvent"),
        MakeMarker<IFirebaseEvent>("IFirebaseEvent"),
    };
    return markers;
}

/// The marker's name with every "Event" taken out and its first letter dropped: "IAppMetricaEvent" -> "AppMetrica".
std::string ServiceName(std::string_view interfaceName)
{
    std::string name(interfaceName);
    // The search starts again from the front after each erase, so "IAppsFlyerEvent" becomes
    // "IAppsFlyer" and the loop then ends; 5 is the length of "Event".
    for (std::size_t at = name.find("Event"); at != std::string::npos; at = name.find("Event"))
    {
        name.erase(at, 5);
    }
    return name.empty() ? name : name.substr(1);
}

} // namespace

void AnalyticsManager::Initialize()
{
    auto loaded = engine::Resources::Load<AnalyticsSettings>(SettingsPath);
    if (loaded)
    {
        settings = loaded.Value();
    }
    else
    {
        engine::Log::Error(loaded.Error());
        // Assigning defaults drops settings left from an earlier load or SetSettings call.
        settings = {};
    }
}

void AnalyticsManager::SendEvent(const IAnalyticsEvent& event)
{
    for (const Marker& marker : Markers())
    {
        if (!marker.carries(event))
        {
            continue;
        }
        // Using find instead of the index operator keeps a send from adding empty routes for
        // markers without subscribers.
        const auto route = subscribers.find(marker.type);
        if (route != subscribers.end())
        {
            route->second.Raise(event);
        }
    }
    if (settings.DebugMode() && engine::Log::IsEnabled())
    {
        DebugEvent(event);
    }
}

void AnalyticsManager::DebugEvent(const IAnalyticsEvent& event)
{
    engine::Log::Info(DebugText(event));
}

std::string AnalyticsManager::DebugText(const IAnalyticsEvent& event)
{
    std::string text = "Analytics Event Name: " + event.GetEventName() + "\n" + "Type(s):";
    for (const Marker& marker : Markers())
    {
        if (marker.carries(event))
        {
            text += " " + ServiceName(marker.interfaceName) + ",";
        }
    }
    // Drops the comma after the last marker: a MilestoneEvent gives "Type(s): AppsFlyer,
    // Firebase".
    text.pop_back();
    text += "\nParameters:\n";
    for (const auto& [name, value] : event.GetEventParameters())
    {
        text += "[" + name + "]: " + engine::AnalyticsValueText(value) + "\n";
    }
    return text;
}

void AnalyticsManager::ResetForTests()
{
    subscribers.clear();
    settings = {};
}

namespace
{
[[maybe_unused]] const bool resetRegistered =
    engine::ResetRegistry::Add("vantrel::AnalyticsManager", &AnalyticsManager::ResetForTests);
} // namespace

} // namespace vantrel
