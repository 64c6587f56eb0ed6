/*
 * Draws small scenes with the real renderer into a hidden window and checks the colours of the
 * pixels read back. A test places nodes, renders through the fixture's camera and looks up the
 * pixel under a world point with that same camera, so expectations are written in world space.
 * Overlay tests first draw a scene frame, then the overlay over it, and read the pixels again.
 * Window and renderer serve the whole suite, while runtime, camera and render settings start
 * afresh for each test, so a test may change settings without putting them back.
 */
#include "engine/render/gl_renderer.h"

#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/render/debug_lines.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/overlay_draw_list.h"
#include "engine/render/particle_effect.h"
#include "engine/render/render_settings.h"
#include "engine/render/rope_renderer.h"
#include "engine/render/screen.h"
#include "engine/render/window.h"
#include "engine/time/runtime.h"
#include "tests/engine/render/gl_fixture.h"
#include "tests/support/temp_dir.h"

using namespace engine;

namespace
{

/// A fresh runtime with a camera at (0, 3, −8) looking at the origin for every test.
class GlRendering : public testsupport::GlFixture
{
protected:
    // The base SetUp goes first, because it resets the render settings and refreshes the screen
    // size that the camera's screen points and the pixel lookups depend on.
    void SetUp() override
    {
        GlFixture::SetUp();
        Node* node = Node::Create("Camera");
        node->SetPosition(Vec3(0, 3, -8));
        node->LookAt(Vec3(0, 0.5f, 0));
        camera = node->AddComponent<Camera>();
    }

    Raster Render()
    {
        renderer->RenderScene(runtime.GetScene(), camera);
        return renderer->ReadPixels();
    }

    // The mesh comes by value and is wrapped in a new shared object, so two calls with one box
    // give two Mesh objects. The material is passed as a pointer and stays shared between the
    // renderers that were given it.
    static MeshRenderer* AddMesh(const char* name, Mesh mesh, MaterialPtr material, Vec3 position)
    {
        Node* node = Node::Create(name);
        node->SetPosition(position);
        return node->AddComponent<MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)), std::move(material));
    }

    /// The pixel under a world point.
    Vec4 At(const Raster& image, Vec3 world) const
    {
        // Screen points and raster rows both count from the bottom, so no flip is needed. The
        // point has to lie in front of the camera and inside the view, and nothing nearer may
        // cover it, or the pixel belongs to something else.
        const Vec3 s = camera->WorldToScreenPoint(world);
        return image.At(int(s.x), int(s.y));
    }

    // Constructed with the fixture object, before SetUp runs, so that Node::Create, which takes no
    // scene, has one to put its nodes in.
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
    // The camera's central ray, from height 3 and about 17 degrees down, meets the floor some 10
    // units away. Rows below the centre see nearer floor, so row 5 lies before the fog's start at
    // 10.
    const Vec4 nearFloor = image.At(Screen::Width() / 2, 5);
    EXPECT_GT(nearFloor.y, nearFloor.x + 0.2f) << "the floor close to the camera keeps its green";
    // This point is about 68 units from the camera, well past the fog's end at 40, so none of the
    // green may remain.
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
    // GetMaterial gives the left renderer a material of its own, so the blue goes into that one.
    // SharedMaterial, used for the right one, only reads the pointer and leaves the sharing as it
    // is.
    left->GetMaterial().SetColor(Vec4(0, 0, 1, 1));
    EXPECT_TRUE(left->HasInstanceMaterial());
    EXPECT_EQ(right->SharedMaterial(), red);
    EXPECT_EQ(red->Color(), Vec4(1, 0, 0, 1));

    const Raster image = Render();
    // The boxes are 1 unit deep and centred at z = 0, so z = -0.5 is the face toward the camera.
    // The limits are loose because the light shades the colours.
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
    // The four texels are the same yellow and the material is white, so the missing blue in the
    // panel's pixel can only come from the texture, wherever on the panel it is read.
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
    // With no speed the particles stay where they are emitted, and their size covers the pixel
    // read at the node. Equal start and end colours make the result independent of their age.
    fx.speed = Vec2(0.0f);
    fx.startSize = Vec2(1.0f);
    fx.startColor = fx.endColor = Vec4(0, 1, 1, 1);
    fx.blend = ParticleEffectSettings::Blend::Alpha;
    // No frame runs between this and Render, so the particles must be ready to draw as soon as
    // Emit returns.
    sparks->AddComponent<ParticleEffect>(fx)->Emit(5);

    const Raster image = Render();
    const Vec4 panel = At(image, Vec3(0.3f, 1.2f, -0.05f));
    EXPECT_GT(panel.x, 0.3f);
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
    // Two triangles that share the diagonal from corner 0 to corner 2 make up the rectangle.
    const std::uint32_t quad[6] = {0, 1, 2, 0, 2, 3};
    overlay.PushClip(clip, quad);
    const Vec4 black(0, 0, 0, 1);
    // The quad spans the whole screen; what keeps it off the right half is the clip, which holds
    // from PushClip to PopClip.
    overlay.AddQuad(nullptr, false,
                    {{Vec2(0, 0), Vec2(0), black},
                     {Vec2(w, 0), Vec2(0), black},
                     {Vec2(w, h), Vec2(0), black},
                     {Vec2(0, h), Vec2(0), black}});
    overlay.PopClip();
    // The scene is not drawn again, so the overlay lands on the frame from before. Right of the
    // clip's edge at w / 2 the sky of that frame must still show, which is why the second pixel
    // may not be black.
    renderer->RenderOverlay(overlay);
    const Raster covered = renderer->ReadPixels();
    EXPECT_EQ(covered.At(10, int(h) - 10), black);
    EXPECT_NE(covered.At(int(w) - 10, int(h) - 10), black);
}

