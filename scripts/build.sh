#!/usr/bin/env bash
# Configures and builds everything into build/ (programs in build/bin/).
# VEDEDA_WARNINGS_AS_ERRORS=ON in the environment makes any compiler warning
# fail the build (CI sets it); arguments are passed on to cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVEDEDA_WARNINGS_AS_ERRORS="${VEDEDA_WARNINGS_AS_ERRORS:-OFF}" "$@"
cmake --build build --parallel "$(nproc)"
