#!/usr/bin/env bash
# Sets up what is missing, builds, and starts the program with its default
# word list.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
if [ -x build/bin/vededa ]; then
  exec build/bin/vededa
fi
# Until the window exists: one example search from the command line.
exec build/bin/vededa-find unscramble listen
