#!/usr/bin/env bash
# Plays LEVELS levels in one process under AddressSanitizer and UndefinedBehaviorSanitizer (the asan preset),
# one won and one lost in turn: the won ones walk an enemy-free location to its end (the level number goes up);
# the others are the shipped locations in turn, played from the menu with two taps (a rope fired and hooked)
# and left to run to their end (the robots win when the rope missed). Reports the resident memory after the first levels and at the end, and every sanitizer report.
#   tools/soak.sh 500
#   TETHERFALL_SOAK_PRESET=release tools/soak.sh 2000   the same without the sanitizers, faster
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

levels="${1:?usage: tools/soak.sh LEVELS}"
preset="${TETHERFALL_SOAK_PRESET:-asan}"
seconds="${TETHERFALL_SOAK_SECONDS:-14}"
warmup=10

export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "${TETHERFALL_JOBS:-8}" --target tetherfall >/dev/null

work="build/$preset/soak"
rm -rf "$work"
mkdir -p "$work"
locations="$(find content/Locations -name 'Location *.json' | wc -l)"
cat >"$work/walk.json" <<'JSON'
{"locationData": "Location Data/Port", "platforms": [
  {"name": "Pier", "position": [0, 0, 0], "shape": {"kind": "Port", "size": [5, 2, 6]},
   "pathPoints": [{"type": "Move", "position": [0, 0, -1]}]},
  {"name": "Deck", "position": [0, 0, 9], "shape": {"kind": "City", "size": [6, 2, 10]},
   "pathPoints": [{"type": "Jump", "position": [0, 0, -3]}, {"type": "Move", "position": [0, 0, 3]}]}]}
JSON
{
    for ((level = 1; level <= levels; ++level)); do
        if ((level % 2 == 0)); then
            echo "location-file \"$work/walk.json\""
            echo "play"
            echo "wait-until state LevelComplete 30"
            echo "wait 1"
        else
            echo "location $(((level / 2) % locations + 1))"
            echo "play"
            echo "wait 2.5"
            echo "tap screen 540 760"
            echo "wait 0.8"
            echo "tap screen 540 560"
            echo "wait $seconds"
        fi
        if ((level == warmup || level == levels || level % 100 == 0)); then
            echo "memory"
        fi
    done
} >"$work/script.txt"

export ASAN_OPTIONS="detect_leaks=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0"
status=0
"build/$preset/app/tetherfall" --headless --seed 1 --script "$work/script.txt" --script-limit 86400 \
    --save-dir "$work/save" --state-dir "$work/state" >"$work/out.txt" 2>"$work/err.txt" || status=$?

mapfile -t memory < <(sed -n 's/^{"residentKB":\([0-9]*\)}$/\1/p' "$work/out.txt")
reports="$(grep -cE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$work/err.txt" || true)"
echo "levels:            $levels (half walked to their end, half the $locations shipped locations in turn; preset $preset)"
if [ ${#memory[@]} -ge 2 ]; then
    start="${memory[0]}"
    end="${memory[-1]}"
    echo "resident memory:   ${start} kB after level $warmup, ${end} kB after level $levels" \
        "($((end - start)) kB, $(((end - start) * 1000 / (levels - warmup > 0 ? levels - warmup : 1))) B a level)"
    echo "along the way:     ${memory[*]} kB"
fi
echo "sanitizer reports: $reports"
echo "exit code:         $status (output in $work)"
[ "$status" = 0 ] && [ "$reports" = 0 ]
