// Laying out a 30-character label (a target of 20 microseconds), at a fixed size and with automatic sizing.
#include <benchmark/benchmark.h>

#include "engine/ui/text_layout.h"

using namespace engine;

namespace
{

constexpr const char* Label = "Watch a video to double it!!!"; // 30 characters with the terminating space

void LayOut(benchmark::State& state, bool autoSize)
{
    const FontPtr font = Font::Default();
    // Without a font there is nothing to lay out, so the run is marked as failed before the timed
    // loop is entered.
    if (!font)
    {
        state.SkipWithError("no DejaVu Sans Bold");
        return;
    }
    TextSettings settings;
    settings.fontSize = 48;
    // The one setting that differs between the two benchmarks; text, font and rectangle stay the
    // same, so their times can be compared.
    settings.autoSize = autoSize;
    settings.minSize = 12;
    settings.maxSize = 96;
    const Rect2D rect{Vec2(-300, -60), Vec2(600, 120)};
    // Kept outside the loop so that each layout is handed the same result object again.
    TextLayoutResult result;
    for (auto _ : state)
    {
        TextLayout::Layout(*font, Label, rect, settings, result);
        benchmark::DoNotOptimize(result.glyphs.data());
    }
    state.counters["glyphs"] = double(result.glyphs.size());
    // The size the last layout reported, which shows what automatic sizing settled on.
    state.counters["size"] = result.fontSize;
}

void BM_LayOutLabel(benchmark::State& state)
{
    LayOut(state, false);
}
BENCHMARK(BM_LayOutLabel)->Unit(benchmark::kMicrosecond);

void BM_LayOutLabelAutoSized(benchmark::State& state)
{
    LayOut(state, true);
}
BENCHMARK(BM_LayOutLabelAutoSized)->Unit(benchmark::kMicrosecond);

} // namespace
