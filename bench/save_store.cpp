// The save store's cost per call on a real file: a Save is one durable transaction (WAL,
// synchronous=FULL, so an fsync each time); a Load is one indexed lookup.
//
// The file lives under $TMPDIR (or /tmp): point TMPDIR at the disk whose speed you want to know.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "engine/save/save_store.h"

namespace
{

/// A fresh directory for one benchmark run, removed afterwards.
class ScratchDir
{
public:
    ScratchDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tetherfall-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
        {
            std::abort();
        }
        path = pattern;
    }
    ~ScratchDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    std::filesystem::path path;
};

/// Fills the store the way a played game does: a few hundred keys of mixed types.
void FillLikeAPlayedGame(engine::SaveStore& store)
{
    for (std::int32_t i = 0; i < 300; ++i)
    {
        store.Save("level " + std::to_string(i) + " stars", i % 4);
    }
}

void SaveInt(benchmark::State& state)
{
    const ScratchDir dir;
    engine::SaveStore store(dir.path);
    FillLikeAPlayedGame(store);
    std::int32_t coins = 0;
    for (auto _ : state)
    {
        if (!store.Save("coins", ++coins))
        {
            state.SkipWithError("Save failed");
            break;
        }
    }
}
BENCHMARK(SaveInt)->Repetitions(9)->ReportAggregatesOnly(true)->UseRealTime()->Unit(benchmark::kMicrosecond);

void LoadInt(benchmark::State& state)
{
    const ScratchDir dir;
    engine::SaveStore store(dir.path);
    FillLikeAPlayedGame(store);
    store.Save("coins", std::int32_t{1234});
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(store.Load("coins", std::int32_t{0}));
    }
}
BENCHMARK(LoadInt)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

} // namespace
