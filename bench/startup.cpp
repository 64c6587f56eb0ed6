// Start-up to the first menu frame, as a player launches the game: a new process with a fresh save, one frame,
// then a clean quit. Headless (the null renderer) and with a window on SDL's offscreen driver (a real OpenGL
// context on Mesa). Targets: 250 ms headless, 400 ms with the window.

#include <benchmark/benchmark.h>

#include "bench/game_process.h"

namespace
{

void Start(benchmark::State& state, const std::vector<std::string>& arguments,
           const std::vector<std::string>& environment)
{
    for (auto _ : state)
    {
        const benchsupport::ChildRun run = benchsupport::RunGame(arguments, environment);
        if (!run.ok)
        {
            state.SkipWithError("the game did not start and quit cleanly");
            return;
        }
        state.SetIterationTime(run.seconds);
        state.counters["peak_MB"] = run.peakMegabytes;
    }
}

void StartHeadless(benchmark::State& state)
{
    Start(state, {"--headless", "--frames", "1"}, {});
}

void StartWithWindow(benchmark::State& state)
{
    Start(state, {"--frames", "1"}, {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"});
}

} // namespace

BENCHMARK(StartHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);
BENCHMARK(StartWithWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
