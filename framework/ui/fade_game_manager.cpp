/*
 * Runs one screen fade at a time on an overlay that is hidden, not destroyed, between fades.
 * StartGameFade closes the canStartFade gate, shows the overlay and hands the style to the
 * behaviour. The style reports back through FadeInDone or FadeOutDone, which reopen the gate and
 * raise OnFadeComplete. Initialize has to come first, since without an overlay a request only logs
 * an error.
 */
#include "framework/ui/fade_game_manager.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/reset_registry.h"
#include "engine/core/templates.h"
#include "framework/core/vantrel_core.h"
#include "framework/ui/fade_templates.h"

namespace vantrel
{

void FadeGameManager::Initialize()
{
    RegisterTemplates();
    fadeGameManagerBehaviour = VantrelCore::InitializeManagerBehaviour<FadeGameManagerBehaviour>(OverlayTemplatePath);
    SetOverlayShown(false);
    if (fadeGameManagerBehaviour)
    {
        fadeGameManagerBehaviour->DestroyFadeObject();
    }
    canStartFade = true;
    covered = false;
}

void FadeGameManager::RegisterTemplates()
{
    // The overlay's path answers for all four templates, because FadeTemplates::Register adds them
    // together.
    if (!engine::Templates::Exists(OverlayTemplatePath))
    {
        FadeTemplates::Register();
    }
}

void FadeGameManager::SetOverlayShown(bool shown)
{
    if (fadeGameManagerBehaviour)
    {
        fadeGameManagerBehaviour->GetNode()->SetActive(shown);
    }
}

void FadeGameManager::StartGameFade(FadeType fadeType, std::string_view styleTemplate)
{
    if (!canStartFade)
    {
        return;
    }
    if (!fadeGameManagerBehaviour)
    {
        engine::Log::Error("FadeGameManager::StartGameFade: there is no fade overlay");
        return;
    }
    // Closed before the style starts: a style that finishes inside StartFade reopens the gate at
    // once, and closing it afterwards would leave it shut.
    canStartFade = false;
    SetOverlayShown(true);
    if (!fadeGameManagerBehaviour->StartFade(fadeType, styleTemplate))
    {
        // Without this the manager would wait for a style that never finishes and drop every later fade.
        canStartFade = true;
        SetOverlayShown(covered);
    }
}

void FadeGameManager::FadeInDone()
{
    // Reopened before the event is raised, so a handler may start the fade out directly.
    canStartFade = true;
    covered = true;
    OnFadeComplete.Raise(FadeType::FadeIn);
}

void FadeGameManager::FadeOutDone()
{
    canStartFade = true;
    covered = false;
    // Hidden and cleared before the handlers run, so that a fade they start is not torn down.
    SetOverlayShown(false);
    if (fadeGameManagerBehaviour)
    {
        fadeGameManagerBehaviour->DestroyFadeObject();
    }
    OnFadeComplete.Raise(FadeType::FadeOut);
}

void FadeGameManager::ResetForTests()
{
    canStartFade = true;
    covered = false;
    fadeGameManagerBehaviour.Reset();
    OnFadeComplete.Clear();
}

namespace
{
[[maybe_unused]] const bool resetRegistered =
    engine::ResetRegistry::Add("vantrel::FadeGameManager", &FadeGameManager::ResetForTests);
} // namespace

} // namespace vantrel
