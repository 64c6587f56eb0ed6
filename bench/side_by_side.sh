#!/usr/bin/env bash
# Runs the performance benchmarks of two builds one after the other, bench by bench, on one loaded machine: the
# figures of bench/README.md. Each directory holds the bench_* programs and the tetherfall executable of one build
# (for the release build: build/release/bench with TETHERFALL_BENCH_EXECUTABLE naming build/release/app/tetherfall).
#   bench/side_by_side.sh BEFORE_DIR AFTER_DIR
set -euo pipefail
before=$1
after=$2
for bench in startup frame_allocations whole_level peak_memory simulation_hash; do
    for side in before after; do
        dir=$before
        [ "$side" = after ] && dir=$after
        [ -x "$dir/bench_$bench" ] || continue
        echo "== $bench ($side)"
        TETHERFALL_BENCH_EXECUTABLE="$dir/tetherfall" "$dir/bench_$bench" 2>/dev/null |
            grep -E '_median|FrameAllocations|SimulationHash' || true
    done
done
