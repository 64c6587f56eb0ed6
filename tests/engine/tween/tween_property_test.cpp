// Property tweens on real widgets: colour, alpha, fill, anchored position and size are one
// binding each.

#include "engine/tween/tween_property.h"

#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/tween/tween_fixture.h"

using namespace engine;
using tweentest::TweenTest;

TEST_F(TweenTest, WidgetPropertiesTweenThroughBoundGettersAndSetters)
{
    Node* node = Node::Create("panel");
    auto* rect = node->AddComponent<RectTransform>();
    auto* image = node->AddComponent<Image>();
    image->SetColor(Vec4(0.2f, 0.4f, 0.6f, 1.0f));
    image->SetFillAmount(1.0f);
    rect->SetAnchoredPosition(Vec2(282, 300));

    const TweenOptions linear{.ease = Ease::Linear};
    // Bound to the whole colour, yet only alpha moves: w goes from 1 to 0 and the other three
    // channels keep their values.
    tweens.Fade(BindProperty<&Graphic::Color, &Graphic::SetColor>(image), 0.0f, 0.5f, linear);
    tweens.To(BindProperty<&Image::FillAmount, &Image::SetFillAmount>(image), 0.0f, 0.5f, linear);
    tweens.To(BindProperty<&RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition>(rect), Vec2(282, 420),
              0.5f, {.ease = Ease::InOutSine});
    tweens.To(BindProperty<&RectTransform::SizeDelta, &RectTransform::SetSizeDelta>(rect), Vec2(400, 92), 0.5f);

    Run(0.25);
    EXPECT_FLOAT_EQ(image->Color().w, 0.5f);
    EXPECT_FLOAT_EQ(image->Color().x, 0.2f); // the hue stays
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.5f);
    // InOutSine is at one half at half time, so y is 300 + (420 - 300) / 2 = 360.
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 360.0f);
    Run(0.25);
    // The ends are compared exactly, so a widget is left on the requested values with no rounding
    // residue, such as a trace of alpha.
    EXPECT_EQ(image->Color(), Vec4(0.2f, 0.4f, 0.6f, 0.0f));
    EXPECT_EQ(image->FillAmount(), 0.0f);
    EXPECT_EQ(rect->AnchoredPosition(), Vec2(282, 420));
    EXPECT_EQ(rect->SizeDelta(), Vec2(400, 92));
}

TEST_F(TweenTest, IntPropertiesMoveInWholeSteps)
{
    auto* gauge = Node::Create("counter")->AddComponent<tweentest::Gauge>();
    int shown = 0;
    // The gauge serves only as the target that the tween's life is tied to; the number itself
    // lives in `shown`.
    tweens.To(TweenProperty<int>{gauge, [&] { return shown; }, [&](int v) { shown = v; }}, 10, 1.0f,
              {.ease = Ease::Linear});
    // Eighteen frames of 1/64 s, so the exact value is 10 * 0.28125 = 2.8125. Cutting off the
    // fraction would show 2, which is how this tells rounding from truncation.
    Run(0.28125);
    EXPECT_EQ(shown, 3); // 2.8 rounds to 3
    Run(1.0);
    EXPECT_EQ(shown, 10);
}
