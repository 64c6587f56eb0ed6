#pragma once

#include "engine/core/component.h"
#include "framework/ui/fade_completion.h"

namespace vantrel
{

/// Base of the fade styles. A style animates its widgets in StartFadeIn or StartFadeOut and, at the
/// end, calls FadeInDone or FadeOutDone with the completion it was given.
class FadeBase : public engine::Component
{
public:
    virtual void StartFadeIn(FadeCompletion completion) = 0;
    virtual void StartFadeOut(FadeCompletion completion) = 0;

protected:
    /// Sets the completion and tells FadeGameManager that the screen is covered.
    static void FadeInDone(FadeCompletion completion);
    /// Sets the completion and tells FadeGameManager that the screen is uncovered.
    static void FadeOutDone(FadeCompletion completion);
};

} // namespace vantrel
