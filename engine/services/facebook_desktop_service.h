#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/services/analytics_sink.h"
#include "engine/services/facebook_service.h"

namespace engine
{

/// Facebook on the desktop: Init completes at the start of the next frame (through
/// MainThreadQueue); activations and app events go to the "facebook" sink.
class FacebookDesktopService : public FacebookService
{
public:
    bool IsInitialized() const override { return initialized; }
    void Init(std::function<void()> onInitComplete) override;
    void ActivateApp() override;
    void LogAppEvent(std::string_view name, const AnalyticsParameters& parameters) override;

private:
    bool initialized = false;
    /// A completion still queued when the service goes away finds this expired and does nothing.
    std::shared_ptr<FacebookDesktopService*> self = std::make_shared<FacebookDesktopService*>(this);
    AnalyticsSink sink{"facebook"};
};

} // namespace engine
