// A whole level of the real game, headless and as fast as the machine goes: location 5 from the menu, played for
// 72 s of game time by a player that hooks the nearest robot, then the next, every few seconds. The figure is
// game time over real time. Every frame is drawn with the null renderer, as `--headless` draws it. Target: at least 100 times real time.

#include <chrono>

#include <benchmark/benchmark.h>

#include "app/game_harness.h"
#include "bench/game_process.h"
#include "engine/time/runtime.h"
#include "engine/ui/frame_drawer.h"
#include "game/data/game_data_manager.h"

namespace
{

constexpr int Location = 5;
constexpr double GameSeconds = 72.0;

void WholeLevel(benchmark::State& state)
{
    double played = 0.0;
    double spent = 0.0;
    for (auto _ : state)
    {
        benchsupport::RunDirectory dir;
        app::GameHarness harness;
        app::GameHarness::Settings settings;
        settings.saveDir = dir.path / "save";
        settings.stateDir = dir.path / "state";
        settings.seed = 7;
        settings.location = Location;
        const auto start = std::chrono::steady_clock::now();
        if (!harness.Open(settings))
        {
            state.SkipWithError("the game did not open");
            return;
        }
        engine::Runtime& runtime = harness.GetSession().GetRuntime();
        engine::FrameDrawer drawer(harness.GetSession().GetRenderer());
        runtime.OnRender.Add([&] { drawer.Draw(runtime.GetScene()); });
        game::GameDataManager::SetCurrentLevel(Location);
        harness.LoadLocation(Location);
        harness.Play();
        const engine::Clock& clock = harness.GetSession().GetRuntime().GetClock();
        const double begin = clock.gameTime;
        while (clock.gameTime - begin < GameSeconds)
        {
            if (harness.State() == vantrel::GameState::Game && harness.TapEnemy(1))
            {
                harness.StepSeconds(0.5);
                (void)harness.TapEnemy(2);
            }
            harness.StepSeconds(2.0);
        }
        played += clock.gameTime - begin;
        runtime.OnRender.Clear();
        harness.Close();
        spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["times_real_time"] = played / spent;
}

} // namespace

BENCHMARK(WholeLevel)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
