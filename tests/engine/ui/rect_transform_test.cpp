#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"

using namespace engine;

namespace
{

using RectLayout = testsupport::UiFixture;

void ExpectCorners(const RectTransform& rect, Vec2 bottomLeft, Vec2 topRight)
{
    Vec2 corners[4];
    rect.ScreenCorners(corners);
    EXPECT_NEAR(corners[0].x, bottomLeft.x, 1e-3f);
    EXPECT_NEAR(corners[0].y, bottomLeft.y, 1e-3f);
    EXPECT_NEAR(corners[2].x, topRight.x, 1e-3f);
    EXPECT_NEAR(corners[2].y, topRight.y, 1e-3f);
}

TEST_F(RectLayout, TheReferenceResolutionIsScaledToFitTheScreen)
{
    struct Case
    {
        int width;
        int height;
        float scale;
        Vec2 canvasSize;
    };
    const Case cases[] = {
        {540, 960, 0.5f, {1080, 1920}},      // the default portrait window
        {1080, 1920, 1.0f, {1080, 1920}},    // the reference itself
        {1080, 1080, 0.5625f, {1920, 1920}}, // wider than the reference: height decides, canvas widens
        {540, 1920, 0.5f, {1080, 3840}},     // narrower: width decides, canvas grows taller
    };
    for (const Case& c : cases)
    {
        Screen::SetSize(c.width, c.height);
        EXPECT_FLOAT_EQ(canvas->ScaleFactor(), c.scale) << c.width << "x" << c.height;
        EXPECT_NEAR(canvas->Size().x, c.canvasSize.x, 1e-2f);
        EXPECT_NEAR(canvas->Size().y, c.canvasSize.y, 1e-2f);
        ExpectCorners(*canvasNode->GetComponent<RectTransform>(), Vec2(0.0f), Vec2(float(c.width), float(c.height)));
    }
}

TEST_F(RectLayout, AnchorsPivotAndAnchoredPositionPlaceTheRectangle)
{
    // Pinned to the top-right corner, 20 units in and 30 down, pivot at its own top right.
    RectTransform* badge = Widget("Badge", Vec2(-20, -30), Vec2(200, 100));
    badge->SetAnchors(Vec2(1, 1), Vec2(1, 1));
    badge->SetPivot(Vec2(1, 1));
    ExpectCorners(*badge, Vec2((1080 - 220) * 0.5f, (1920 - 130) * 0.5f), Vec2((1080 - 20) * 0.5f, (1920 - 30) * 0.5f));

    // Stretched over the canvas with a 50-unit margin all round.
    RectTransform* panel = Widget("Panel", Vec2(0.0f), Vec2(-100, -100));
    panel->SetAnchors(Vec2(0, 0), Vec2(1, 1));
    EXPECT_EQ(panel->Size(), Vec2(980, 1820));
    ExpectCorners(*panel, Vec2(25, 25), Vec2(515, 935));

    // A child anchored to the panel's bottom edge, pivot at its bottom centre.
    RectTransform* bar = Widget("Bar", Vec2(0, 10), Vec2(400, 40), panel->GetNode());
    bar->SetAnchors(Vec2(0.5f, 0), Vec2(0.5f, 0));
    bar->SetPivot(Vec2(0.5f, 0));
    ExpectCorners(*bar, Vec2(270 - 100, 25 + 5), Vec2(270 + 100, 25 + 25));

    // Setting a size under stretching anchors changes the size delta, not the anchors.
    panel->SetSize(Vec2(500, 500));
    EXPECT_EQ(panel->SizeDelta(), Vec2(500 - 1080, 500 - 1920));
}

TEST_F(RectLayout, ScaleAndRotationTurnAboutThePivot)
{
    RectTransform* icon = Widget("Icon", Vec2(0.0f), Vec2(100, 50));
    icon->SetPivot(Vec2(0, 0));
    icon->GetNode()->SetLocalScale(Vec3(2, 2, 1));
    ExpectCorners(*icon, Vec2(270, 480), Vec2(270 + 100, 480 + 50));
    icon->GetNode()->SetLocalScale(Vec3(1.0f));
    icon->GetNode()->SetLocalEulerAngles(Vec3(0, 0, 90)); // a quarter turn anticlockwise about the pivot
    Vec2 corners[4];
    icon->ScreenCorners(corners);
    EXPECT_NEAR(corners[1].x, 270.0f, 1e-3f); // the bottom-right corner swings up above the pivot
    EXPECT_NEAR(corners[1].y, 480.0f + 50.0f, 1e-3f);
    EXPECT_TRUE(icon->ContainsScreenPoint(Vec2(260, 500)));
    EXPECT_FALSE(icon->ContainsScreenPoint(Vec2(280, 500)));
    icon->GetNode()->SetLocalScale(Vec3(0.0f));
    EXPECT_FALSE(icon->ContainsScreenPoint(Vec2(270, 480))); // scaled to nothing contains nothing
}

} // namespace
