#include "engine/render/gl_renderer.h"

#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/overlay_draw_list.h"
#include "engine/render/particle_effect.h"
#include "engine/render/render_settings.h"
#include "engine/render/rope_renderer.h"
#include "engine/render/screen.h"
#include "engine/render/window.h"
#include "engine/time/runtime.h"
#include "tests/support/temp_dir.h"

using namespace engine;

namespace
{

/// One hidden window and renderer for the whole suite (SDL's offscreen driver under CTest), and a
/// fresh runtime with a camera at (0, 3, −8) looking at the origin for every test.
class GlRendering : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        WindowSettings settings;
        settings.hidden = true;
        std::string error;
        window = Window::Create(settings, error).release();
        ASSERT_NE(window, nullptr) << error;
        renderer = GlRenderer::Create(error).release();
        ASSERT_NE(renderer, nullptr) << error;
    }
    static void TearDownTestSuite()
    {
        delete renderer;
        delete window;
        renderer = nullptr;
        window = nullptr;
    }

    void SetUp() override
    {
        ASSERT_NE(renderer, nullptr);
        RenderSettings::Reset();
        window->RefreshScreenSize();
        Node* node = Node::Create("Camera");
        node->SetPosition(Vec3(0, 3, -8));
        node->LookAt(Vec3(0, 0.5f, 0));
        camera = node->AddComponent<Camera>();
    }
    void TearDown() override { RenderSettings::Reset(); }

    Raster Render()
    {
        renderer->RenderScene(runtime.GetScene(), camera);
        return renderer->ReadPixels();
    }

    static MeshRenderer* AddMesh(const char* name, Mesh mesh, MaterialPtr material, Vec3 position)
    {
        Node* node = Node::Create(name);
        node->SetPosition(position);
        return node->AddComponent<MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)), std::move(material));
    }

    /// The pixel under a world point.
    Vec4 At(const Raster& image, Vec3 world) const
    {
        const Vec3 s = camera->WorldToScreenPoint(world);
        return image.At(int(s.x), int(s.y));
    }

    static inline Window* window = nullptr;
    static inline GlRenderer* renderer = nullptr;
    Runtime runtime;
    Camera* camera = nullptr;
};

TEST_F(GlRendering, DrawsTheSkyGradientAndALitFloorUnderFog)
{
    RenderSettings& s = RenderSettings::Current();
    s.sky.top = Vec4(0.0f, 0.0f, 1.0f, 1.0f);
    s.sky.horizon = Vec4(1.0f, 1.0f, 1.0f, 1.0f);
    s.fogColor = Vec4(1.0f, 1.0f, 1.0f, 1.0f);
    s.fogStart = 10.0f;
    s.fogEnd = 40.0f;
    AddMesh("Floor", MeshFactory::Plane(200, 200), Material::Create(Vec4(0.1f, 0.6f, 0.1f, 1)), Vec3(0.0f));
    const Raster image = Render();
    ASSERT_EQ(image.Width(), Screen::Width());
    ASSERT_EQ(image.Height(), Screen::Height());

    const Vec4 skyTop = image.At(Screen::Width() / 2, Screen::Height() - 2);
    EXPECT_GT(skyTop.z, skyTop.x + 0.2f) << "the top of the screen shows the sky's top colour";
    const Vec4 nearFloor = image.At(Screen::Width() / 2, 5);
    EXPECT_GT(nearFloor.y, nearFloor.x + 0.2f) << "the floor close to the camera keeps its green";
    const Vec4 farFloor = At(image, Vec3(0, 0, 60));
    EXPECT_GT(farFloor.x, 0.9f) << "beyond the fog's end the floor is the fog's colour";
    EXPECT_GT(farFloor.z, 0.9f);
}

TEST_F(GlRendering, RecolouringOneRendererLeavesTheOthersThatShareItsMaterial)
{
    const MaterialPtr red = Material::Create(Vec4(1, 0, 0, 1));
    const Mesh box = MeshFactory::Box(Vec3(1.0f));
    MeshRenderer* left = AddMesh("Left", box, red, Vec3(-1.5f, 0.5f, 0));
    MeshRenderer* right = AddMesh("Right", box, red, Vec3(1.5f, 0.5f, 0));
    left->GetMaterial().SetColor(Vec4(0, 0, 1, 1));
    EXPECT_TRUE(left->HasInstanceMaterial());
    EXPECT_EQ(right->SharedMaterial(), red);
    EXPECT_EQ(red->Color(), Vec4(1, 0, 0, 1));

    const Raster image = Render();
    const Vec4 l = At(image, Vec3(-1.5f, 0.5f, -0.5f));
    const Vec4 r = At(image, Vec3(1.5f, 0.5f, -0.5f));
    EXPECT_GT(l.z, 0.3f);
    EXPECT_LT(l.x, 0.1f);
    EXPECT_GT(r.x, 0.3f);
    EXPECT_LT(r.z, 0.1f);
    EXPECT_LE(renderer->Stats().drawCalls, 3u) << "both boxes share one instanced draw after the sky";
}

