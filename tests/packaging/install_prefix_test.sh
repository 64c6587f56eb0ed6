#!/usr/bin/env bash
# Installs a build into a fresh prefix P and plays the installed game from another folder, with nothing pointing
# it at the build: P/bin/tetherfall must find P/share/tetherfall by itself. Then validates what a desktop reads:
# the desktop entry, the AppStream metadata, the icons and the manual page.
#   install_prefix_test.sh BUILD_DIR APP_ID
# Exits 77 (ctest: skipped) where the validators are not installed, except under CI, which must run it.
set -euo pipefail
build="$1"
id="$2"

for tool in desktop-file-validate appstreamcli file; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is not installed (deps/debian-packages.txt lists its package; scripts/install-deps.sh installs it)"
        [ "${CI:-}" = "true" ] && exit 1
        exit 77
    fi
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log"

fail() {
    echo "FAILED: $*" >&2
    exit 1
}
for path in bin/tetherfall share/tetherfall/Locations "share/applications/$id.desktop" \
    "share/metainfo/$id.metainfo.xml" "share/icons/hicolor/256x256/apps/$id.png" \
    "share/icons/hicolor/scalable/apps/$id.svg" share/man/man6/tetherfall.6.gz; do
    [ -e "$prefix/$path" ] || fail "cmake --install left out $path"
done
compgen -G "$prefix/share/tetherfall/Sounds/*.wav" >/dev/null || fail "the synthesised sound clips were not installed"
file "$prefix/share/icons/hicolor/256x256/apps/$id.png" | grep -q "PNG image data, 256 x 256" ||
    fail "the icon is not a 256x256 PNG: $(file "$prefix/share/icons/hicolor/256x256/apps/$id.png")"

# The installed game, run from elsewhere with no content override.
mkdir "$work/elsewhere"
cd "$work/elsewhere"
if ! env -u TETHERFALL_CONTENT "$prefix/bin/tetherfall" --headless --frames 60 --log \
    --save-dir "$work/save" --state-dir "$work/state" >"$work/run.log" 2>&1; then
    cat "$work/run.log"
    fail "the installed game did not run"
fi
grep -qF "Content from $prefix/share/tetherfall" "$work/run.log" ||
    { cat "$work/run.log"; fail "the installed game did not take its content from $prefix/share/tetherfall"; }
env -u TETHERFALL_CONTENT "$prefix/bin/tetherfall" --check-content >"$work/check.log" 2>&1 ||
    { cat "$work/check.log"; fail "the installed content has faults"; }
"$prefix/bin/tetherfall" --help | grep -q -- "--content-dir" || fail "--help does not list --content-dir"

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --strict --pedantic --explain "$prefix/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
if command -v man >/dev/null; then
    warnings="$(man --warnings -l "$prefix/share/man/man6/tetherfall.6.gz" 2>&1 >/dev/null)"
    [ -z "$warnings" ] || fail "the manual page has faults: $warnings"
    man -l "$prefix/share/man/man6/tetherfall.6.gz" 2>/dev/null | grep -q -- "--content-dir" ||
        fail "the manual page does not list --content-dir"
fi
echo "installed into $prefix: the game ran and every file validated"
