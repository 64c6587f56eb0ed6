#include "engine/ui/soft_mask.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/render/screen.h"
#include "engine/time/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/frame_drawer.h"
#include "engine/ui/image.h"
#include "tests/engine/render/gl_fixture.h"

using namespace engine;

namespace
{

/// A white cover over the whole screen under a soft mask whose shape is a child widget (the circle
/// fade's layout), drawn by the real renderer over a black frame. At 540×960 the canvas scale is
/// 0.5: a canvas unit is half a pixel.
class SoftMaskDrawing : public testsupport::GlFixture
{
protected:
    void SetUp() override
    {
        GlFixture::SetUp();
        RenderSettings::Current().sky.horizon = Vec4(0, 0, 0, 1); // the frame is cleared to the horizon
        Node* canvasNode = Node::Create("Canvas");
        canvasNode->AddComponent<Canvas>();
        masked = Node::Create("Masked", canvasNode);
        masked->AddComponent<RectTransform>()->Stretch();
        mask = masked->AddComponent<SoftMask>();
        Node* cover = Node::Create("Cover", masked);
        cover->AddComponent<RectTransform>()->Stretch();
        cover->AddComponent<Image>()->SetColor(Vec4(1.0f));
        shape = Node::Create("Shape", masked)->AddComponent<RectTransform>();
        mask->SetShape(shape);
    }

    Raster Draw()
    {
        FrameDrawer drawer(*renderer);
        drawer.Draw(runtime.GetScene());
        return renderer->ReadPixels();
    }