TEST_F(GlRendering, TexturesRopesParticlesAndClipsReachThePixels)
{
    Raster checker(2, 2, Vec4(1, 1, 0, 1));
    AddMesh("Panel", MeshFactory::Box(Vec3(2, 2, 0.1f)),
            Material::Create(Vec4(1.0f), Texture::FromRaster(checker, Texture::Filter::Nearest)), Vec3(0, 1, 0));
    auto* rope = Node::Create("Rope")->AddComponent<RopeRenderer>();
    rope->SetPoints({Vec3(-3, 2.5f, -1), Vec3(0, 2.0f, -1), Vec3(3, 2.5f, -1)});
    rope->SetColor(Vec4(1, 0, 1, 1));
    rope->SetRadius(0.1f);
    Node* sparks = Node::Create("Sparks");
    sparks->SetPosition(Vec3(-2, 0.5f, -2));
    ParticleEffectSettings fx;
    fx.speed = Vec2(0.0f);
    fx.startSize = Vec2(1.0f);
    fx.startColor = fx.endColor = Vec4(0, 1, 1, 1);
    fx.blend = ParticleEffectSettings::Blend::Alpha;
    sparks->AddComponent<ParticleEffect>(fx)->Emit(5);

    const Raster image = Render();
    const Vec4 panel = At(image, Vec3(0.3f, 1.2f, -0.05f));
    EXPECT_GT(panel.x, 0.3f); // the face looks away from the light: ambient only
    EXPECT_GT(panel.y, 0.3f);
    EXPECT_LT(panel.z, 0.2f) << "the texture's yellow";
    const Vec4 ropePixel = At(image, Vec3(0, 2.0f, -1));
    EXPECT_GT(ropePixel.x, 0.3f);
    EXPECT_GT(ropePixel.z, 0.3f);
    EXPECT_LT(ropePixel.y, 0.2f) << "the rope's magenta";
    const Vec4 spark = At(image, Vec3(-2, 0.5f, -2));
    EXPECT_GT(spark.y, 0.7f);
    EXPECT_GT(spark.z, 0.7f);
    EXPECT_EQ(renderer->Stats().ropes, 1u);
    EXPECT_EQ(renderer->Stats().particles, 5u);

    // A clip keeps a full-screen quad to the left half.
    OverlayDrawList overlay;
    const float w = float(Screen::Width());
    const float h = float(Screen::Height());
    const OverlayVertex clip[4] = {{Vec2(0, 0), Vec2(0), Vec4(1)},
                                   {Vec2(w / 2, 0), Vec2(0), Vec4(1)},
                                   {Vec2(w / 2, h), Vec2(0), Vec4(1)},
                                   {Vec2(0, h), Vec2(0), Vec4(1)}};
    const std::uint32_t quad[6] = {0, 1, 2, 0, 2, 3};
    overlay.PushClip(clip, quad);
    const Vec4 black(0, 0, 0, 1);
    overlay.AddQuad(nullptr, false,
                    {{Vec2(0, 0), Vec2(0), black},
                     {Vec2(w, 0), Vec2(0), black},
                     {Vec2(w, h), Vec2(0), black},
                     {Vec2(0, h), Vec2(0), black}});
    overlay.PopClip();
    renderer->RenderOverlay(overlay);
    const Raster covered = renderer->ReadPixels();
    EXPECT_EQ(covered.At(10, int(h) - 10), black);
    EXPECT_NE(covered.At(int(w) - 10, int(h) - 10), black);
}

TEST_F(GlRendering, AScreenshotSurvivesThePngRoundTrip)
{
    AddMesh("Ball", MeshFactory::Sphere(1.0f), Material::Create(Vec4(1, 0.5f, 0, 1)), Vec3(0, 1, 0));
    const Raster image = Render();
    testsupport::TempDir dir;
    ASSERT_TRUE(image.SavePng(dir.Path() / "shot.png"));
    const auto loaded = Raster::LoadPng(dir.Path() / "shot.png");
    ASSERT_TRUE(loaded) << loaded.Error();
    ASSERT_EQ(loaded->Width(), image.Width());
    ASSERT_EQ(loaded->Height(), image.Height());
    EXPECT_EQ(loaded->Pixels(), image.Pixels()) << "rows keep their order (bottom to top in memory)";
}

} // namespace
