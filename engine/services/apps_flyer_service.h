#pragma once

#include <string>
#include <string_view>

#include "engine/services/analytics_sink.h"

namespace engine
{

/// The AppsFlyer attribution SDK on the desktop: events sent after Start go to the "appsflyer" sink
/// with text parameters. The developer key is kept, never logged. Main-thread use only.
class AppsFlyerService
{
public:
    static constexpr std::string_view Version = "6.12.2-local";

    /// Initializes with the developer key and an application identifier (empty on this platform).
    static void InitSdk(std::string developerKey, std::string appId);
    /// Starts delivery; needs InitSdk first (otherwise an error is logged and nothing starts).
    static void StartSdk();
    static bool IsStarted() { return started; }
    /// The plugin's version text.
    static std::string_view GetPluginVersion() { return Version; }
    /// Delivers one event; dropped while not started.
    static void SendEvent(std::string_view name, const AnalyticsTextParameters& parameters);

    static void ResetForTests();

private:
    static inline bool initialized = false;
    static inline bool started = false;
    static inline std::string key;
    static inline const AnalyticsSink sink{"appsflyer"};
};

} // namespace engine
