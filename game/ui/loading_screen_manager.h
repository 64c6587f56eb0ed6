#pragma once

#include "engine/core/component.h"

namespace game
{

/// The loading cover over the game scene. The first cover of a process stays until the ad system has been
/// initialized with the user's consent; every later scene load hides its cover at once.
class LoadingScreenManager : public engine::Component
{
public:
    /// The ad system's consent signal: hides the cover and lets go of the signal.
    void ConsentReceived();

    void Awake() override;
    void OnDestroy() override;

    /// Whether a cover of this process has already waited (never cleared while the process runs).
    static bool IsDisabled() { return isDisabled; }
    /// Tests: as at process start.
    static void ResetForTests() { isDisabled = false; }

private:
    static inline bool isDisabled = false;
};

} // namespace game
