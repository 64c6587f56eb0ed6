#!/usr/bin/env bash
# Plays LEVELS levels in one process under AddressSanitizer and UndefinedBehaviorSanitizer (the asan preset): the
# autoplayer plays levels 1 to LEVELS from the menu as a person would (the shipped locations again and again).
# Reports the resident memory after the first levels (30 of 100 or more) and at the end, and every sanitizer report.
#   tools/soak.sh 500
#   TETHERFALL_SOAK_PRESET=release tools/soak.sh 2000   the same without the sanitizers, faster
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

levels="${1:?usage: tools/soak.sh LEVELS}"
preset="${TETHERFALL_SOAK_PRESET:-asan}"
# The first levels fill the allocator's pools (and the sanitizer's quarantine of freed memory, 256 MB): the
# start is measured after them.
warmup=$((levels < 20 ? 1 : levels < 100 ? 10 : 30))

export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "${TETHERFALL_JOBS:-8}" --target tetherfall >/dev/null

work="build/$preset/soak"
rm -rf "$work"
mkdir -p "$work"
export ASAN_OPTIONS="detect_leaks=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0"
"build/$preset/app/tetherfall" --headless --autoplay --levels "1-$levels" --seed 1 --save-dir "$work/save" \
    --state-dir "$work/state" >"$work/out.txt" 2>"$work/err.txt" &
game=$!

# Resident memory as the levels go by: one sample a second, with the number of levels played by then.
resident() { sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\) kB$/\1/p' "/proc/$game/status" 2>/dev/null || true; }
played() { grep -c '^{"location"' "$work/out.txt" || true; }
start=""
startLevel=0
end=""
endLevel=0
while kill -0 "$game" 2>/dev/null; do
    rss="$(resident)"
    done_levels="$(played)"
    if [ -n "$rss" ]; then
        if [ -z "$start" ] && [ "$done_levels" -ge "$warmup" ]; then
            start="$rss"
            startLevel="$done_levels"
        fi
        if [ -n "$start" ]; then
            end="$rss"
            endLevel="$done_levels"
            echo "$done_levels $rss" >>"$work/memory.txt"
        fi
    fi
    sleep 1
done
status=0
wait "$game" || status=$?

reports="$(grep -cE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$work/err.txt" || true)"
echo "levels:            $(played) of $levels played (preset $preset): $(grep -c '"result":"won"' "$work/out.txt" || true) won"
if [ -n "$start" ]; then
    per=$(((end - start) * 1024 / (endLevel - startLevel > 0 ? endLevel - startLevel : 1)))
    echo "resident memory:   ${start} kB after level $startLevel, ${end} kB after level $endLevel" \
        "($((end - start)) kB, $per B a level; every sample in $work/memory.txt)"
fi
echo "sanitizer reports: $reports"
echo "exit code:         $status (output in $work)"
[ "$status" = 0 ] && [ "$reports" = 0 ]
