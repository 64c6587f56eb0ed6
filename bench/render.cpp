// One frame of a busy scene drawn offscreen at 540x960: 300 mesh renderers, a rope, 200 particles and a
// 30-widget UI, timed on the CPU side including the GL driver (the frame is finished before the clock stops).
// Target: 4 ms of main-thread CPU time (the "CPU" column) for the game's frame, argument 0. The wall time also
// holds llvmpipe's rasterizer threads, which depend on the machine's cores and load.
// Run without a display, SDL picks its offscreen driver (EGL on Mesa).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/null_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/rope_renderer.h"
#include "engine/render/window.h"
#include "engine/time/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/frame_drawer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/rigs/robot_meshes.h"

using namespace engine;

namespace
{

/// 300 mesh renderers. `game`: what a level shows, in the game's own art: 20 robots (eleven textured parts
/// and the eyes each, low-poly capsules, spheres, cylinders and rounded boxes; now and then one recoloured as
/// the special enemies are) and 60 pieces of scenery and obstacles (platform slabs, crates, posts, lamps,
/// tyres, drums at the tessellation their templates use). Otherwise the engine's shapes at their default
/// tessellation (the sandbox's showpieces), a heavier reference.
std::size_t AddMeshes(bool game)
{
    std::size_t triangles = 0;
    auto add = [&triangles](const MeshPtr& mesh, const MaterialPtr& material, Vec3 position, bool recolour)
    {
        Node* node = Node::Create("Mesh");
        node->SetPosition(position);
        auto* renderer = node->AddComponent<MeshRenderer>(mesh, material);
        if (recolour)
        {
            renderer->GetMaterial().SetColor(Vec4(1, 1, 0, 1));
        }
        triangles += mesh->Indices().size() / 3;
    };
    const MaterialPtr materials[] = {Material::Create(Vec4(0.9f, 0.4f, 0.3f, 1)),
                                     Material::Create(Vec4(0.3f, 0.6f, 0.9f, 1)),
                                     Material::Create(Vec4(0.5f, 0.8f, 0.4f, 1))};
    if (game)
    {
        const MaterialPtr skin = Material::Create(Vec4(1.0f), game::RobotMeshes::LivingTexture(false));
        const MaterialPtr eyes = Material::Create(Vec4(0.4f, 1.0f, 1.0f, 1.0f));
        eyes->SetUnlit(true);
        for (int r = 0; r < 20; ++r)
        {
            const Vec3 origin(float(r % 5) * 2.4f - 4.8f, 0.2f, float(r / 5) * 3.0f); // all in view
            for (std::size_t b = 0; b < game::RobotBoneCount; ++b)
            {
                add(game::RobotMeshes::Part(game::RobotBone(b), false), skin, origin + Vec3(0, 0.14f * float(b), 0),
                    r % 10 == 0 && b == 1);
            }
            add(game::RobotMeshes::Eyes(), eyes, origin + Vec3(0, 0.3f, 0), false);
        }
        const MeshPtr scenery[] = {
            std::make_shared<Mesh>(MeshFactory::RoundedBox(Vec3(4.0f, 0.6f, 4.0f), 0.1f, 1)),
            std::make_shared<Mesh>(MeshFactory::Box(Vec3(0.8f))),
            std::make_shared<Mesh>(MeshFactory::Cylinder(0.22f, 0.7f, 10)),
            std::make_shared<Mesh>(MeshFactory::Sphere(0.22f, 10, 6)),
            std::make_shared<Mesh>(MeshFactory::Torus(0.38f, 0.17f, 20, 10)),
            std::make_shared<Mesh>(MeshFactory::Cylinder(0.5f, 1.0f, 18)),
        };
        for (int i = 0; i < 60; ++i)
        {
            add(scenery[i % 6], materials[i % 3], Vec3(float(i % 10) * 1.4f - 6.3f, 0.0f, float(i / 10) * 2.5f - 1.0f),
                false);
        }
        return triangles;
    }
    const MeshPtr meshes[] = {
        std::make_shared<Mesh>(MeshFactory::Box(Vec3(1.0f))),
        std::make_shared<Mesh>(MeshFactory::RoundedBox(Vec3(1.0f), 0.2f)),
        std::make_shared<Mesh>(MeshFactory::Sphere(0.5f)),
        std::make_shared<Mesh>(MeshFactory::Capsule(0.3f, 1.2f)),
        std::make_shared<Mesh>(MeshFactory::Cylinder(0.4f, 1.0f)),
        std::make_shared<Mesh>(MeshFactory::Torus(0.4f, 0.15f)),
    };
    for (int i = 0; i < 300; ++i)
    {
        add(meshes[i % 6], materials[i % 3], Vec3(float(i % 15) * 0.9f - 6.3f, 0.5f, float(i / 15) * 1.6f),
            i % 10 == 0);
    }
    return triangles;
}

std::size_t BuildScene(bool game)
{
    Node* cameraNode = Node::Create("Camera");
    cameraNode->SetPosition(Vec3(0, 8, -20));
    cameraNode->LookAt(Vec3(0, 0, 10));
    cameraNode->AddComponent<Camera>();
    const std::size_t triangles = AddMeshes(game);
    auto* rope = Node::Create("Rope")->AddComponent<RopeRenderer>();
    std::vector<Vec3> points;
    for (int i = 0; i < 40; ++i)
    {
        const float t = float(i) / 39.0f;
        points.push_back(Vec3(-5 + 10 * t, 3 - 2 * std::sin(t * 3.14159f), 0));
    }
    rope->SetPoints(points);

    ParticleEffectSettings fx;
    fx.burst = 200;
    fx.maxParticles = 200;
    fx.lifetime = Vec2(1000.0f);
    fx.speed = Vec2(0.0f, 0.01f);
    fx.shapeRadius = 3.0f;
    Node* effect = Node::Create("Particles");
    effect->SetPosition(Vec3(0, 2, 5));
    effect->AddComponent<ParticleEffect>(fx)->Play();

    Node* canvas = Node::Create("Canvas");
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < 10; ++i)
    {
        Node* panel = Node::Create("Panel", canvas);
        auto* rect = panel->AddComponent<RectTransform>();
        rect->SetAnchoredPosition(Vec2(0, 800 - float(i) * 170));
        rect->SetSizeDelta(Vec2(900, 150));
        panel->AddComponent<Image>()->SetColor(Vec4(0, 0, 0, 0.5f));
        panel->AddComponent<Button>();
        Node* bar = Node::Create("Bar", panel);
        bar->AddComponent<RectTransform>()->SetSizeDelta(Vec2(300, 40));
        auto* fill = bar->AddComponent<Image>();
        fill->SetType(Image::Type::Filled);
        fill->SetFillAmount(0.6f);
        Node* label = Node::Create("Label", panel);
        auto* labelRect = label->AddComponent<RectTransform>();
        labelRect->SetAnchoredPosition(Vec2(-250, 0));
        labelRect->SetSizeDelta(Vec2(360, 100));
        label->AddComponent<Text>()->SetText("Level " + std::to_string(i + 1) + " complete");
    }
    return triangles;
}

