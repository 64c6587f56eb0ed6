#!/usr/bin/env bash
# Builds the fuzz targets (the fuzz preset: Clang, libFuzzer, ASan + UBSan) and runs every one of them for
# SECONDS, all at once, each from its committed seed corpus (tests/fuzz/corpus/<target>) with inputs up to 1 MB.
#   tools/fuzz.sh 60                 every target for a minute
#   tools/fuzz.sh 600 fuzz_location  one target for ten minutes
# Prints each target's executions, coverage and corpus size; exits non-zero when a target found a crash (its
# input is kept in build/fuzz/artifacts/<target>/).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

seconds="${1:?usage: tools/fuzz.sh SECONDS [TARGET...]}"
shift
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(fuzz_location fuzz_data_assets fuzz_play_script fuzz_command_line fuzz_save_record)
fi

export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
# Quiet when they work; the whole output when they do not.
build_log="$(mktemp)"
trap 'rm -f "$build_log"' EXIT
if ! { cmake --preset fuzz && cmake --build --preset fuzz -j "${TETHERFALL_JOBS:-8}" --target "${targets[@]}"; } \
    >"$build_log" 2>&1; then
    cat "$build_log"
    echo "fuzz.sh: building the fuzz targets failed" >&2
    exit 1
fi

out=build/fuzz/runs
rm -rf "$out"
mkdir -p "$out"
for target in "${targets[@]}"; do
    work="$out/$target"
    mkdir -p "$work/corpus" "build/fuzz/artifacts/$target"
    # The working corpus grows in the build tree; the committed seeds stay as they are.
    (
        export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
        status=0
        "build/fuzz/tests/fuzz/$target" "$work/corpus" "tests/fuzz/corpus/$target" \
            -max_total_time="$seconds" -max_len=1048576 -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
            -artifact_prefix="build/fuzz/artifacts/$target/" >"$work/log" 2>&1 || status=$?
        echo "$status" >"$work/status"
    ) &
done
wait

failed=0
printf '%-20s %12s %10s %10s %8s  %s\n' target executions exec/s coverage corpus result
for target in "${targets[@]}"; do
    work="$out/$target"
    status="$(cat "$work/status")"
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -1)"
    rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/log" | tail -1)"
    cov="$(grep -o 'cov: [0-9]*' "$work/log" | tail -1 | cut -d' ' -f2)"
    corpus="$(find "$work/corpus" -type f | wc -l)"
    result=ok
    if [ "$status" != 0 ]; then
        result="CRASH (see $work/log)"
        failed=1
    fi
    printf '%-20s %12s %10s %10s %8s  %s\n' "$target" "${runs:-?}" "${rate:-?}" "${cov:-?}" "$corpus" "$result"
done
exit "$failed"
