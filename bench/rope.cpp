// Five ropes of 64 particles, each from a swaying kinematic anchor to a 1 kg ball on the ground,
// draped over a crate: attachments at both ends and particle collisions in every step. Each
// iteration is one physics step of the whole scene; "rope_us" is the time spent in the rope solver
// (all five ropes) within it, "stretch" the ropes' mean stretch over the run.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/node.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/rope/rope.h"
#include "engine/time/runtime.h"

namespace
{

using engine::Vec3;

constexpr float Step = 0.02f;
constexpr int Ropes = 5;

class RopeScene
{
public:
    explicit RopeScene(int substeps)
    {
        world.OnStepping.Add([this](float) { ropeStart = std::chrono::steady_clock::now(); });
        engine::Node* ground = engine::Node::Create("Ground");
        ground->SetPosition(Vec3(0.0f, -0.5f, 0.0f));
        ground->AddComponent<engine::BoxCollider>(engine::BoxColliderSettings{.size = Vec3(100.0f, 1.0f, 100.0f)});
        for (int i = 0; i < Ropes; ++i)
        {
            const float x = 3.0f * float(i);
            engine::Node* crate = engine::Node::Create("Crate");
            crate->SetPosition(Vec3(x, 0.5f, 0.0f));
            crate->AddComponent<engine::BoxCollider>();
            engine::Node* post = engine::Node::Create("Anchor");
            post->SetPosition(Vec3(x, 3.0f, -2.5f));
            anchors.push_back(post->AddComponent<engine::RigidBody>(engine::RigidBodySettings{.isKinematic = true}));
            engine::Node* ball = engine::Node::Create("Ball");
            ball->SetPosition(Vec3(x, 0.3f, 2.5f));
            ball->AddComponent<engine::SphereCollider>(engine::SphereColliderSettings{.radius = 0.3f});
            auto* body = ball->AddComponent<engine::RigidBody>();
            engine::Rope* rope = engine::Node::Create("Rope")->AddComponent<engine::Rope>(
                engine::RopeSettings{.restLength = 6.3f, .substeps = substeps});
            rope->Attach(engine::RopeEnd::First, anchors.back());
            rope->Attach(engine::RopeEnd::Second, body);
            ropes.push_back(rope);
        }
        world.OnStepping.Add([this](float) { ropeTime += std::chrono::steady_clock::now() - ropeStart; });
        for (int i = 0; i < 100; ++i)
        {
            Advance(); // settle: the ropes fall onto the crates
        }
        ropeTime = {};
    }

    void Advance()
    {
        // The anchors sway on a circle, a turn every two seconds, so that the ropes keep moving.
        time += Step;
        for (int i = 0; i < Ropes; ++i)
        {
            const float angle = 3.14159265f * time + float(i);
            anchors[std::size_t(i)]->MovePosition(
                Vec3(3.0f * float(i) + std::cos(angle), 3.0f, -2.5f + std::sin(angle)));
        }
        world.Step(Step);
    }

    double MeanStretch() const
    {
        double total = 0.0;
        for (const engine::Rope* rope : ropes)
        {
            total += rope->Stretch();
        }
        return total / Ropes;
    }

    std::size_t Particles() const
    {
        std::size_t total = 0;
        for (const engine::Rope* rope : ropes)
        {
            total += rope->ParticleCount();
        }
        return total;
    }

    std::chrono::duration<double, std::micro> ropeTime{};

private:
    engine::Runtime runtime;
    engine::PhysicsWorld& world = runtime.AddSystem<engine::PhysicsWorld>();
    std::vector<engine::RigidBody*> anchors;
    std::vector<engine::Rope*> ropes;
    std::chrono::steady_clock::time_point ropeStart;
    float time = 0.0f;
};

void FiveRopes(benchmark::State& state)
{
    const int substeps = int(state.range(0));
    RopeScene scene(substeps);
    double stretch = 0.0;
    for (auto _ : state)
    {
        scene.Advance();
        stretch += scene.MeanStretch();
    }
    const double steps = double(state.iterations());
    const double ropeMicroseconds = scene.ropeTime.count() / steps;
    state.counters["rope_us"] = ropeMicroseconds;
    state.counters["stretch_%"] = 100.0 * stretch / steps;
    state.counters["particles"] = double(scene.Particles());
    state.counters["ns_per_particle_substep"] = 1000.0 * ropeMicroseconds / double(scene.Particles() * substeps);
}

double Least(const std::vector<double>& values)
{
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

} // namespace

// Repetitions report their least time too: on a busy machine the least is the figure to compare.
BENCHMARK(FiveRopes)
    ->Name("Ropes/FiveOf64/Substeps")
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", Least);
