#!/usr/bin/env bash
# Checks that every C++ source and header of ours is formatted as the root
# .clang-format says (Debian's clang-format, 14 on Debian 12). Changes
# nothing: lists each difference and fails if there is any. To fix a file:
# clang-format -i FILE.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh clang-format

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
  mapfile -t files < <(find . -path ./build\* -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sort)
fi
[ ${#files[@]} -gt 0 ] || { echo "no C++ files found"; exit 1; }

echo "clang-format $(clang-format --version | sed 's/.*version //'): checking ${#files[@]} files"
if ! clang-format --style=file --dry-run --Werror "${files[@]}"; then
  echo "Not formatted as .clang-format says (above); run clang-format -i on those files."
  exit 1
fi
echo "All formatted."
