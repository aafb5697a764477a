#!/usr/bin/env bash
# Start-up of the Windows window under Wine, as bench/startup.sh does it on
# Linux: from starting `wine PROGRAM` until the X server maps its window
# (bench/MapWatch.cpp, watching from outside), vededa.exe with its default
# list against an empty Qt Widgets window of the same size built for Windows
# the same way (bench/EmptyWindow.cpp: Qt, its plugins and the C++ runtime
# linked statically), alternately on one Xvfb under one Wine server; the
# median of RUNS starts each (default 11). Both include what Wine takes to
# start a Windows process.
#
#   bench/startup-wine.sh        # builds build-windows/ (and Qt for Windows) first
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/startup-common.sh
RUNS=${RUNS:-11}

scripts/install-deps.sh libxcb1-dev
scripts/build-windows.sh >/dev/null
cmake build-windows -DVEDEDA_BUILD_BENCH=ON >/dev/null
cmake --build build-windows --parallel 2 --target vededa-empty-window >/dev/null
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench --parallel 2 --target vededa-map-watch >/dev/null

scratch=$(mktemp -d)
xvfb_pid=
cleanup() {
  wineserver --kill >/dev/null 2>&1 || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

mkdir "$scratch/default" "$scratch/empty"
cp build-windows/bin/vededa.exe build-windows/bin/wordlist.txt "$scratch/default/"
cp build-windows/bin/vededa-empty-window.exe "$scratch/empty/"

export WINEPREFIX="$PWD/build-windows/wineprefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
[ -f "$WINEPREFIX/system.reg" ] || wineboot --init >/dev/null 2>&1
start_xvfb
# One Wine server for every start, as on a desktop where Wine already runs.
wineserver -p

wine_path=$(command -v wine)
# One start: the time until the window is mapped. The watcher ends the
# program's Wine process; the Wine server is then waited on until no Windows
# program is left, so no start overlaps the next.
watch() {
  build-bench/bin/vededa-map-watch "$wine_path" "$1" | cut -d' ' -f1
  for _ in $(seq 100); do
    pgrep -f -x "[^ ]*$(basename "$1")" >/dev/null || break
    sleep 0.05
  done
}

# One start of each first, not counted: Wine's own first window, the file cache.
watch "$scratch/empty/vededa-empty-window.exe" >/dev/null
watch "$scratch/default/vededa.exe" >/dev/null
: >"$scratch/empty.ms"
: >"$scratch/default.ms"
for ((run = 0; run < RUNS; run++)); do
  watch "$scratch/empty/vededa-empty-window.exe" >>"$scratch/empty.ms"
  watch "$scratch/default/vededa.exe" >>"$scratch/default.ms"
done

empty=$(median <"$scratch/empty.ms")
default=$(median <"$scratch/default.ms")
echo "Start under Wine until the window is mapped, median of $RUNS, alternating"
printf '  %-44s %7.1f ms\n' "empty Qt Widgets window, 268 x 409 (.exe)" "$empty"
printf '  %-44s %7.1f ms   %5sx the empty window\n' "vededa.exe, default list" "$default" \
  "$(ratio "$default" "$empty")"
