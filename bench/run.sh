#!/usr/bin/env bash
# Every benchmark in one go, as the figures in docs/performance.md were made:
# installs what is missing (hyperfine, an, the wamerican-insane list, SCOWL's
# lists for the phrase bench's levels), builds Release into build-bench/, then
# runs the core benchmark, the level table's, the side-by-side comparison with
# grep and an, the phrase search's bench and its comparison with an, the window bench on the
# offscreen platform, and the window's start-up against an empty Qt window on
# Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build-bench}

scripts/install-deps.sh hyperfine an wamerican-insane scowl
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" --parallel "$(nproc)" --target vededa-find vededa-core-bench vededa-level-bench \
  vededa-window-bench vededa-live-bench vededa-phrase-bench vededa-phrase-find

echo "== Core: load and passes over the list and the list repeated 10 times"
"$BUILD/bin/vededa-core-bench" --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
  --benchmark_min_time=0.2 --benchmark_report_aggregates_only=true
echo
echo "== The level table: reading it, its lookups, its memory"
"$BUILD/bin/vededa-level-bench" --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
  --benchmark_min_time=0.2 --benchmark_report_aggregates_only=true
echo
echo "== Whole processes: vededa-find against grep and an"
BUILD=$BUILD bench/compare.sh
echo
echo "== Phrases: the six phrases over both lists"
"$BUILD/bin/vededa-phrase-bench" --benchmark_repetitions=3 --benchmark_min_time=0.2 \
  --benchmark_report_aggregates_only=true
echo
echo "== Phrases: vededa-phrase-find against an -l 3"
BUILD=$BUILD bench/compare-phrases.sh
echo
echo "== Window"
QT_QPA_PLATFORM=offscreen "$BUILD/bin/vededa-window-bench" 2>/dev/null
echo
echo "== Window: As you type and List"
QT_QPA_PLATFORM=offscreen "$BUILD/bin/vededa-live-bench" 2>/dev/null
echo
echo "== Window start-up"
BUILD=$BUILD bench/startup.sh
