#pragma once

#include "engine/core/ref.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/image.h"
#include "framework/ui/fade_base.h"

namespace vantrel
{

/// Fades a full-screen image in (alpha 0 to 1) or out (1 to 0) over fadeDurationAnim seconds.
class AlphaFade : public FadeBase
{
public:
    void Configure(engine::Image* image, float duration, engine::Ease ease);

    void StartFadeIn(FadeCompletion completion) override;
    void StartFadeOut(FadeCompletion completion) override;

private:
    void Run(float from, float to, FadeCompletion completion, bool fadeIn);

    engine::Ref<engine::Image> fadeImage;
    float fadeDurationAnim = 0.5f;
    engine::Ease fadeEase = engine::Ease::InOutQuad;
    engine::TweenHandle tweenFade;
};

} // namespace vantrel