/// The whole frame through the runtime: update, gathering, drawing, the UI.
void RenderBusyFrame(benchmark::State& state, bool gl, bool game)
{
    std::string error;
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    if (gl)
    {
        WindowSettings settings;
        settings.hidden = true;
        settings.msaaSamples = std::getenv("BENCH_MSAA") ? std::atoi(std::getenv("BENCH_MSAA")) : 4;
        window = Window::Create(settings, error);
        renderer = window ? GlRenderer::Create(error) : nullptr;
        if (!renderer)
        {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    else
    {
        renderer = std::make_unique<NullRenderer>();
    }
    Runtime runtime;
    const std::size_t triangles = BuildScene(game);
    FrameDrawer drawer(*renderer);
    runtime.OnRender.Add([&] { drawer.Draw(runtime.GetScene()); });
    auto* glRenderer = dynamic_cast<GlRenderer*>(renderer.get());
    for (int i = 0; i < 5; ++i) // shaders compiled, meshes and textures uploaded
    {
        runtime.Frame(1.0 / 60);
    }
    for (auto _ : state)
    {
        runtime.Frame(1.0 / 60);
        if (glRenderer)
        {
            window->SwapBuffers();
            glRenderer->Finish();
        }
    }
    state.counters["mesh_triangles"] = double(triangles);
    state.counters["draw_calls"] = double(renderer->Stats().drawCalls);
    state.counters["meshes"] = double(renderer->Stats().meshes);
    state.counters["particles"] = double(renderer->Stats().particles);
    state.counters["ui_triangles"] = double(renderer->Stats().overlayTriangles);
}

void BM_BusyFrameOffscreenGl(benchmark::State& state)
{
    RenderBusyFrame(state, true, state.range(0) == 0);
}
// Argument 0: the game's robots and scenery (the frame the 4 ms target is for); 1: the engine's shapes at their
// default tessellation.
BENCHMARK(BM_BusyFrameOffscreenGl)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_BusyFrameNullRenderer(benchmark::State& state)
{
    RenderBusyFrame(state, false, true);
}
BENCHMARK(BM_BusyFrameNullRenderer)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
