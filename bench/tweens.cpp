// The tween stage's cost per frame with many tweens running, and what it allocates.
//
// Each benchmark steps a real runtime one 60-Hz frame per iteration, so the figures include the
// frame's fixed work (an empty scene costs next to nothing). "allocs/frame" counts heap
// allocations made during the timed frames: tweens already running should make none.

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/node.h"
#include "engine/time/runtime.h"
#include "engine/tween/tween_manager.h"
#include "tests/support/counting_allocator.h"

namespace
{

/// Heap allocations so far, counted by this program's own operator new from the first call on.
std::uint64_t AllocationsSoFar()
{
    static const bool started = (testsupport::CountingAllocator::Start(), true);
    return started ? testsupport::CountingAllocator::Count() : 0;
}

constexpr double FrameTime = 1.0 / 60.0;

/// Runs frames while the benchmark asks, counting the allocations they make.
void RunFrames(benchmark::State& state, engine::Runtime& runtime, std::size_t tweens)
{
    runtime.Frame(FrameTime); // every tween reads its start values in this first frame
    const std::size_t before = AllocationsSoFar();
    for (auto _ : state)
    {
        runtime.Frame(FrameTime);
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(double(AllocationsSoFar() - before), benchmark::Counter::kAvgIterations);
    state.counters["tweens"] = double(tweens);
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(tweens));
}

void FrameWithoutTweens(benchmark::State& state)
{
    // The baseline: the same nodes with nothing tweening them.
    engine::Runtime runtime;
    engine::TweenManager tweens(runtime);
    const auto count = std::size_t(state.range(0));
    for (std::size_t i = 0; i < count; ++i)
    {
        engine::Node::Create("still")->SetPosition(engine::Vec3(float(i), 0.0f, 0.0f));
    }
    RunFrames(state, runtime, 0);
}
BENCHMARK(FrameWithoutTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

void PositionTweens(benchmark::State& state)
{
    engine::Runtime runtime;
    engine::TweenManager tweens(runtime);
    const auto count = std::size_t(state.range(0));
    for (std::size_t i = 0; i < count; ++i)
    {
        engine::Node* node = engine::Node::Create("mover");
        node->SetPosition(engine::Vec3(float(i), 0.0f, 0.0f));
        tweens.Move(node, engine::Vec3(float(i), 5.0f, 3.0f), 2.0f,
                    {.loops = engine::InfiniteLoops, .loopType = engine::LoopType::Yoyo});
    }
    RunFrames(state, runtime, count);
}
BENCHMARK(PositionTweens)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void ChildPositionTweens(benchmark::State& state)
{
    // World positions of nodes under a moved parent go through the parent's transform.
    engine::Runtime runtime;
    engine::TweenManager tweens(runtime);
    engine::Node* parent = engine::Node::Create("parent");
    parent->SetPosition(engine::Vec3(1.0f, 2.0f, 3.0f));
    const auto count = std::size_t(state.range(0));
    for (std::size_t i = 0; i < count; ++i)
    {
        engine::Node* node = engine::Node::Create("mover", parent);
        tweens.Move(node, engine::Vec3(float(i), 5.0f, 3.0f), 2.0f,
                    {.loops = engine::InfiniteLoops, .loopType = engine::LoopType::Yoyo});
    }
    RunFrames(state, runtime, count);
}
BENCHMARK(ChildPositionTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

void HopSequences(benchmark::State& state)
{
    // The wheel's hop: squash and stretch scales with a jump, looping.
    engine::Runtime runtime;
    engine::TweenManager tweens(runtime);
    const auto count = std::size_t(state.range(0));
    for (std::size_t i = 0; i < count; ++i)
    {
        engine::Node* wheel = engine::Node::Create("wheel");
        const engine::TweenOptions inOut{.ease = engine::Ease::InOutSine};
        tweens.Sequence({.loops = engine::InfiniteLoops})
            .Append(tweens.Scale(wheel, engine::Vec3(1.2f, 0.8f, 1.2f), 0.1f, inOut))
            .Append(tweens.Scale(wheel, engine::Vec3(0.8f, 1.2f, 0.8f), 0.1f, {.ease = engine::Ease::OutSine}))
            .Join(tweens.Jump(wheel, engine::Vec3(1.0f, 0.0f, 0.0f), 2.0f, 1, 0.5f))
            .Append(tweens.Scale(wheel, engine::Vec3(1.1f, 0.9f, 1.1f), 0.2f, inOut))
            .Append(tweens.Scale(wheel, 1.0f, 0.2f, inOut))
            .AppendInterval(0.9f);
    }
    RunFrames(state, runtime, count);
}
BENCHMARK(HopSequences)->Arg(1000)->Unit(benchmark::kMicrosecond);

void StartAndKill(benchmark::State& state)
{
    // Starting tweens reuses pooled records; only the callbacks' own storage may allocate.
    engine::Runtime runtime;
    engine::TweenManager tweens(runtime);
    std::vector<engine::Node*> nodes;
    const auto count = std::size_t(state.range(0));
    for (std::size_t i = 0; i < count; ++i)
    {
        nodes.push_back(engine::Node::Create("mover"));
    }
    for (auto _ : state)
    {
        for (engine::Node* node : nodes)
        {
            tweens.Move(node, engine::Vec3(1.0f), 1.0f);
        }
        runtime.Frame(FrameTime);
        tweens.KillAll();
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(count));
}
BENCHMARK(StartAndKill)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
