/*
 * Swaps the running fade style: a start destroys the previous copy, instantiates the template
 * under the overlay's node and starts the FadeBase found on it. The caller learns from the result
 * whether a style is running.
 */
#include "framework/ui/fade_game_manager_behaviour.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"

namespace vantrel
{

bool FadeGameManagerBehaviour::StartFade(FadeType fadeType, std::string_view styleTemplate)
{
    DestroyFadeObject();
    engine::Node* copy = engine::Templates::Instantiate(styleTemplate, GetNode());
    if (!copy)
    {
        return false;
    }
    fadeObject = copy;
    fadeBase = copy->GetComponent<FadeBase>();
    if (!fadeBase)
    {
        engine::Log::Error("Fade template '" + std::string(styleTemplate) + "' carries no fade style");
        // The copy already exists at this point, so it must go, or a node without a style would
        // stay under the overlay.
        DestroyFadeObject();
        return false;
    }
    if (fadeType == FadeType::FadeIn)
    {
        fadeBase->StartFadeIn(FadeCompletion{});
    }
    else
    {
        fadeBase->StartFadeOut(FadeCompletion{});
    }
    return true;
}

void FadeGameManagerBehaviour::DestroyFadeObject()
{
    if (fadeObject)
    {
        engine::Destroy(fadeObject.Get());
    }
    fadeObject.Reset();
    fadeBase.Reset();
}

} // namespace vantrel