// A fine checker of odd sides drawn much smaller than its size samples its smaller levels: they all exist (a
// missing one reads black) and mix the black and white to grey.
TEST_F(GlRendering, APictureDrawnSmallReadsItsSmallerLevelsAsTheAverage)
{
    // Halving 65 by 33 leaves a remainder on both sides, giving 32 by 16 when rounded down, so the
    // chain of levels can't rely on even sizes.
    Raster checker(65, 33);
    for (int y = 0; y < checker.Height(); ++y)
    {
        for (int x = 0; x < checker.Width(); ++x)
        {
            checker.Set(x, y, (x + y) % 2 == 0 ? Vec4(1.0f) : Vec4(0, 0, 0, 1));
        }
    }
    // Only the frame itself is wanted here, as the ground the overlay is drawn on.
    Render();
    OverlayDrawList overlay;
    // The quad is 4 pixels a side, so one pixel spans about 16 texels across and 8 up. Sampling
    // the full-size level would tend to give plain black or white rather than a mean.
    overlay.AddQuad(Texture::FromRaster(checker), false,
                    {{Vec2(10, 10), Vec2(0, 0), Vec4(1)},
                     {Vec2(14, 10), Vec2(1, 0), Vec4(1)},
                     {Vec2(14, 14), Vec2(1, 1), Vec4(1)},
                     {Vec2(10, 14), Vec2(0, 1), Vec4(1)}});
    renderer->RenderOverlay(overlay);
    const Raster image = renderer->ReadPixels();
    KeepOnFailure(image, "small-picture");
    for (const Vec4 pixel : {image.At(11, 11), image.At(12, 12)})
    {
        // Averaging black and white as stored gives 0.5, and averaging them in linear light gives
        // about 0.74 once encoded as sRGB. The range admits both but neither a black nor a white
        // texel.
        EXPECT_GT(pixel.x, 0.3f);
        EXPECT_LT(pixel.x, 0.85f);
        EXPECT_NEAR(pixel.y, pixel.x, 0.02f);
        EXPECT_NEAR(pixel.z, pixel.x, 0.02f);
    }
}

