/*
 * Ends a fade by setting the caller's completion first, then telling FadeGameManager which
 * direction has finished.
 */
#include "framework/ui/fade_base.h"

#include "framework/ui/fade_game_manager.h"

namespace vantrel
{

void FadeBase::FadeInDone(FadeCompletion completion)
{
    completion.Set();
    FadeGameManager::FadeInDone();
}

void FadeBase::FadeOutDone(FadeCompletion completion)
{
    completion.Set();
    FadeGameManager::FadeOutDone();
}

} // namespace vantrel
