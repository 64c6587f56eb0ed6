#pragma once

#include "engine/core/ref.h"
#include "framework/services/debugging_manager_behaviour.h"

namespace vantrel
{

/// Switches the application log on or off from "Debugging System/Settings" and, with the log on,
/// brings up the developer tools under the managers' holder: the debug console, the frame-rate
/// overlay (templates "Debugging System/Debug Console" and ".../Frame Rate Overlay") and the
/// corner double-tap gestures. Developer mode (`tetherfall --dev`) turns the log and the tools on
/// whatever the asset says.
class DebuggingManager
{
public:
    static constexpr const char* SettingsPath = "Debugging System/Settings";
    static constexpr const char* ConsolePath = "Debugging System/Debug Console";
    static constexpr const char* FrameRateOverlayPath = "Debugging System/Frame Rate Overlay";

    /// Called by the launch sequence before any manager initializer; once per process.
    static void InitializeDebuggers();
    static bool IsInitialized() { return isInitialized; }

    /// Set before the launch; kept by ResetForTests.
    static void SetDeveloperMode(bool on) { developerMode = on; }
    static bool DeveloperMode() { return developerMode; }
    /// Keeps the application log on whatever the settings say, without the tools (`tetherfall --log`).
    /// Set before the launch; kept by ResetForTests.
    static void SetLogForced(bool on) { logForced = on; }

    static DebuggingManagerBehaviour* Behaviour() { return behaviour.Get(); }

    /// Forgets the launch (the tools themselves go with their nodes).
    static void ResetForTests();

private:
    static void RegisterTemplates();

    static inline bool isInitialized = false;
    static inline bool developerMode = false;
    static inline bool logForced = false;
    static inline engine::Ref<DebuggingManagerBehaviour> behaviour;
};

} // namespace vantrel
