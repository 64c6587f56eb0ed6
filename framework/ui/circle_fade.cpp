/*
 * Covers and uncovers the screen with an image that has a round hole, as a sequence of two steps
 * run one after the other. Both directions start in BeginFade, which stops the earlier fade and
 * sets the start look, and each then appends its own steps. The widgets from Configure are used
 * without a test, so it has to run first.
 */
#include "framework/ui/circle_fade.h"

#include "engine/core/node.h"
#include "engine/tween/tween_manager.h"

namespace vantrel
{

namespace
{

engine::TweenProperty<engine::Vec4> ColourOf(engine::Image* image)
{
    return engine::BindProperty<&engine::Image::Color, &engine::Image::SetColor>(image);
}

} // namespace

void CircleFade::Configure(const Settings& settings)
{
    fadeImage = settings.fadeImage;
    circleTransform = settings.circleTransform;
    softMask = settings.softMask;
    circleTargetScale = settings.circleTargetScale;
    fadeDurationAnim = settings.fadeDurationAnim;
    backgroundEase = settings.backgroundEase;
    circledEase = settings.circledEase;
}

engine::TweenSequence CircleFade::BeginFade(float alpha, float circleScale, void (*done)(FadeCompletion),
                                            FadeCompletion completion)
{
    engine::TweenManager& tweens = engine::TweenManager::Current();
    tweens.Kill(tweenFade);
    softMask->SetEnabled(true);
    fadeImage->SetAlpha(alpha);
    circleTransform->GetNode()->SetLocalScale(engine::Vec3(circleScale));
    // The callback gets its own Ref, so it can tell whether the mask still exists when the
    // sequence ends.
    const engine::Ref<engine::SoftMask> mask = softMask;
    return tweens.Sequence({.target = this,
                            .onComplete = [mask, done, completion]
                            {
                                if (mask)
                                {
                                    // Switched off before completion is reported. After a fade in,
                                    // this also removes the dot left at ClosedScale, so the cover
                                    // is whole.
                                    mask->SetEnabled(false);
                                }
                                done(completion);
                            }});
}

void CircleFade::StartFadeIn(FadeCompletion completion)
{
    engine::TweenManager& tweens = engine::TweenManager::Current();
    engine::Node* circle = circleTransform->GetNode();
    // BeginFade is evaluated before the Append arguments, so the start alpha and scale are in
    // place when the tweens are made. With the default settings the cover appears in 0.4 seconds
    // and the hole shrinks from 3.0 to 0.1 in 1 second, 1.4 in all.
    tweenFade = BeginFade(0.0f, circleTargetScale, &FadeInDone, std::move(completion))
                    .Append(tweens.Fade(ColourOf(fadeImage.Get()), 1.0f, fadeDurationAnim, {.ease = backgroundEase}))
                    .Append(tweens.Scale(circle, ClosedScale, CircleDuration, {.ease = circledEase}));
}

void CircleFade::StartFadeOut(FadeCompletion completion)
{
    engine::TweenManager& tweens = engine::TweenManager::Current();
    engine::Node* circle = circleTransform->GetNode();
    // The same steps in reverse: the hole has to open before the cover fades, or its opening would
    // not be seen.
    tweenFade = BeginFade(1.0f, ClosedScale, &FadeOutDone, std::move(completion))
                    .Append(tweens.Scale(circle, circleTargetScale, CircleDuration, {.ease = circledEase}))
                    .Append(tweens.Fade(ColourOf(fadeImage.Get()), 0.0f, fadeDurationAnim, {.ease = backgroundEase}));
}

} // namespace vantrel