TEST_F(GlRendering, AnUnlitRopeGlowsInItsOwnColourWhereALitOneIsShaded)
{
    const Vec4 colour(0.9f, 0.45f, 0.1f, 1.0f);
    // The ropes share colour, radius and direction, so apart from their height only the unlit
    // switch tells them apart.
    RopeRenderer* ropes[2] = {};
    for (int i = 0; i < 2; ++i)
    {
        ropes[i] = Node::Create("Rope")->AddComponent<RopeRenderer>();
        const float y = 0.8f + 1.2f * float(i);
        ropes[i]->SetPoints({Vec3(-3, y, -1), Vec3(3, y, -1)});
        ropes[i]->SetColor(colour);
        ropes[i]->SetRadius(0.15f);
    }
    ropes[1]->SetUnlit(true);
    const Raster image = Render();
    // The points lie on the ropes' centre lines; seen from the camera, the pixel there shows the
    // tube's surface in front of it.
    const Vec4 lit = At(image, Vec3(0, 0.8f, -1));
    const Vec4 glowing = At(image, Vec3(0, 2.0f, -1));
    for (int c = 0; c < 3; ++c)
    {
        EXPECT_NEAR(glowing[c], colour[c], 0.03f) << "channel " << c;
    }
    EXPECT_GT(glm::distance(Vec3(lit), Vec3(colour)), 0.05f) << "the light shades the other";
}

// Several ropes and effects share one streamed upload each; every one still gets its own colour,
// place and blending, and the debug lines drawn after them are not mixed into their buffers.
TEST_F(GlRendering, SeveralRopesAndEffectsKeepTheirOwnColoursAndPlaces)
{
    const Vec4 colours[] = {Vec4(1, 0, 0, 1), Vec4(0, 1, 0, 1), Vec4(0, 0, 1, 1)};
    for (int i = 0; i < 3; ++i)
    {
        auto* rope = Node::Create("Rope")->AddComponent<RopeRenderer>();
        const float y = 0.5f + float(i);
        // The ropes end at x = 0.5 and the particles, 0.6 wide around x = 1.5, begin at about 1.2,
        // so neither can colour the pixels read for the other.
        rope->SetPoints({Vec3(-3, y, -1), Vec3(-1, y, -1), Vec3(0.5f, y, -1)});
        rope->SetColor(colours[i]);
        rope->SetRadius(0.12f);
    }
    for (int i = 0; i < 2; ++i)
    {
        Node* node = Node::Create("Sparks");
        node->SetPosition(Vec3(1.5f, 0.5f + 1.3f * float(i), -2));
        ParticleEffectSettings fx;
        fx.speed = Vec2(0.0f);
        fx.startSize = Vec2(0.6f);
        fx.shapeRadius = 0.0f;
        fx.startColor = fx.endColor = i == 0 ? Vec4(1, 1, 0, 1) : Vec4(0, 1, 1, 1);
        fx.blend = ParticleEffectSettings::Blend::Alpha;
        // The effects emit 3 and 4 particles. The different counts make the total of 7 below fail
        // if one effect is lost or the other is counted twice.
        node->AddComponent<ParticleEffect>(fx)->Emit(3 + i);
    }
    DebugLines::Draw(Vec3(-3, 0, 2), Vec3(3, 0, 2), Vec4(1, 1, 1, 1));

    const Raster image = Render();
    for (int i = 0; i < 3; ++i)
    {
        const Vec4 got = At(image, Vec3(-1.5f, 0.5f + float(i), -1));
        for (int c = 0; c < 3; ++c)
        {
            // The colours' channels are 0 or 1, so this demands light in the rope's own channel
            // and darkness in the other two. A rope drawn in its neighbour's colour fails in two
            // channels; the low limit of 0.25 leaves room for shading.
            EXPECT_EQ(got[c] > 0.25f, colours[i][c] > 0.5f) << "rope " << i << ", channel " << c;
        }
    }
    const Vec4 yellow = At(image, Vec3(1.5f, 0.5f, -2));
    const Vec4 cyan = At(image, Vec3(1.5f, 1.8f, -2));
    EXPECT_GT(yellow.x, 0.7f);
    EXPECT_LT(yellow.z, 0.3f);
    EXPECT_LT(cyan.x, 0.3f);
    EXPECT_GT(cyan.z, 0.7f);
    EXPECT_EQ(renderer->Stats().ropes, 3u);
    EXPECT_EQ(renderer->Stats().particles, 7u);
    KeepOnFailure(image, "ropes_and_effects");
}

