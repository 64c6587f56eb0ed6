/*
 * Decides once per launch whether the log is on, and brings up the developer tools only when the
 * settings asset or developer mode asks for them. The templates are registered before they are
 * instantiated under the behaviours holder, and the gesture behaviour is created last. A static
 * flag turns repeated calls into no-ops until ResetForTests clears it.
 */
#include "framework/services/debugging_manager.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/reset_registry.h"
#include "engine/core/resources.h"
#include "engine/core/templates.h"
#include "engine/debug/debug_console.h"
#include "engine/debug/frame_rate_overlay.h"
#include "framework/core/vantrel_core.h"
#include "framework/services/debugging_settings.h"

namespace vantrel
{

void DebuggingManager::RegisterTemplates()
{
    // Registrations are not undone by ResetForTests, so a later launch in the same process can
    // find the template already there; the check avoids registering it twice.
    if (!engine::Templates::Exists(ConsolePath))
    {
        engine::Templates::Register(ConsolePath, [](engine::Node& root) { root.AddComponent<engine::DebugConsole>(); });
    }
    if (!engine::Templates::Exists(FrameRateOverlayPath))
    {
        engine::Templates::Register(FrameRateOverlayPath,
                                    [](engine::Node& root)
                                    {
                                        // Out of the way until the top-left double tap asks for it.
                                        root.AddComponent<engine::FrameRateOverlay>()->SetMode(
                                            engine::FrameRateOverlay::Mode::Off);
                                    });
    }
}

void DebuggingManager::InitializeDebuggers()
{
    if (isInitialized)
    {
        return;
    }
    auto loaded = engine::Resources::Load<DebuggingSettings>(SettingsPath);
    if (!loaded)
    {
        engine::Log::Error(loaded.Error());
    }
    // A failed load counts as logs off, since loaded is tested before it is dereferenced;
    // developer mode wins in either case.
    const bool logsEnabled = developerMode || (loaded && loaded->logsEnabled);
    // logForced enters here only: with logsEnabled false and logForced true the log is on, yet the
    // block below is skipped and no tools appear.
    engine::Log::SetEnabled(logsEnabled || logForced);
    if (logsEnabled)
    {
        RegisterTemplates();
        engine::Node* holder = VantrelCore::BehavioursHolder();
        engine::Templates::Instantiate(ConsolePath, holder);
        engine::Templates::Instantiate(FrameRateOverlayPath, holder);
        behaviour = VantrelCore::InitializeManagerBehaviour<DebuggingManagerBehaviour>();
    }
    isInitialized = true;
}

void DebuggingManager::ResetForTests()
{
    isInitialized = false;
    behaviour.Reset();
}

namespace
{
[[maybe_unused]] const bool resetRegistered =
    engine::ResetRegistry::Add("vantrel::DebuggingManager", &DebuggingManager::ResetForTests);
} // namespace

} // namespace vantrel
