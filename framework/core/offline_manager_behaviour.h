#pragma once

#include <functional>

#include "engine/core/component.h"

namespace vantrel
{

/// Turns the application's focus and pause notifications into the offline manager's two actions:
/// losing focus or pausing goes offline; regaining focus or resuming returns to online.
class OfflineManagerBehaviour : public engine::Component
{
public:
    void SetActions(std::function<void()> goToOffline, std::function<void()> returnOnline);

    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

private:
    std::function<void()> goToOfflineAction;
    std::function<void()> returnOnlineAction;
};

} // namespace vantrel
