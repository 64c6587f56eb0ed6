#!/usr/bin/env bash
# Installs what is missing, configures, builds and runs every test.
#   ./test.sh                 the dev (Debug) build
#   TETHERFALL_PRESET=asan ./test.sh   the same under AddressSanitizer + UBSan
# Extra arguments go to ctest (for example: ./test.sh -R SaveStore).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

preset="${TETHERFALL_PRESET:-dev}"
bash scripts/install-deps.sh

werror=OFF
if [ "${CI:-}" = "true" ]; then
    werror=ON
fi
cmake --preset "$preset" -DTETHERFALL_WERROR="$werror"
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)" "$@"
