#pragma once

#include <functional>
#include <string_view>

#include "engine/services/analytics_value.h"

namespace engine
{

/// The contract of the Facebook SDK. Init completes asynchronously, on the main thread, never from
/// inside the call. An app activation is the event "fb_mobile_activate_app". Main-thread use only.
class FacebookService
{
public:
    static constexpr std::string_view ActivateAppEvent = "fb_mobile_activate_app";

    FacebookService() = default;
    virtual ~FacebookService() = default;
    FacebookService(const FacebookService&) = delete;
    FacebookService& operator=(const FacebookService&) = delete;

    /// The service in use: the built-in desktop one unless another was set.
    static FacebookService& Current();
    /// Makes `service` current (null: back to the built-in desktop one). The caller keeps it alive.
    static void SetCurrent(FacebookService* service);

    virtual bool IsInitialized() const = 0;
    /// Starts initialization; `onInitComplete` runs once it has finished (not at all when the
    /// service is destroyed first).
    virtual void Init(std::function<void()> onInitComplete) = 0;
    /// Records an app activation (ignored before initialization, with an error).
    virtual void ActivateApp() = 0;
    /// Logs an app event with no value to sum; dropped before initialization.
    virtual void LogAppEvent(std::string_view name, const AnalyticsParameters& parameters) = 0;
};

} // namespace engine
