#!/usr/bin/env bash
# Installs what is missing, configures, builds and starts the game.
# Arguments go to the game (./run.sh --help lists them).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target tetherfall
exec ./build/release/app/tetherfall "$@"