/// A quad over a screen rectangle in one colour, its texture coordinates 0..1.
void AddRect(OverlayDrawList& list, const TexturePtr& texture, bool text, Vec2 min, Vec2 max, Vec4 color)
{
    // The corners run around the rectangle from min: for (0, 600) to (100, 700) they are (0, 600),
    // (100, 600), (100, 700) and (0, 700).
    list.AddQuad(texture, text,
                 {{min, Vec2(0, 0), color},
                  {Vec2(max.x, min.y), Vec2(1, 0), color},
                  {max, Vec2(1, 1), color},
                  {Vec2(min.x, max.y), Vec2(0, 1), color}});
}

// Sprites and text interleaved in the tree share one draw (text on its own texture unit), and the
// tree's order still decides what covers what; a second sprite texture needs a draw of its own.
TEST_F(GlRendering, InterleavedSpritesAndTextShareADrawInTreeOrder)
{
    const TexturePtr glyphs = Texture::FromRaster(Raster(8, 8, Vec4(1, 1, 1, 1))); // all inside the outline
    const TexturePtr yellow = Texture::FromRaster(Raster(8, 8, Vec4(1, 1, 0, 1)));
    const Vec4 red(1, 0, 0, 1);
    const Vec4 green(0, 1, 0, 1);
    const Vec4 blue(0, 0, 1, 1);
    struct Case
    {
        bool secondTexture;
        std::size_t draws;
    };
    for (const Case c : {Case{false, 1}, Case{true, 2}})
    {
        SCOPED_TRACE(c.secondTexture ? "a second sprite texture" : "one sprite texture and text");
        OverlayDrawList overlay;
        AddRect(overlay, nullptr, false, Vec2(0, 0), Vec2(300, 300), red);
        AddRect(overlay, glyphs, true, Vec2(100, 100), Vec2(400, 400), green);  // text over the panel
        AddRect(overlay, nullptr, false, Vec2(200, 200), Vec2(500, 500), blue); // a panel over the text
        // This rectangle touches none of the others, so changing its texture alters the number of
        // draws but not what covers what.
        AddRect(overlay, c.secondTexture ? yellow : nullptr, false, Vec2(0, 600), Vec2(100, 700), Vec4(1));
        // Without a camera the scene pass adds no draw calls, so the count is the overlay's alone.
        // It also starts again for each frame: the second case expects 2, not 3.
        renderer->RenderScene(runtime.GetScene(), nullptr);
        renderer->RenderOverlay(overlay);
        EXPECT_EQ(renderer->Stats().drawCalls, c.draws);
        const Raster image = renderer->ReadPixels();
        EXPECT_EQ(image.At(50, 50), red);
        EXPECT_EQ(image.At(150, 150), green);
        // The red, green and blue rectangles all cover this point. Drawing the sprites first and
        // the text after them would leave it green, so blue shows that the order of adding was
        // kept.
        EXPECT_EQ(image.At(250, 250), blue);
        EXPECT_EQ(image.At(350, 150), green);
        EXPECT_EQ(image.At(50, 650), c.secondTexture ? Vec4(1, 1, 0, 1) : Vec4(1));
        KeepOnFailure(image, "interleaved_ui");
    }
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
    // PNG files store rows from the top and a raster from the bottom, so saving and loading have
    // to turn them round in step; a flip on one side only would fail. The format is lossless, so
    // the comparison can be exact.
    EXPECT_EQ(loaded->Pixels(), image.Pixels()) << "rows keep their order (bottom to top in memory)";
}

