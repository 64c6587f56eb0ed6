// Ropes in a physics scene, five at a time, each from a swaying kinematic anchor to a 1 kg ball on the ground,
// draped over a crate: attachments at both ends and particle collisions in every step. Each iteration is one
// physics step of the whole scene.
//
// Ropes/FiveOf64: ropes of 64 particles (0.1-unit segments); "rope_us" is the time spent in the rope solver (all
// five ropes) within a step.
// Ropes/Stretch: the same scene with ropes of other segment lengths ("spacing", in thousandths of a unit) and
// substep counts; "mean_stretch_%" is the ropes' stretch (length along the particles over rest length, less one; slack
// counts as none) averaged over the run, "max_stretch_%" the most any rope was stretched in any step and
// "max_segment_%" the most any single segment was. The cursor's segment, next to the first extremity, may rest at
// any length down to nothing: its stretch is its excess over its rest length as a part of half a spacing at least
// (as the solver reckons it). "spacing" is the segment length the ropes took: a rope raises a spacing shorter than
// Rope::LeastSpacing(substeps) (0.1 at 2 substeps, 0.05 from 4 on) to it. A rope held farther than it reaches is stretched by
// design: the scene keeps the anchors within reach of the balls.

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
constexpr float RopeLength = 6.3f;

/// How far one rope is stretched now, as a whole and at its most stretched segment.
struct RopeStretch
{
    double whole = 0.0;
    double segment = 0.0;
};

RopeStretch Measure(const engine::Rope& rope)
{
    const std::vector<Vec3>& x = rope.Positions();
    RopeStretch stretch;
    if (x.size() < 2)
    {
        return stretch;
    }
    const float spacing = rope.Settings().spacing;
    // The cursor's segment, next to the first extremity, takes what the whole spacings leave.
    const float cursorRest = rope.RestLength() - float(x.size() - 2) * spacing;
    for (std::size_t j = 0; j + 1 < x.size(); ++j)
    {
        const float rest = j == 0 ? cursorRest : spacing;
        const float scale = j == 0 ? std::max(cursorRest, 0.5f * spacing) : spacing;
        stretch.segment = std::max(stretch.segment, double((glm::distance(x[j], x[j + 1]) - rest) / scale));
    }
    stretch.whole = std::max(0.0, double(rope.Stretch()));
    return stretch;
}

class RopeScene
{
public:
    RopeScene(int substeps, float spacing)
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
            ball->SetPosition(Vec3(x, 0.3f, 2.0f));
            ball->AddComponent<engine::SphereCollider>(engine::SphereColliderSettings{.radius = 0.3f});
            auto* body = ball->AddComponent<engine::RigidBody>();
            engine::Rope* rope = engine::Node::Create("Rope")->AddComponent<engine::Rope>(
                engine::RopeSettings{.restLength = RopeLength, .spacing = spacing, .substeps = substeps});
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

    /// The mean over the ropes, and the most of any rope.
    void MeasureStretch(double& mean, double& most, double& mostSegment) const
    {
        double total = 0.0;
        for (const engine::Rope* rope : ropes)
        {
            const RopeStretch stretch = Measure(*rope);
            total += stretch.whole;
            most = std::max(most, stretch.whole);
            mostSegment = std::max(mostSegment, stretch.segment);
        }
        mean = total / Ropes;
    }

    float Spacing() const { return ropes.front()->Settings().spacing; }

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

void Run(benchmark::State& state, int substeps, float spacing)
{
    RopeScene scene(substeps, spacing);
    double stretch = 0.0;
    double most = 0.0;
    double mostSegment = 0.0;
    for (auto _ : state)
    {
        scene.Advance();
        double mean = 0.0;
        scene.MeasureStretch(mean, most, mostSegment);
        stretch += mean;
    }
    const double steps = double(state.iterations());
    const double ropeMicroseconds = scene.ropeTime.count() / steps;
    state.counters["rope_us"] = ropeMicroseconds;
    state.counters["mean_stretch_%"] = 100.0 * stretch / steps;
    state.counters["max_stretch_%"] = 100.0 * most;
    state.counters["max_segment_%"] = 100.0 * mostSegment;
    state.counters["particles"] = double(scene.Particles());
    state.counters["spacing"] = double(scene.Spacing());
    state.counters["ns_per_particle_substep"] = 1000.0 * ropeMicroseconds / double(scene.Particles() * substeps);
}

void FiveRopes(benchmark::State& state)
{
    Run(state, int(state.range(0)), 0.1f);
}

void Stretch(benchmark::State& state)
{
    Run(state, int(state.range(1)), float(state.range(0)) / 1000.0f);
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

// 0.12 at 4 substeps is the game's rope; the shortest segment a rope takes is 0.05 (0.02 and 0.04 are raised to it,
// and so is 0.025 at 8 substeps).
BENCHMARK(Stretch)
    ->Name("Ropes/Stretch")
    ->ArgNames({"spacing", "substeps"})
    ->Args({20, 4})
    ->Args({40, 4})
    ->Args({50, 4})
    ->Args({100, 4})
    ->Args({120, 4})
    ->Args({200, 4})
    ->Args({25, 8})
    ->Args({50, 8})
    ->Args({100, 2})
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond);
