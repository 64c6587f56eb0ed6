#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "game/rigs/hands_rig.h"
#include "game/ui/preview_skin_for_shop.h"
#include "tests/game/ui/screens_fixture.h"

namespace
{

using engine::Vec2;
using engine::Vec3;
using game::GameDataManager;

/// The shop's 3D hands preview as the player sees it: where its model and backdrop land on the screen, measured
/// against the shop's own preview window on screens of several shapes.
class ShopPreview : public testsupport::ScreensTest
{
protected:
    static constexpr const char* Camera = "Game Scene/Player Look/Main Camera";

    void TearDown() override { engine::Screen::Reset(); }

    /// Shows the preview of that skin on a screen of that size, fitted on the next frame.
    void ShowOn(int width, int height, int skin)
    {
        engine::Screen::SetSize(width, height);
        game::PreviewSkinForShop::ShowSkinPreviewAction(true);
        game::PreviewSkinForShop::UpdateSkinPreviewAction(skin);
        harness.StepFrames(1);
    }

    static engine::Node* Preview() { return app::GameHarness::FindNode(std::string(Camera) + "/Shop Skin Preview"); }

    /// The shop's window in screen pixels: min and max corners.
    static std::pair<Vec2, Vec2> Window()
    {
        const engine::Node* area = Find("Main Menu/Shop/Preview Area");
        Vec2 corners[4];
        area->GetComponent<engine::RectTransform>()->ScreenCorners(corners);
        return {corners[0], corners[2]};
    }

    /// A point of the world on the screen, in pixels from the bottom left, and its depth ahead of the camera.
    static Vec3 OnScreen(Vec3 world)
    {
        const engine::Node* cameraNode = app::GameHarness::FindNode(Camera);
        const Vec3 p = cameraNode->InverseTransformPoint(world);
        const float slope = std::tan(0.5f * glm::radians(cameraNode->GetComponent<engine::Camera>()->FieldOfView()));
        const float width = float(engine::Screen::Width());
        const float height = float(engine::Screen::Height());
        return Vec3(0.5f * width * (1.0f + p.x / (p.z * slope * engine::Screen::Aspect())),
                    0.5f * height * (1.0f + p.y / (p.z * slope)), p.z);
    }

    /// The corners of a renderer's mesh bounds on the screen.
    static std::vector<Vec3> Corners(const engine::MeshRenderer& renderer)
    {
        const Vec3 low = renderer.GetMesh()->BoundsMin();
        const Vec3 high = renderer.GetMesh()->BoundsMax();
        std::vector<Vec3> corners;
        for (int i = 0; i < 8; ++i)
        {
            const Vec3 local(i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z);
            corners.push_back(OnScreen(renderer.GetNode()->TransformPoint(local)));
        }
        return corners;
    }

