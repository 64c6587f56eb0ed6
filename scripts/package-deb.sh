#!/usr/bin/env bash
# Builds a preset (release by default) and its Debian package, then lists the package's dependencies and files.
#   scripts/package-deb.sh [PRESET]    writes build/PRESET/package/tetherfall_<version>_<arch>.deb
# Install it with: sudo apt-get install ./build/release/package/tetherfall_*.deb
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/install-deps.sh
preset="${1:-release}"
build="build/$preset"

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j 8
rm -rf "$build/package"
if ! (cd "$build" && cpack -G DEB -B package >package.log 2>&1); then
    cat "$build/package.log" >&2
    exit 1
fi
deb="$(echo "$build"/package/tetherfall_*.deb)"
echo "$deb: $(stat -c %s "$deb") bytes"
dpkg-deb --field "$deb" Package Version Architecture Installed-Size Depends Recommends Suggests
dpkg-deb --contents "$deb"
