// Peak resident memory of the game playing location 1 from the menu with the OpenGL renderer (a window on SDL's
// offscreen driver, a real context on Mesa): the tutorial won the way a new player wins it. Target: 150 MB.

#include <fstream>

#include <benchmark/benchmark.h>

#include "bench/game_process.h"

namespace
{

constexpr const char* WinLocationOne = R"(location 1
play
wait-until state Game 2
wait 2.5
tap tag Enemy
wait 0.8
tap tag Deadly
wait-until state LevelComplete 20
wait 2
)";

void PeakMemoryLocationOne(benchmark::State& state)
{
    benchsupport::RunDirectory dir;
    const std::string script = (dir.path / "location-1.txt").string();
    std::ofstream(script) << WinLocationOne;
    for (auto _ : state)
    {
        const benchsupport::ChildRun run = benchsupport::RunGame(
            {"--script", script, "--seed", "7"}, {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"});
        if (!run.ok)
        {
            state.SkipWithError("the script did not win location 1");
            return;
        }
        state.SetIterationTime(run.seconds);
        state.counters["peak_MB"] = run.peakMegabytes;
    }
}

} // namespace

BENCHMARK(PeakMemoryLocationOne)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