TEST_F(GlRendering, ASkyTextureWrapsAroundTheCamera)
{
    // Red grows with u (around the camera), green with v (from straight down to straight up).
    Raster sky(64, 32);
    for (int y = 0; y < sky.Height(); ++y)
    {
        for (int x = 0; x < sky.Width(); ++x)
        {
            // The steps at half width and half height split the picture into four plain quarters.
            // The constant blue of 0.25 marks a pixel as coming from this texture.
            sky.Set(x, y, Vec4(x >= 32 ? 1.0f : 0.0f, y >= 16 ? 1.0f : 0.0f, 0.25f, 1.0f));
        }
    }
    RenderSettings::Current().sky.texture = Texture::FromRaster(sky, Texture::Filter::Nearest);
    // At the origin LookAt gives a level view, which puts the horizon at mid-screen: row h - 10 is
    // above it and row 10 below.
    camera->GetNode()->SetPosition(Vec3(0.0f));
    const int w = Screen::Width();
    const int h = Screen::Height();
    for (const float z : {1.0f, -1.0f})
    {
        SCOPED_TRACE(z > 0 ? "looking along +z" : "looking along -z");
        camera->GetNode()->LookAt(Vec3(0, 0, z));
        const Raster image = Render();
        // In the 64 columns, u = 0.75 is column 48, past the step to red at 32, and u = 0.25 is
        // column 16, before it.
        const float red = z > 0 ? 1.0f : 0.0f; // +z lies at u = 0.75, −z at u = 0.25
        EXPECT_NEAR(image.At(w / 2, h - 10).x, red, 0.01f);
        EXPECT_NEAR(image.At(w / 2, h - 10).y, 1.0f, 0.01f) << "above the horizon";
        EXPECT_NEAR(image.At(w / 2, h - 10).z, 0.25f, 0.01f);
        EXPECT_NEAR(image.At(w / 2, 10).x, red, 0.01f);
        EXPECT_NEAR(image.At(w / 2, 10).y, 0.0f, 0.01f) << "below the horizon";
    }
}

TEST_F(GlRendering, TransparentMeshesBlendFarToNearAndAdditiveOnesAdd)
{
    // Fog would tint the colours by distance; without it, and with unlit materials, the expected
    // values are plain blending sums.
    RenderSettings::Current().fog = false;
    auto unlit = [](Vec4 color, Material::Blend blend)
    {
        MaterialPtr m = Material::Create(color);
        m->SetUnlit(true);
        m->SetBlend(blend);
        return m;
    };
    AddMesh("Backdrop", MeshFactory::Box(Vec3(20, 20, 0.1f)), unlit(Vec4(0, 0, 1, 1), Material::Blend::Opaque),
            Vec3(0, 0, 4));
    // Added first but nearer the camera: it must still be blended last.
    AddMesh("Near", MeshFactory::Box(Vec3(1.0f)), unlit(Vec4(0, 1, 0, 0.5f), Material::Blend::Transparent),
            Vec3(0, 0.5f, -2));
    AddMesh("Far", MeshFactory::Box(Vec3(1.0f)), unlit(Vec4(1, 0, 0, 0.5f), Material::Blend::Transparent),
            Vec3(0, 0.5f, 0));
    AddMesh("Glow", MeshFactory::Box(Vec3(0.6f)), unlit(Vec4(1, 0, 0, 1), Material::Blend::Additive),
            Vec3(1.3f, 0.5f, 0));
    // Partly behind the opaque wall: hidden there, since transparent meshes are depth-tested.
    AddMesh("Wall", MeshFactory::Box(Vec3(0.4f, 3, 0.1f)), unlit(Vec4(1, 1, 1, 1), Material::Blend::Opaque),
            Vec3(-1.3f, 0.5f, -1));
    AddMesh("Behind", MeshFactory::Box(Vec3(0.8f)), unlit(Vec4(1, 0, 0, 1), Material::Blend::Additive),
            Vec3(-1.3f, 0.5f, 1));
    const Raster image = Render();
    KeepOnFailure(image, "blending");

    // Blue, then half red, then half green over that: one layer per box.
    const Vec4 both = At(image, Vec3(0, 0.6f, -0.5f)); // the far box's face seen through the near box
    // From blue (0, 0, 1), half red gives (0.5, 0, 0.5) and half green over that (0.25, 0.5,
    // 0.25). Blended the other way round, the result would be (0.5, 0.25, 0.25), so red and green
    // tell the order.
    EXPECT_NEAR(both.x, 0.25f, 0.03f);
    EXPECT_NEAR(both.y, 0.5f, 0.03f);
    EXPECT_NEAR(both.z, 0.25f, 0.03f);
    const Vec4 glow = At(image, Vec3(1.3f, 0.5f, -0.3f));
    EXPECT_NEAR(glow.x, 1.0f, 0.01f) << "red added to the blue backdrop";
    EXPECT_NEAR(glow.y, 0.0f, 0.01f);
    EXPECT_NEAR(glow.z, 1.0f, 0.01f);
    const Vec4 wall = At(image, Vec3(-1.3f, 0.5f, -1.05f));
    EXPECT_NEAR(wall.y, 1.0f, 0.01f) << "the wall in front of the additive box stays white";
    // Backdrop, Near, Far, Glow, Wall and Behind: a mesh partly hidden by another still counts.
    EXPECT_EQ(renderer->Stats().meshes, 6u);
}

