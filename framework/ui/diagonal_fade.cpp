/*
 * Moves two square panels along a diagonal while fading their images, using four separate tweens
 * that overlap in time instead of a sequence. Awake derives the slide distance from the first
 * square, so Configure has to come before it; the fades then use that stored offset with opposite
 * signs for the two squares. Of the four tweens, only the second image's fade reports the end.
 */
#include "framework/ui/diagonal_fade.h"

#include "engine/tween/tween_manager.h"

namespace vantrel
{

namespace
{

engine::TweenProperty<engine::Vec4> ColourOf(engine::Image* image)
{
    return engine::BindProperty<&engine::Image::Color, &engine::Image::SetColor>(image);
}

engine::TweenProperty<engine::Vec2> PlaceOf(engine::RectTransform* square)
{
    return engine::BindProperty<&engine::RectTransform::AnchoredPosition, &engine::RectTransform::SetAnchoredPosition>(
        square);
}

} // namespace

void DiagonalFade::Configure(const Settings& settings)
{
    fadeSquare1 = settings.fadeSquare1;
    fadeSquare2 = settings.fadeSquare2;
    fadeImage1 = settings.fadeImage1;
    fadeImage2 = settings.fadeImage2;
    fadeDurationAnim = settings.fadeDurationAnim;
    backgroundEase = settings.backgroundEase;
    diagonalEase = settings.diagonalEase;
}

void DiagonalFade::Awake()
{
    // A first square 800 wide gives an offset of (400, 400); with no square set the offset is zero
    // and the panels do not slide.
    const float w = fadeSquare1 ? fadeSquare1->Size().x : 0.0f;
    targetFadeSquare = engine::Vec2(w / 2.0f, w / 2.0f);
}

void DiagonalFade::StartFadeIn(FadeCompletion completion)
{
    engine::TweenManager& tweens = engine::TweenManager::Current();
    const float d = fadeDurationAnim;
    fadeImage1->SetAlpha(0.0f);
    fadeImage2->SetAlpha(0.0f);
    fadeSquare1->SetAnchoredPosition(engine::Vec2(0.0f));
    fadeSquare2->SetAnchoredPosition(engine::Vec2(0.0f));
    tweens.Fade(ColourOf(fadeImage1.Get()), 1.0f, d, {.ease = backgroundEase});
    // Completion hangs on one of two equal fades, so it is reported once. With d = 0.4 that is at
    // 0.4 seconds, while the slides below run from 0.2 to 0.6.
    tweens.Fade(ColourOf(fadeImage2.Get()), 1.0f, d,
                {.ease = backgroundEase, .onComplete = [completion] { FadeInDone(completion); }});
    tweens.To(PlaceOf(fadeSquare1.Get()), -targetFadeSquare, d, {.delay = 0.5f * d, .ease = diagonalEase});
    tweens.To(PlaceOf(fadeSquare2.Get()), targetFadeSquare, d, {.delay = 0.5f * d, .ease = diagonalEase});
}

void DiagonalFade::StartFadeOut(FadeCompletion completion)
{
    engine::TweenManager& tweens = engine::TweenManager::Current();
    const float d = fadeDurationAnim;
    fadeImage1->SetAlpha(1.0f);
    fadeImage2->SetAlpha(1.0f);
    // Starts from the places where a fade in leaves the squares, so the two directions join
    // without a jump.
    fadeSquare1->SetAnchoredPosition(targetFadeSquare);
    fadeSquare2->SetAnchoredPosition(-targetFadeSquare);
    tweens.Fade(ColourOf(fadeImage1.Get()), 0.0f, d, {.delay = 0.5f * d, .ease = backgroundEase});
    // The delay makes the fades end last: with d = 0.4 the slides finish at 0.4 seconds and the
    // fades run from 0.2 to 0.6, so completion comes after all movement.
    tweens.Fade(ColourOf(fadeImage2.Get()), 0.0f, d,
                {.delay = 0.5f * d, .ease = backgroundEase, .onComplete = [completion] { FadeOutDone(completion); }});
    tweens.To(PlaceOf(fadeSquare1.Get()), engine::Vec2(0.0f), d, {.ease = diagonalEase});
    tweens.To(PlaceOf(fadeSquare2.Get()), engine::Vec2(0.0f), d, {.ease = diagonalEase});
}

} // namespace vantrel