    Runtime runtime;
    Node* masked = nullptr;
    SoftMask* mask = nullptr;
    RectTransform* shape = nullptr;
};

struct MaskCase
{
    const char* name;
    Vec2 size;      // canvas units
    Vec2 position;  // canvas units from the screen's centre
    float scale;    // the shape node's local scale
    float rotation; // degrees about Z
    float feather;
    bool inverted;
};

/// How far a pixel centre lies out along the ellipse: 1 on its edge.
float EllipseRadius(const MaskCase& c, Vec2 pixel)
{
    const Vec2 centre = Vec2(Screen::Width(), Screen::Height()) * 0.5f + c.position * 0.5f;
    const Vec2 radii = c.size * 0.5f * 0.5f * c.scale;
    const float a = -glm::radians(c.rotation);
    const Vec2 d = pixel - centre;
    const Vec2 local(std::cos(a) * d.x - std::sin(a) * d.y, std::sin(a) * d.x + std::cos(a) * d.y);
    return glm::length(local / radii);
}

/// The coverage the mask should give a pixel centre: 1 inside the ellipse, 0 outside, a smoothstep
/// over the inner `feather` of the radius; swapped when inverted.
float Expected(const MaskCase& c, float radius)
{
    const float inside = 1.0f - glm::smoothstep(1.0f - std::max(c.feather, 1e-3f), 1.0f, radius);
    return c.inverted ? 1.0f - inside : inside;
}

/// Places a mask's shape as a case describes.
void Shape(RectTransform& shape, SoftMask& mask, const MaskCase& c)
{
    shape.SetSize(c.size);
    shape.SetAnchoredPosition(c.position);
    shape.GetNode()->SetLocalScale(Vec3(c.scale, c.scale, 1.0f));
    shape.GetNode()->SetLocalEulerAngles(Vec3(0, 0, c.rotation));
    mask.SetFeather(c.feather);
    mask.SetInverted(c.inverted);
}

TEST_F(SoftMaskDrawing, InsideOutsideAndTheFeatheredEdgeFollowTheShape)
{
    const MaskCase cases[] = {
        {"circle", Vec2(400), Vec2(0), 1.0f, 0.0f, 0.2f, false},
        {"hole", Vec2(400), Vec2(0), 1.0f, 0.0f, 0.2f, true},
        {"moved and scaled ellipse", Vec2(400, 200), Vec2(120, -300), 1.5f, 0.0f, 0.5f, false},
        {"turned ellipse, inverted", Vec2(480, 160), Vec2(-80, 200), 1.0f, 90.0f, 0.3f, true},
        {"hard edge", Vec2(300), Vec2(0), 1.0f, 0.0f, 0.0f, false},
    };
    for (const MaskCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Shape(*shape, *mask, c);
        const Raster image = Draw();

        // Every pixel against the ideal coverage, summed by region.
        int wrong = 0;
        int tinted = 0;
        int inside = 0;
        int outside = 0;
        int band = 0;
        float worst = 0.0f;
        Vec2 worstAt(0.0f);
        for (int y = 0; y < image.Height(); ++y)
        {
            for (int x = 0; x < image.Width(); ++x)
            {
                const Vec2 pixel(float(x) + 0.5f, float(y) + 0.5f);
                const float radius = EllipseRadius(c, pixel);
                if (c.feather == 0.0f && std::abs(radius - 1.0f) < 0.02f)
                {
                    continue; // a hard edge: which side a pixel on it falls is up to rounding
                }
                const float expected = Expected(c, radius);
                const Vec4 got = image.At(x, y);
                const float error = std::abs(got.x - expected);
                if (error > 0.04f)
                {
                    ++wrong;
                }
                if (error > worst)
                {
                    worst = error;
                    worstAt = pixel;
                }
                if (std::abs(got.x - got.z) > 0.01f)
                {
                    ++tinted;
                }
                const float masked = c.inverted ? 1.0f - expected : expected;
                masked > 0.99f ? ++inside : masked < 0.01f ? ++outside : ++band;
            }
        }
        EXPECT_EQ(tinted, 0) << "the cover stays white: only its alpha changes";
        EXPECT_EQ(wrong, 0) << "worst error " << worst << " at (" << worstAt.x << ", " << worstAt.y << ")";
        EXPECT_GT(inside, 1000);
        EXPECT_GT(outside, 1000);
        if (c.feather > 0.0f)
        {
            EXPECT_GT(band, 500) << "a feathered edge of some width";
        }
        KeepOnFailure(image, std::string("soft_mask_") + c.name);
    }
}

TEST_F(SoftMaskDrawing, NestedMasksMultiply)
{
    // A second soft mask between the first and the cover, with a shape of its own.
    Node* inner = Node::Create("Inner", masked);
    inner->AddComponent<RectTransform>()->Stretch();
    auto* innerMask = inner->AddComponent<SoftMask>();
    auto* innerShape = Node::Create("Inner Shape", inner)->AddComponent<RectTransform>();
    innerMask->SetShape(innerShape);
    masked->FindChild("Cover")->SetParent(inner, false);

    const struct
    {
        const char* name;
        MaskCase outer;
        MaskCase inner;
    } cases[] = {
        {"two overlapping circles",
         {"", Vec2(600), Vec2(-150, 0), 1.0f, 0.0f, 0.6f, false},
         {"", Vec2(600), Vec2(150, 0), 1.0f, 0.0f, 0.6f, false}},
        {"a hole in a circle: a ring",
         {"", Vec2(800), Vec2(0), 1.0f, 0.0f, 0.5f, false},
         {"", Vec2(640), Vec2(0, 100), 1.0f, 0.0f, 0.6f, true}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Shape(*shape, *mask, c.outer);
        Shape(*innerShape, *innerMask, c.inner);
        const Raster image = Draw();
        int wrong = 0;
        int both = 0; // pixels that only the product explains: each mask alone lets part through
        for (int y = 0; y < image.Height(); y += 2)
        {
            for (int x = 0; x < image.Width(); x += 2)
            {
                const Vec2 pixel(float(x) + 0.5f, float(y) + 0.5f);
                const float a = Expected(c.outer, EllipseRadius(c.outer, pixel));
                const float b = Expected(c.inner, EllipseRadius(c.inner, pixel));
                wrong += std::abs(image.At(x, y).x - a * b) > 0.04f ? 1 : 0;
                both += a > 0.2f && a < 0.8f && b > 0.2f && b < 0.8f ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(both, 200) << "the feathered bands overlap";
        KeepOnFailure(image, std::string("soft_mask_nested_") + c.name);
    }
}

TEST_F(SoftMaskDrawing, AShapeScaledToNothingAndADisabledMask)
{
    shape->SetSize(Vec2(400));
    shape->GetNode()->SetLocalScale(Vec3(0.0f));
    // A sibling after the masked node is drawn without the mask.
    Node* badge = Node::Create("Badge", masked->Parent());
    auto* badgeRect = badge->AddComponent<RectTransform>();
    badgeRect->SetAnchors(Vec2(0.0f), Vec2(0.0f));
    badgeRect->SetPivot(Vec2(0.0f));
    badgeRect->SetSize(Vec2(100));
    badge->AddComponent<Image>()->SetColor(Vec4(1, 0, 0, 1));

    struct Case
    {
        bool inverted;
        bool enabled;
        float cover; // the cover's brightness everywhere
    };
    const Case cases[] = {
        {true, true, 1.0f},   // the circle fade closed: the hole is gone and the cover hides the screen
        {false, true, 0.0f},  // nothing left inside
        {false, false, 1.0f}, // off: the cover is whole
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "inverted " << c.inverted << ", enabled " << c.enabled);
        mask->SetInverted(c.inverted);
        mask->SetEnabled(c.enabled);
        const Raster image = Draw();
        const Vec2 probes[] = {Vec2(270, 480), Vec2(5, 955), Vec2(535, 5), Vec2(300, 200)};
        for (Vec2 p : probes)
        {
            EXPECT_NEAR(image.At(int(p.x), int(p.y)).y, c.cover, 0.01f) << p.x << ", " << p.y;
        }
        EXPECT_EQ(image.At(20, 20), Vec4(1, 0, 0, 1)) << "the badge after the masked node";
        KeepOnFailure(image, "soft_mask_degenerate");
    }
}

} // namespace
