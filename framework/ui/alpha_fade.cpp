/*
 * Fades a single image by tweening its alpha, with both directions sharing Run. Configure has to
 * supply the image first, since Run uses it without a test.
 */
#include "framework/ui/alpha_fade.h"

#include "engine/tween/tween_manager.h"

namespace vantrel
{

void AlphaFade::Configure(engine::Image* image, float duration, engine::Ease ease)
{
    fadeImage = image;
    fadeDurationAnim = duration;
    fadeEase = ease;
}

void AlphaFade::StartFadeIn(FadeCompletion completion)
{
    Run(0.0f, 1.0f, completion, true);
}

void AlphaFade::StartFadeOut(FadeCompletion completion)
{
    Run(1.0f, 0.0f, completion, false);
}

void AlphaFade::Run(float from, float to, FadeCompletion completion, bool fadeIn)
{
    engine::TweenManager& tweens = engine::TweenManager::Current();
    // Stops the previous fade first, or two tweens would write the same image's colour.
    tweens.Kill(tweenFade);
    // The tween is given only its end value, so the starting alpha is set here.
    fadeImage->SetAlpha(from);
    tweenFade = tweens.Fade(engine::BindProperty<&engine::Image::Color, &engine::Image::SetColor>(fadeImage.Get()), to,
                            fadeDurationAnim, {.ease = fadeEase, .onComplete = [completion, fadeIn] {
                                                   fadeIn ? FadeInDone(completion) : FadeOutDone(completion);
                                               }});
}

} // namespace vantrel
