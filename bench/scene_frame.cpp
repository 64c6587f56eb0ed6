// One frame of a scene of 1,000 nodes, each with a component that overrides Update.
// Target: at most 20 us per frame in the release build.

#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/node.h"
#include "engine/time/runtime.h"

namespace
{

class Spinner : public engine::Component
{
public:
    void Update() override { angle += speed * engine::Time::DeltaTime(); }

    float angle = 0;
    float speed = 90;
};

constexpr int Roots = 100;
constexpr int ChildrenPerRoot = 9;

void SceneFrame(benchmark::State& state)
{
    engine::Runtime runtime;
    for (int r = 0; r < Roots; ++r)
    {
        engine::Node* root = engine::Node::Create("root " + std::to_string(r));
        root->AddComponent<Spinner>();
        for (int c = 0; c < ChildrenPerRoot; ++c)
        {
            engine::Node::Create("child " + std::to_string(c), root)->AddComponent<Spinner>();
        }
    }
    runtime.Frame(1.0 / 60.0); // runs every Start
    for (auto _ : state)
    {
        runtime.Frame(1.0 / 60.0);
    }
    benchmark::DoNotOptimize(runtime.GetScene().Root(0)->GetComponent<Spinner>()->angle);
    state.counters["components"] = double(runtime.GetScene().ComponentCount());
}

} // namespace

BENCHMARK(SceneFrame)->Unit(benchmark::kMicrosecond);
