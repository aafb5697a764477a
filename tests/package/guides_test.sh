#!/usr/bin/env bash
# The guides that ship describe the program as it is: every mode the command
# line offers is named in its guides, and every mode the window offers, with
# the More panel that holds the sixth and the seventh and the letter rules,
# in the window's.
#
# usage: guides_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build_dir=$2
status=0
missing() { echo "FAIL: $1 does not mention $2"; status=1; }

# The command line's modes, as its own help lists them. awk reads the help to
# its end: leaving early would close the pipe while vededa-find still writes,
# and with pipefail its SIGPIPE would fail the test.
cli_modes=$("$build_dir/bin/vededa-find" --help | awk '/^Modes/ && !done {on=1; next} on && /^$/ {on=0; done=1}
  on && /^  [a-z]/ {print $1}')
[ -n "$cli_modes" ] || { echo "FAIL: no modes found in vededa-find --help"; exit 1; }
# The user's guide names them in one sentence ("The modes are ..."), the
# manual page one by one.
readme_modes=$(sed -n '/The modes are/,/\./p' "$source_dir/data/readme.txt")
for mode in $cli_modes; do
  grep -qw -- "$mode" <<<"$readme_modes" || missing data/readme.txt "the mode $mode"
  grep -qw -- "$mode" "$source_dir/cli/vededa-find.1" || missing cli/vededa-find.1 "the mode $mode"
done

# The window's captions, the package's description and changelog included.
description=$(mktemp)
trap 'rm -f "$description"' EXIT
sed -n '/^set(CPACK_PACKAGE_DESCRIPTION /,/")$/p' "$build_dir/CPackConfig.cmake" >"$description"
[ -s "$description" ] || { echo "FAIL: no package description in $build_dir/CPackConfig.cmake"; exit 1; }
for guide in "$source_dir/data/readme.txt" "$source_dir/window/vededa.1" "$description" \
             "$source_dir/packaging/changelog"; do
  for caption in Unscramble "Begins With" Contains "Fill In" "Ends With" Words Pattern Has Lacks More; do
    grep -q -- "$caption" "$guide" || missing "$guide" "\"$caption\""
  done
done
exit $status
