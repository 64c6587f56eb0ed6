/*
 * Declares the desktop AppsFlyer service, which passes text parameters straight to a file sink
 * without buffering.
 */
#pragma once

#include <string>
#include <string_view>

#include "engine/services/analytics_sink.h"
#include "engine/services/apps_flyer_service.h"

namespace engine
{

/// AppsFlyer on the desktop: events sent after StartSdk go to the "appsflyer" sink.
class AppsFlyerDesktopService : public AppsFlyerService
{
public:
    static constexpr std::string_view Version = "6.12.2-local";

    void InitSdk(std::string developerKey, std::string appId) override;
    void StartSdk() override;
    bool IsStarted() const override { return started; }
    std::string_view GetPluginVersion() const override { return Version; }
    void SendEvent(std::string_view name, const AnalyticsTextParameters& parameters) override;

private:
    // Set by InitSdk and required by StartSdk; SendEvent checks only `started`. Neither flag is
    // ever cleared, so a started service stays started for its lifetime.
    bool initialized = false;
    bool started = false;
    std::string key;
    AnalyticsSink sink{"appsflyer"};
};

} // namespace engine
