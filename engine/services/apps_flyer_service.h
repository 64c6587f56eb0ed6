#pragma once

#include <string>
#include <string_view>

#include "engine/services/analytics_value.h"

namespace engine
{

/// The contract of the AppsFlyer attribution SDK: events sent after StartSdk are delivered with
/// text parameters. The developer key is kept, never logged. Main-thread use only.
class AppsFlyerService
{
public:
    AppsFlyerService() = default;
    virtual ~AppsFlyerService() = default;
    AppsFlyerService(const AppsFlyerService&) = delete;
    AppsFlyerService& operator=(const AppsFlyerService&) = delete;

    /// The service in use: the built-in desktop one unless another was set.
    static AppsFlyerService& Current();
    /// Makes `service` current (null: back to the built-in desktop one). The caller keeps it alive.
    static void SetCurrent(AppsFlyerService* service);

    /// Initializes with the developer key and an application identifier (empty on the desktop).
    virtual void InitSdk(std::string developerKey, std::string appId) = 0;
    /// Starts delivery; needs InitSdk first (otherwise an error is logged and nothing starts).
    virtual void StartSdk() = 0;
    virtual bool IsStarted() const = 0;
    /// The plugin's version text.
    virtual std::string_view GetPluginVersion() const = 0;
    /// Delivers one event; dropped while not started.
    virtual void SendEvent(std::string_view name, const AnalyticsTextParameters& parameters) = 0;
};

} // namespace engine
