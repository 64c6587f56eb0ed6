#pragma once

#include "engine/core/component.h"

namespace vantrel
{

/// Records a Facebook app activation when made and on every return from pause; requests that arrive
/// while an initialization is under way are ignored.
class FacebookManagerBehaviour : public engine::Component
{
public:
    void Awake() override { ActivateFacebook(); }
    void OnApplicationPause(bool paused) override;

    /// Activation if the SDK is ready; otherwise starts its initialization, which activates on completion.
    void ActivateFacebook();
    bool IsInitializing() const { return isInitializing; }

private:
    bool isInitializing = false;
};

} // namespace vantrel
