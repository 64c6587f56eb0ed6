// One frame of a busy scene drawn offscreen at 540x960: 300 mesh renderers, a rope, 200 particles and a
// 30-widget UI, timed on the CPU side including the GL driver (the frame is finished before the clock stops).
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

using namespace engine;

namespace
{

/// `lowPoly`: the shapes at the tessellation of small, distant game objects (12 sides) rather than the defaults.
std::size_t BuildScene(bool lowPoly)
{
    Node* cameraNode = Node::Create("Camera");
    cameraNode->SetPosition(Vec3(0, 8, -20));
    cameraNode->LookAt(Vec3(0, 0, 10));
    cameraNode->AddComponent<Camera>();

    const MeshPtr meshes[] = {
        std::make_shared<Mesh>(MeshFactory::Box(Vec3(1.0f))),
        std::make_shared<Mesh>(lowPoly ? MeshFactory::RoundedBox(Vec3(1.0f), 0.2f, 1)
                                       : MeshFactory::RoundedBox(Vec3(1.0f), 0.2f)),
        std::make_shared<Mesh>(lowPoly ? MeshFactory::Sphere(0.5f, 12, 8) : MeshFactory::Sphere(0.5f)),
        std::make_shared<Mesh>(lowPoly ? MeshFactory::Capsule(0.3f, 1.2f, 12, 2) : MeshFactory::Capsule(0.3f, 1.2f)),
        std::make_shared<Mesh>(lowPoly ? MeshFactory::Cylinder(0.4f, 1.0f, 12) : MeshFactory::Cylinder(0.4f, 1.0f)),
        std::make_shared<Mesh>(lowPoly ? MeshFactory::Torus(0.4f, 0.15f, 16, 6) : MeshFactory::Torus(0.4f, 0.15f)),
    };
    std::size_t triangles = 0;
    const MaterialPtr materials[] = {Material::Create(Vec4(0.9f, 0.4f, 0.3f, 1)),
                                     Material::Create(Vec4(0.3f, 0.6f, 0.9f, 1)),
                                     Material::Create(Vec4(0.5f, 0.8f, 0.4f, 1))};
    for (int i = 0; i < 300; ++i)
    {
        Node* node = Node::Create("Mesh");
        node->SetPosition(Vec3(float(i % 15) * 0.9f - 6.3f, 0.5f, float(i / 15) * 1.6f)); // all in view
        auto* renderer = node->AddComponent<MeshRenderer>(meshes[i % 6], materials[i % 3]);
        if (i % 10 == 0)
        {
            renderer->GetMaterial().SetColor(Vec4(1, 1, 0, 1)); // some robots recoloured
        }
    }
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
    for (int i = 0; i < 300; ++i)
    {
        triangles += meshes[i % 6]->Indices().size() / 3;
    }
    return triangles;
}

/// The whole frame through the runtime: update, gathering, drawing, the UI.
void RenderBusyFrame(benchmark::State& state, bool gl, bool lowPoly)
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
    const std::size_t triangles = BuildScene(lowPoly);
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
    RenderBusyFrame(state, true, state.range(0) == 1);
}
// Argument 0: the shapes at their default tessellation; 1: low-poly shapes.
BENCHMARK(BM_BusyFrameOffscreenGl)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_BusyFrameNullRenderer(benchmark::State& state)
{
    RenderBusyFrame(state, false, false);
}
BENCHMARK(BM_BusyFrameNullRenderer)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
