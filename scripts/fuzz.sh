#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with Clang into build-fuzz/ and runs
# each for a bounded time: FUZZ_SECONDS (default 60) per target, printed. The
# targets run side by side (each fuzzer keeps one core busy; a machine has two
# or more), so the whole run takes about FUZZ_SECONDS.
#
# Each run starts from the committed seeds (fuzz/corpus/NAME) plus whatever
# earlier runs in build-fuzz/ kept; the committed corpus is only read. A failed
# check, a crash, a sanitizer report, one input taking over 10 s or memory over
# 2 GB stops the run and fails the script, leaving the input in
# build-fuzz/artifacts/NAME/. Such an input belongs in fuzz/corpus/NAME and in a
# regression test of the ordinary suite.
# VEDEDA_WARNINGS_AS_ERRORS=ON in the environment makes Clang's warnings fatal.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh clang libclang-rt-14-dev

seconds="${FUZZ_SECONDS:-60}"
build=build-fuzz

cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVEDEDA_FUZZ=ON -DVEDEDA_BUILD_TESTS=OFF -DVEDEDA_BUILD_WINDOW=OFF -DVEDEDA_BUILD_BENCH=OFF \
  -DVEDEDA_WARNINGS_AS_ERRORS="${VEDEDA_WARNINGS_AS_ERRORS:-OFF}"
cmake --build "$build" --parallel "$(nproc)" --target fuzz_loader fuzz_rules fuzz_pass fuzz_phrase fuzz_levels

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
names=(loader rules pass phrase levels)
pids=()
start=$(date +%s)
for name in "${names[@]}"; do
  work="$build/corpus/$name"
  artifacts="$build/artifacts/$name"
  mkdir -p "$work" "$artifacts"
  echo "== fuzz_$name: fuzzing for $seconds s (log: $build/fuzz_$name.log)"
  "$build/bin/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
    -print_final_stats=1 -artifact_prefix="$artifacts/" "$work" "fuzz/corpus/$name" >"$build/fuzz_$name.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!names[@]}"; do
  name=${names[$i]}
  log="$build/fuzz_$name.log"
  if ! wait "${pids[$i]}"; then
    tail -n 60 "$log"
    echo "== fuzz_$name: FAILED after $(( $(date +%s) - start )) s; input kept in $build/artifacts/$name/"
    status=1
    continue
  fi
  grep -E "^(Done|stat::(number_of_executed_units|new_units_added|peak_rss_mb))" "$log" || true
  echo "== fuzz_$name: no findings in $(( $(date +%s) - start )) s"
done
exit "$status"