    /// The model's renderers: the gloves or the sleeves.
    engine::Node* Model() const { return Preview()->GetComponent<game::PreviewSkinForShop>()->CurrentSkinPreview(); }
    std::vector<engine::MeshRenderer*> Renderers() const
    {
        return Model()->GetComponentsInChildren<engine::MeshRenderer>(true);
    }
    /// How much nearer the camera the gloves are than the sleeves (mean depth of their bounds' middles).
    float GlovesAhead() const
    {
        float gloves = 0.0f;
        float sleeves = 0.0f;
        for (const engine::MeshRenderer* renderer : Renderers())
        {
            const Vec3 middle = 0.5f * (renderer->GetMesh()->BoundsMin() + renderer->GetMesh()->BoundsMax());
            const float depth = OnScreen(renderer->GetNode()->TransformPoint(middle)).z;
            (renderer->GetNode()->Name().ends_with("Hand") ? gloves : sleeves) += depth;
        }
        return sleeves - gloves;
    }
};

TEST_F(ShopPreview, TheModelStaysInTheWindowThroughAWholeTurnOnEveryScreen)
{
    Load(0);
    const struct
    {
        int width, height;
    } screens[] = {{540, 960}, {1080, 2340}, {1536, 2048}, {720, 1280}};
    // The skins of every hands mesh: the plain gloves, the armoured ones and the gauntlets with their wide cuffs.
    const int skins[] = {0, 8, 14};
    for (const auto& screen : screens)
    {
        for (const int skin : skins)
        {
            SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height) + " skin " +
                         std::to_string(skin));
            ShowOn(screen.width, screen.height, skin);
            const auto [low, high] = Window();
            engine::Node* turntable = Model()->Parent();
            Vec2 seenLow(1e9f);
            Vec2 seenHigh(-1e9f);
            float farthest = 0.0f;
            for (int step = 0; step < 24; ++step)
            {
                turntable->SetLocalRotation(engine::EulerDegrees(0.0f, 15.0f * float(step), 0.0f));
                for (const engine::MeshRenderer* renderer : Renderers())
                {
                    for (const Vec3 corner : Corners(*renderer))
                    {
                        seenLow = glm::min(seenLow, Vec2(corner));
                        seenHigh = glm::max(seenHigh, Vec2(corner));
                        farthest = std::max(farthest, corner.z);
                    }
                }
            }
            EXPECT_GT(seenLow.x, low.x);
            EXPECT_GT(seenLow.y, low.y);
            EXPECT_LT(seenHigh.x, high.x);
            EXPECT_LT(seenHigh.y, high.y);
            // Neither lost in the window: it takes up most of its height.
            EXPECT_GT(seenHigh.y - seenLow.y, 0.6f * (high.y - low.y));
            // The backdrop behind the model covers the window, edge to edge, and no more than a hair beyond it.
            const engine::Node* backdrop = Preview()->FindChild("Backdrop");
            const auto* quad = backdrop->GetComponent<engine::MeshRenderer>();
            Vec2 backLow(1e9f);
            Vec2 backHigh(-1e9f);
            for (const Vec3 corner : Corners(*quad))
            {
                backLow = glm::min(backLow, Vec2(corner));
                backHigh = glm::max(backHigh, Vec2(corner));
                EXPECT_GT(corner.z, farthest);
            }
            const float tolerance = 0.01f * (high.y - low.y) + 1.0f;
            EXPECT_NEAR(backLow.y, low.y, tolerance);
            EXPECT_NEAR(backHigh.y, high.y, tolerance);
            EXPECT_LE(backLow.x, low.x);
            EXPECT_GE(backHigh.x, high.x);
        }
    }
}

TEST_F(ShopPreview, TheGlovesFaceTheViewerMostOfATurn)
{
    Load(0);
    ShowOn(540, 960, GameDataManager::CurrentSkinIndex());
    int ahead = 0;
    const int frames = int(game::PreviewSkinForShop::TurnSeconds * 30.0f);
    for (int frame = 0; frame < frames; ++frame)
    {
        harness.StepSeconds(1.0 / 30.0);
        ahead += GlovesAhead() > 0.0f ? 1 : 0;
    }
    EXPECT_GT(ahead, frames * 6 / 10);
    EXPECT_LT(ahead, frames); // it does turn round
}

TEST_F(ShopPreview, GoesWithTheShopAndNeverShowsInTheMenuOrInPlay)
{
    Load(0);
    engine::Node* preview = Preview();
    EXPECT_FALSE(preview->ActiveInHierarchy());
    ASSERT_TRUE(harness.Press("Shop Button"));
    harness.StepFrames(1);
    EXPECT_TRUE(preview->ActiveInHierarchy());
    ASSERT_TRUE(harness.Press("Return Button"));
    harness.StepFrames(1);
    EXPECT_FALSE(preview->ActiveInHierarchy());
    // The shop hidden with the menu's screen under it, without its return button.
    ASSERT_TRUE(harness.Press("Shop Button"));
    harness.StepFrames(1);
    Find("Main Menu")->SetActive(false);
    EXPECT_FALSE(preview->ActiveInHierarchy());
    Find("Main Menu")->SetActive(true);
    ASSERT_TRUE(harness.Press("Return Button"));
    harness.StepSeconds(0.5);
    ASSERT_TRUE(harness.Press("Play Button").Value());
    harness.StepSeconds(1.0);
    EXPECT_FALSE(preview->ActiveInHierarchy());
}

} // namespace
