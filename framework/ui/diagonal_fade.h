#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/ease.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/fade_base.h"

namespace vantrel
{

/// Two large square panels that fade in at the centre and slide apart diagonally (fade in), or slide
/// together and fade away (fade out). The slide is half the first square's width on each axis,
/// worked out when the style wakes.
class DiagonalFade : public FadeBase
{
public:
    struct Settings
    {
        engine::RectTransform* fadeSquare1 = nullptr;
        engine::RectTransform* fadeSquare2 = nullptr;
        engine::Image* fadeImage1 = nullptr;
        engine::Image* fadeImage2 = nullptr;
        float fadeDurationAnim = 0.4f;
        engine::Ease backgroundEase = engine::Ease::OutQuad;
        engine::Ease diagonalEase = engine::Ease::InOutCubic;
    };
    void Configure(const Settings& settings);

    void Awake() override;
    void StartFadeIn(FadeCompletion completion) override;
    void StartFadeOut(FadeCompletion completion) override;

    engine::Vec2 TargetFadeSquare() const { return targetFadeSquare; }

private:
    engine::Ref<engine::RectTransform> fadeSquare1;
    engine::Ref<engine::RectTransform> fadeSquare2;
    engine::Ref<engine::Image> fadeImage1;
    engine::Ref<engine::Image> fadeImage2;
    float fadeDurationAnim = 0.4f;
    engine::Ease backgroundEase = engine::Ease::OutQuad;
    engine::Ease diagonalEase = engine::Ease::InOutCubic;
    engine::Vec2 targetFadeSquare{0.0f};
};

} // namespace vantrel