TEST_F(GlRendering, FacesTowardTheLightAreLitAndMirroredOrFlippedShapesKeepTheirFaces)
{
    RenderSettings& s = RenderSettings::Current();
    s.fog = false;
    s.lightDirection = Vec3(0, -1, 0); // straight down
    const MaterialPtr grey = Material::Create(Vec4(0.5f, 0.5f, 0.5f, 1));
    AddMesh("Box", MeshFactory::Box(Vec3(1.0f)), grey, Vec3(-1, 0.5f, 0));
    // A scale of -1 along x reverses the winding of the triangles. Culling has to allow for that,
    // or the box would lose its outer faces and show its inside.
    AddMesh("Mirrored", MeshFactory::Box(Vec3(1.0f)), grey, Vec3(1, 0.5f, 0))->GetNode()->SetLocalScale(Vec3(-1, 1, 1));
    // Planes turned upside down: the camera sees their backs.
    MaterialPtr red = Material::Create(Vec4(1, 0, 0, 1));
    red->SetUnlit(true);
    // The clone is a material of its own, so making it double-sided leaves the one-sided plane's
    // material alone.
    MaterialPtr twoSided = red->Clone();
    twoSided->SetDoubleSided(true);
    AddMesh("One-sided", MeshFactory::Plane(1, 1), red, Vec3(-1, 0.01f, -2))
        ->GetNode()
        ->SetLocalEulerAngles(Vec3(180, 0, 0));
    AddMesh("Two-sided", MeshFactory::Plane(1, 1), twoSided, Vec3(1, 0.01f, -2))
        ->GetNode()
        ->SetLocalEulerAngles(Vec3(180, 0, 0));
    const Raster image = Render();
    KeepOnFailure(image, "facing");

    for (const float x : {-1.0f, 1.0f})
    {
        SCOPED_TRACE(x < 0 ? "box" : "mirrored box");
        const Vec4 top = At(image, Vec3(x, 1.0f, 0));
        const Vec4 front = At(image, Vec3(x, 0.5f, -0.5f));
        EXPECT_GT(top.x, front.x + 0.2f) << "the top faces the light, the front only gets the ambient";
        // The front's normal is at right angles to the light, so the direct light adds nothing and
        // the grey of 0.5 is scaled by the ambient colour alone.
        EXPECT_NEAR(front.x, 0.5f * s.ambientColor.x, 0.03f);
    }
    // The unlit red would read 1 here, so a lower value means the background shows through where
    // the plane was culled.
    EXPECT_LT(At(image, Vec3(-1, 0.01f, -2)).x, 0.9f) << "a one-sided plane's back is not drawn";
    EXPECT_GT(At(image, Vec3(1, 0.01f, -2)).x, 0.95f) << "a double-sided one is";
}

} // namespace
