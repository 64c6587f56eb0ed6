#pragma once

#include <functional>
#include <string_view>

#include "engine/services/analytics_sink.h"

namespace engine
{

/// The Facebook SDK on the desktop. Init completes asynchronously: its completion runs on the main
/// thread at the start of the next frame (through MainThreadQueue). Activations and app events go to
/// the "facebook" sink; an activation is the event "fb_mobile_activate_app". Main-thread use only.
class FacebookService
{
public:
    static constexpr std::string_view ActivateAppEvent = "fb_mobile_activate_app";

    static bool IsInitialized() { return initialized; }
    /// Starts initialization; `onInitComplete` runs once it has finished.
    static void Init(std::function<void()> onInitComplete);
    /// Records an app activation (ignored before initialization, with an error).
    static void ActivateApp();
    /// Logs an app event with no value to sum.
    static void LogAppEvent(std::string_view name, const AnalyticsParameters& parameters);

    static void ResetForTests();

private:
    static inline bool initialized = false;
    /// Bumped by ResetForTests so that a completion posted before the reset does nothing.
    static inline int generation = 0;
    static inline const AnalyticsSink sink{"facebook"};
};

} // namespace engine
