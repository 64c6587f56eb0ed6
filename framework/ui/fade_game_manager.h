#pragma once

#include <string_view>

#include "engine/core/multicast.h"
#include "engine/core/ref.h"
#include "framework/ui/fade_game_manager_behaviour.h"
#include "framework/ui/fade_type.h"

namespace vantrel
{

/// Scene fades: a hidden overlay made at launch covers (fade in) or uncovers (fade out) the screen
/// with a fade style. One fade at a time: a request while one runs is dropped. After a fade in the
/// overlay stays shown until a fade out completes. Main-thread use only.
class FadeGameManager
{
public:
    static constexpr const char* OverlayTemplatePath = "Game Fade System/Game Fade UI";
    static constexpr const char* AlphaFadePath = "Game Fade System/Alpha Fade";
    static constexpr const char* CircleFadePath = "Game Fade System/Circle Fade";
    static constexpr const char* DiagonalFadePath = "Game Fade System/Diagonal Fade";

    /// Launch initializer: makes the hidden overlay under the managers' holder.
    static void Initialize();

    /// Starts a fade with a copy of the style template (a resource path) and returns at once;
    /// OnFadeComplete is raised when it ends. Dropped while another fade runs. A template that
    /// cannot be made logs an error and ends the request (the overlay is hidden again unless the
    /// screen is covered).
    static void StartGameFade(FadeType fadeType, std::string_view styleTemplate);
    static bool CanStartFade() { return canStartFade; }
    static FadeGameManagerBehaviour* Behaviour() { return fadeGameManagerBehaviour.Get(); }

    /// Called by the style (through FadeBase) when its animation has ended.
    static void FadeInDone();
    static void FadeOutDone();

    /// Raised with the fade that finished.
    static inline engine::Multicast<FadeType> OnFadeComplete;

    /// Registers the overlay and the three style templates (done by Initialize).
    static void RegisterTemplates();
    /// Forgets the overlay, the running fade and the handlers (tests).
    static void ResetForTests();

private:
    static void SetOverlayShown(bool shown);

    static inline bool canStartFade = true;
    /// The screen is covered: a fade in has completed and no fade out since.
    static inline bool covered = false;
    static inline engine::Ref<FadeGameManagerBehaviour> fadeGameManagerBehaviour;
};

} // namespace vantrel
