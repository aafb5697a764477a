#!/usr/bin/env bash
# Two builds of this program side by side, old and new, in one run: every
# row of vededa-core-bench, then whole vededa-find processes. Each side runs
# in turn, the order flipping every round, so that a busy spell on the
# machine hits both; the medians' ratio (new / old) is printed per row.
#
#   bench/compare-builds.sh OLD_BUILD NEW_BUILD    # folders holding bin/
#
# Environment: LIST (word list), ROUNDS (core bench rounds, 6), FILTER (core
# rows, a regex), RUNS (hyperfine runs per command and round, 5), PROCESSES=0
# (skip the processes).
set -euo pipefail
cd "$(dirname "$0")/.."
OLD=${1:?the old build folder}
NEW=${2:?the new build folder}
LIST=${LIST:-/usr/share/dict/american-english-insane}
ROUNDS=${ROUNDS:-6}
RUNS=${RUNS:-5}
FILTER=${FILTER:-.}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

echo "== Core rows, $ROUNDS alternating rounds each, median real time (new / old)"
for round in $(seq "$ROUNDS"); do
  sides=(old new)
  ((round % 2 == 0)) && sides=(new old)
  for side in "${sides[@]}"; do
    build=$OLD
    [ "$side" = new ] && build=$NEW
    "$build/bin/vededa-core-bench" --benchmark_filter="$FILTER" --benchmark_min_time=0.1 \
      --benchmark_out="$scratch/core-$side-$round.json" --benchmark_out_format=json >/dev/null 2>&1
  done
done
python3 - "$scratch" <<'PY'
import glob, json, statistics, sys
def medians(side):
    rows = {}
    for path in glob.glob(f"{sys.argv[1]}/core-{side}-*.json"):
        for bench in json.load(open(path))['benchmarks']:
            scale = {'ns': 1, 'us': 1e3, 'ms': 1e6, 's': 1e9}[bench.get('time_unit', 'ns')]
            rows.setdefault(bench['name'], []).append(bench['real_time'] * scale)
    return {name: statistics.median(times) for name, times in rows.items()}
old, new = medians('old'), medians('new')
worst = 0
for name in old:
    if name in new:
        ratio = new[name] / old[name]
        worst = max(worst, ratio)
        print(f"{name:52s} {old[name]/1e6:10.3f} ms {new[name]/1e6:10.3f} ms  {ratio:5.3f}")
print(f"{'highest ratio':52s} {'':27s}{worst:5.3f}")
PY

[ "${PROCESSES:-1}" = 0 ] && exit 0
echo
echo "== Whole vededa-find processes over $LIST, output to /dev/null (hyperfine, new / old medians)"
queries=(
  "unscramble listen" "beginswith ca" "contains tion" "fillin c**t" "endswith ing" "beginswith ''"
  "words listens" "--blank ? unscramble list??" "pattern ?r????d" "pattern *tion"
  "--has a --lacks rtn pattern s?[!a]??" "--sort length beginswith ''" "--sort alpha contains e"
  "-c contains e" "-c fillin c**t"
)
for query in "${queries[@]}"; do
  for round in 1 2; do
    first=$OLD second=$NEW
    [ "$round" = 2 ] && first=$NEW second=$OLD
    hyperfine -N --warmup 2 --runs "$RUNS" --export-json "$scratch/h$round.json" \
      "$first/bin/vededa-find $query $LIST" "$second/bin/vededa-find $query $LIST" >/dev/null 2>&1 || {
      # hyperfine -N cannot take the quotes of an empty query: run it through the shell.
      hyperfine --warmup 2 --runs "$RUNS" --export-json "$scratch/h$round.json" \
        "$first/bin/vededa-find $query $LIST >/dev/null" "$second/bin/vededa-find $query $LIST >/dev/null" \
        >/dev/null 2>&1
    }
  done
  python3 - "$query" "$OLD" "$scratch/h1.json" "$scratch/h2.json" <<'PY'
import json, statistics, sys
query, old = sys.argv[1], sys.argv[2]
times = {'old': [], 'new': []}
for path in sys.argv[3:]:
    for result in json.load(open(path))['results']:
        side = 'old' if result['command'].startswith(old + '/') else 'new'
        times[side] += result['times']
o, n = statistics.median(times['old']), statistics.median(times['new'])
print(f"{query:44s} {o*1e3:8.2f} ms {n*1e3:8.2f} ms  {n/o:5.3f}")
PY
done
