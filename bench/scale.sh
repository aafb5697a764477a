#!/usr/bin/env bash
# How whole vededa-find processes grow with their list: two builds (old and
# new) side by side over each list given, each query timed with hyperfine in
# alternating rounds (the order flipping every round) and its peak memory
# read by GNU time; first the read floor, `cat LIST >/dev/null`. Output goes
# to /dev/null, so what is measured is the search and holding its matches.
#
#   bench/scale.sh OLD_BUILD NEW_BUILD LIST...     # folders holding bin/
#
# The lists are best made by repeating one (the figures in
# docs/performance.md: Debian's 663,473-line list 10, 100 and 600 times):
#   for i in $(seq 10); do cat /usr/share/dict/american-english-insane; done >list-6.6M.txt
# Environment: QUERIES (a file of queries, one a line, instead of the ones
# below), SKIP_OLD (a regex: queries the old build is not run for on lists of
# over 100 M lines, as its memory grows with them).
set -euo pipefail
cd "$(dirname "$0")/.."
OLD=${1:?the old build folder}
NEW=${2:?the new build folder}
shift 2
[ $# -gt 0 ] || { echo "usage: bench/scale.sh OLD NEW LIST..." >&2; exit 2; }
scripts/install-deps.sh hyperfine time >/dev/null
export LC_ALL=C

queries=(
  "unscramble listen" "beginswith ca" "contains tion" "endswith ing" "words listens" "pattern '?r????d'"
  "fillin 'c**t'" "fillin '*a*e'" "fillin 's****'" "beginswith ''" "contains e"
  "-c contains e" "-c fillin 'c**t'" "-c beginswith ''"
  "--sort length beginswith ''" "--sort alpha beginswith ''" "--sort alpha contains e"
)
if [ -n "${QUERIES:-}" ]; then
  mapfile -t queries <"$QUERIES"
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

median_ms() {
  python3 - "$@" <<'PY'
import json, statistics, sys
command, files = sys.argv[1], sys.argv[2:]
times = [t for f in files for r in json.load(open(f))['results'] if r['command'] == command for t in r['times']]
print(f"{statistics.median(times) * 1e3:.1f}" if times else "-")
PY
}

# Peak resident memory of one run, in MiB.
peak_mib() {
  /usr/bin/time -f %M -o "$scratch/peak" bash -c "$1 >/dev/null 2>&1" || true
  awk '{ printf "%.1f", $1 / 1024 }' "$scratch/peak"
}

for list in "$@"; do
  lines=$(wc -l <"$list")
  runs=10 warmup=1
  ((lines > 2000000)) && runs=5
  ((lines > 20000000)) && runs=3
  ((lines > 100000000)) && runs=1 warmup=0
  echo "== $list: $lines lines, $(stat -c %s "$list") bytes; $runs runs a side and round, 2 rounds"
  cat "$list" >/dev/null
  hyperfine -N --style none --output=null --warmup 1 --runs $((runs * 2)) --export-json "$scratch/floor.json" \
    "cat $list" >/dev/null 2>&1
  printf 'read floor (cat to /dev/null): %s ms\n' "$(median_ms "cat $list" "$scratch/floor.json")"
  printf '%-36s %10s %10s %7s %10s %10s\n' query "old ms" "new ms" new/old "old MiB" "new MiB"
  for query in "${queries[@]}"; do
    old="$OLD/bin/vededa-find $query $list"
    new="$NEW/bin/vededa-find $query $list"
    skip_old=0
    if ((lines > 100000000)) && [ -n "${SKIP_OLD:-}" ] && [[ $query =~ $SKIP_OLD ]]; then skip_old=1; fi
    files=()
    for round in 1 2; do
      sides=("$old" "$new")
      ((round == 2)) && sides=("$new" "$old")
      ((skip_old)) && sides=("$new")
      hyperfine -N --style none --output=null --warmup $warmup --runs $runs \
        --export-json "$scratch/r$round.json" "${sides[@]}" >/dev/null 2>&1
      files+=("$scratch/r$round.json")
    done
    o=$(median_ms "$old" "${files[@]}")
    n=$(median_ms "$new" "${files[@]}")
    om=-
    ((skip_old)) || om=$(peak_mib "$old")
    nm=$(peak_mib "$new")
    ratio=$(awk -v o="$o" -v n="$n" 'BEGIN { if (o == "-" || o == 0) print "-"; else printf "%.3f", n / o }')
    printf '%-36s %10s %10s %7s %10s %10s\n' "$query" "$o" "$n" "$ratio" "$om" "$nm"
  done
  echo
done
