#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ and runs every test there. Any sanitizer report fails the run:
# - every report ends its process with an exit status of its own (86-88),
#   which fails the test (tests check the exit status of programs they run);
# - AddressSanitizer and LeakSanitizer reports also go to files in
#   build-asan/sanitizer-reports/, so one from a child process whose output a
#   test does not look at still fails the run;
# - GCC's UndefinedBehaviorSanitizer always writes to stderr, so the test log
#   is searched for its "runtime error:" lines too.
# VEDEDA_WARNINGS_AS_ERRORS=ON in the environment makes warnings fatal here too.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

build=build-asan
reports="$PWD/$build/sanitizer-reports"

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEDEDA_SANITIZE=ON -DVEDEDA_BUILD_BENCH=OFF \
  -DVEDEDA_WARNINGS_AS_ERRORS="${VEDEDA_WARNINGS_AS_ERRORS:-OFF}"
cmake --build "$build" --parallel "$(nproc)"

rm -rf "$reports"
mkdir -p "$reports"
# Distinct exit codes, so that a report can never pass for the ordinary
# "nothing listed" exit status 1 of vededa-find.
export ASAN_OPTIONS="log_path=$reports/asan:exitcode=86:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="exitcode=87:print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="exitcode=88"

status=0
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --output-log "$build/ctest.log" || status=$?

if grep -E "runtime error:|ERROR: (Address|Leak)Sanitizer" "$build/ctest.log"; then
  echo "Sanitizer reports in the test log (above)."
  status=1
fi

if compgen -G "$reports/*" >/dev/null; then
  echo "Sanitizer reports:"
  for report in "$reports"/*; do
    echo "== $report"
    cat "$report"
  done
  status=1
fi
exit "$status"
