#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/time/routine.h"

namespace vantrel
{

/// Runs the ad manager's timed routines: the delayed rewarded loads (game time) and, from its first
/// frame, the wait for consent that raises AdvertisingManager::ConsentReceived once.
class AdvertisingManagerBehaviour : public engine::Component
{
public:
    void SetRewardedLoadAction(std::function<void()> action) { loadRewardedAd = std::move(action); }
    /// Runs the rewarded-load action after `seconds` of game time.
    void LoadRewardedAdAfter(double seconds);

    void Start() override;

private:
    engine::Routine LoadAfter(double seconds);
    engine::Routine RaiseConsentWhenReceived();

    std::function<void()> loadRewardedAd;
};

} // namespace vantrel
