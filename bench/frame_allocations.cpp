// Heap allocations of the real game, headless, counted by this program's own global operator new: per frame in
// the steady phases of play (the menu, walking, a rope out between two robots, the robots lying as ragdolls),
// and for a scene reload after a level (Scene::LoadNow and one frame). Targets: no allocation in a steady frame;
// a reload within 20 ms and 200 allocations.

#include <algorithm>

#include <benchmark/benchmark.h>

#include "bench/game_process.h"
#include "engine/time/runtime.h"
#include "tests/support/counting_allocator.h"
#include "tests/support/steady_play.h"

namespace
{

using testsupport::CountingAllocator;
using testsupport::SteadyPlay;

void FrameAllocations(benchmark::State& state)
{
    const auto phase = SteadyPlay::Phase(state.range(0));
    state.SetLabel(SteadyPlay::Name(phase));
    benchsupport::RunDirectory dir;
    SteadyPlay play;
    if (const std::string error = play.Open(dir.path, phase); !error.empty())
    {
        state.SkipWithError(error.c_str());
        return;
    }
    std::uint64_t total = 0;
    std::uint64_t most = 0;
    std::uint64_t frames = 0;
    for (auto _ : state)
    {
        CountingAllocator::Start();
        play.Frame();
        const std::uint64_t made = CountingAllocator::Stop();
        total += made;
        most = std::max(most, made);
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(total) / double(std::max<std::uint64_t>(frames, 1));
    state.counters["allocs_max"] = double(most);
    play.Close();
}

void SceneReload(benchmark::State& state)
{
    benchsupport::RunDirectory dir;
    SteadyPlay play;
    if (const std::string error = play.Open(dir.path, SteadyPlay::Phase::Menu); !error.empty())
    {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Scene& scene = play.harness.GetSession().GetRuntime().GetScene();
    const int index = scene.LoadedIndex();
    std::uint64_t total = 0;
    std::uint64_t reloads = 0;
    for (auto _ : state)
    {
        CountingAllocator::Start();
        scene.LoadNow(index);
        play.Frame();
        total += CountingAllocator::Stop();
        ++reloads;
    }
    state.counters["allocs_per_reload"] = double(total) / double(std::max<std::uint64_t>(reloads, 1));
    play.Close();
}

} // namespace

// 300 frames a phase: five seconds of play at 60 frames a second.
BENCHMARK(FrameAllocations)
    ->DenseRange(0, 3)
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond)
    ->ArgName("phase");
BENCHMARK(SceneReload)->Iterations(30)->Repetitions(3)->Unit(benchmark::kMillisecond);
