// 10,000 live routines: the cost of one frame when every routine is resumed, and when all of them
// wait on a long timer and none is due. Target: at most 0.3 ms per frame in the release build.

#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/node.h"
#include "engine/time/runtime.h"

namespace
{

constexpr int RoutineCount = 10'000;
constexpr int Owners = 100;

engine::Routine EveryFrame(int& resumes)
{
    while (true)
    {
        // The wait comes before the count, so a resume is counted only once the runtime has come
        // back to the routine.
        co_await engine::Wait(0);
        ++resumes;
    }
}

engine::Routine EveryFrameByNextFrame(int& resumes)
{
    while (true)
    {
        co_await engine::NextFrame();
        ++resumes;
    }
}

engine::Routine LongWait(int& resumes)
{
    while (true)
    {
        // The timer is far longer than the run, so the increment below is not expected to be
        // reached; RoutinesNoneDue checks for a count of 0.
        co_await engine::Wait(1e9);
        ++resumes;
    }
}

template <engine::Routine (*Make)(int&)>
void RunRoutines(benchmark::State& state, int expectedResumesPerFrame)
{
    engine::Runtime runtime;
    // Each routine holds a reference to this one counter, so it has to stay alive for as long as
    // frames are run.
    int resumes = 0;
    std::vector<engine::Component*> owners;
    for (int i = 0; i < Owners; ++i)
    {
        owners.push_back(engine::Node::Create("owner " + std::to_string(i))->AddComponent<engine::Component>());
    }
    for (int i = 0; i < RoutineCount; ++i)
    {
        // Routines are dealt out in turn: owner 0 gets routines 0, 100, 200 and so on, 100 for
        // each owner.
        owners[std::size_t(i % Owners)]->StartRoutine(Make(resumes));
    }
    runtime.Frame(1.0 / 60.0);
    // The frame above is left out of the count, so that the total covers the timed frames alone.
    resumes = 0;
    std::int64_t frames = 0;
    for (auto _ : state)
    {
        runtime.Frame(1.0 / 60.0);
        ++frames;
    }
    // Guards the figure's meaning: with 10,000 expected per frame, 3 frames must give exactly
    // 30,000 resumes.
    if (resumes != expectedResumesPerFrame * frames)
    {
        state.SkipWithError("routines were not resumed as expected");
    }
    state.counters["routines"] = double(runtime.Routines().RunningCount());
    state.counters["resumes/frame"] = frames ? double(resumes) / double(frames) : 0.0;
}

void RoutinesAllResumedByWait(benchmark::State& state)
{
    RunRoutines<&EveryFrame>(state, RoutineCount);
}

void RoutinesAllResumedByNextFrame(benchmark::State& state)
{
    RunRoutines<&EveryFrameByNextFrame>(state, RoutineCount);
}

void RoutinesNoneDue(benchmark::State& state)
{
    RunRoutines<&LongWait>(state, 0);
}

} // namespace

BENCHMARK(RoutinesAllResumedByWait)->Unit(benchmark::kMicrosecond);
BENCHMARK(RoutinesAllResumedByNextFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(RoutinesNoneDue)->Unit(benchmark::kMicrosecond);
