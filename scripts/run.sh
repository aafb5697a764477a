#!/usr/bin/env bash
# Sets up what is missing, builds, and starts the program (the window) with
# its default word list.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
exec build/bin/vededa
