#pragma once

#include "engine/core/ref.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_sequence.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/soft_mask.h"
#include "framework/ui/fade_base.h"

namespace vantrel
{

/// A cover with a round hole: fading in, the cover appears around a large hole that then closes to a
/// dot; fading out, the dot opens wide and the cover fades away. The hole is a soft mask cut by
/// the circle widget; it is on only while the fade runs.
class CircleFade : public FadeBase
{
public:
    struct Settings
    {
        engine::Image* fadeImage = nullptr;
        engine::RectTransform* circleTransform = nullptr;
        engine::SoftMask* softMask = nullptr;
        float circleTargetScale = 3.0f;
        float fadeDurationAnim = 0.4f;
        engine::Ease backgroundEase = engine::Ease::OutQuad;
        engine::Ease circledEase = engine::Ease::InOutCubic;
    };
    void Configure(const Settings& settings);

    void StartFadeIn(FadeCompletion completion) override;
    void StartFadeOut(FadeCompletion completion) override;

    static constexpr float ClosedScale = 0.1f;
    /// Seconds the circle takes to close or open.
    static constexpr float CircleDuration = 1.0f;

private:
    /// Stops the running fade, sets the start look and opens the sequence that ends with `done`.
    engine::TweenSequence BeginFade(float alpha, float circleScale, void (*done)(FadeCompletion),
                                    FadeCompletion completion);

    engine::Ref<engine::Image> fadeImage;
    engine::Ref<engine::RectTransform> circleTransform;
    engine::Ref<engine::SoftMask> softMask;
    float circleTargetScale = 3.0f;
    float fadeDurationAnim = 0.4f;
    engine::Ease backgroundEase = engine::Ease::OutQuad;
    engine::Ease circledEase = engine::Ease::InOutCubic;
    engine::TweenHandle tweenFade;
};

} // namespace vantrel
