#!/usr/bin/env bash
# Start-up of the window as a user sees it: from starting the program until
# its main window is mapped on the X server, against an empty Qt Widgets
# window of the same size started the same way, and against a plain Qt
# window holding the same kinds of controls in the same places (what Qt
# itself takes for such a window). All run alternately on one Xvfb; the
# median of RUNS starts each (default 11). Once with the default list beside
# the program, once with Debian's american-english-insane (663,473 lines) in
# its place. And with the level table beside the default list against the
# same without it (the table is made into the window's index off the
# user-interface thread, so start-up should not change).
#
#   bench/startup.sh                   # builds Release into build-bench/
#   VEDEDA=path/to/vededa bench/startup.sh   # times another build of the window
#   SESSION_BUS=1 bench/startup.sh     # all under one D-Bus session bus, as on a desktop
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/startup-common.sh
BUILD=${BUILD:-build-bench}
RUNS=${RUNS:-11}
LARGE_LIST=/usr/share/dict/american-english-insane

scripts/install-deps.sh wamerican-insane libxcb1-dev ${SESSION_BUS:+dbus-daemon}
# Without a session bus (the default here) D-Bus tries to start one for each
# program, as it does under a bare Xvfb; a desktop session always has one.
if [ -n "${SESSION_BUS:-}" ] && [ -z "${VEDEDA_IN_SESSION_BUS:-}" ]; then
  VEDEDA_IN_SESSION_BUS=1 exec dbus-run-session -- "$0" "$@" 2> >(grep -v 'Failed to set fd limit' >&2)
fi
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" --parallel 2 --target vededa vededa-empty-window vededa-form-window vededa-map-watch >/dev/null
VEDEDA=${VEDEDA:-$BUILD/bin/vededa}

scratch=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

# The program finds its list beside its real executable: one folder per list.
mkdir "$scratch/default" "$scratch/large" "$scratch/levels"
cp "$VEDEDA" "$scratch/default/vededa"
cp data/wordlist.txt "$scratch/default/wordlist.txt"
cp "$VEDEDA" "$scratch/levels/vededa"
cp data/wordlist.txt "$scratch/levels/wordlist.txt"
cp data/wordlevels.txt "$scratch/levels/wordlevels.txt"
cp "$VEDEDA" "$scratch/large/vededa"
cp "$LARGE_LIST" "$scratch/large/wordlist.txt"

start_xvfb
mkdir -m 700 "$scratch/runtime"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$scratch/runtime"

watch() { "$BUILD/bin/vededa-map-watch" "$@" | cut -d' ' -f1; }

# One start of each first, not counted: it warms the file cache and the X server.
watch "$BUILD/bin/vededa-empty-window" >/dev/null
watch "$BUILD/bin/vededa-form-window" >/dev/null
watch "$scratch/default/vededa" >/dev/null
watch "$scratch/large/vededa" >/dev/null
watch "$scratch/levels/vededa" >/dev/null
: >"$scratch/levels.ms"
: >"$scratch/empty.ms"
: >"$scratch/form.ms"
: >"$scratch/default.ms"
: >"$scratch/large.ms"
for ((run = 0; run < RUNS; run++)); do
  watch "$BUILD/bin/vededa-empty-window" >>"$scratch/empty.ms"
  watch "$scratch/default/vededa" >>"$scratch/default.ms"
  watch "$BUILD/bin/vededa-form-window" >>"$scratch/form.ms"
  watch "$BUILD/bin/vededa-empty-window" >>"$scratch/empty.ms"
  watch "$scratch/large/vededa" >>"$scratch/large.ms"
  watch "$scratch/levels/vededa" >>"$scratch/levels.ms"
done

empty=$(median <"$scratch/empty.ms")
form=$(median <"$scratch/form.ms")
default=$(median <"$scratch/default.ms")
large=$(median <"$scratch/large.ms")
levels=$(median <"$scratch/levels.ms")
echo "Start until the window is mapped, median of $RUNS (the empty window: of $((2 * RUNS)))${SESSION_BUS:+, with a session bus}"
printf '  %-40s %7.1f ms   against empty   against form\n' "empty Qt Widgets window, 268 x 409" "$empty"
printf '  %-40s %7.1f ms   %5sx\n' "plain Qt window, the same controls" "$form" "$(ratio "$form" "$empty")"
printf '  %-40s %7.1f ms   %5sx          %5sx\n' "vededa, default list" "$default" \
  "$(ratio "$default" "$empty")" "$(ratio "$default" "$form")"
printf '  %-40s %7.1f ms   %5sx          %5sx\n' "vededa, american-english-insane" "$large" \
  "$(ratio "$large" "$empty")" "$(ratio "$large" "$form")"
echo "  (target: at most 1.20x the empty window)"
printf '  %-40s %7.1f ms   %5sx against the same without it (target: at most 1.05x)\n' \
  "vededa, default list, level table beside" "$levels" "$(ratio "$levels" "$default")"
