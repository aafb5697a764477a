# Sourced by the side-by-side scripts (bench/compare.sh,
# bench/compare-phrases.sh): two commands timed with hyperfine in alternating
# rounds, the order flipping every round so that a busy spell on the machine
# hits both sides, and the ratio of the medians. Needs ROUNDS, RUNS, WARMUP
# and a scratch folder in $scratch.

# Times of one command across all rounds' JSON files, one per line.
times_of() {
  local command=$1
  shift
  awk -v want="$command" '
    /"command":/ { line = $0; sub(/^[^:]*: "/, "", line); sub(/",$/, "", line); gsub(/\\"/, "\"", line)
                   current = (line == want) }
    /"times":/ { inside = current; next }
    inside && /\]/ { inside = 0; next }
    inside { gsub(/[ ,]/, ""); print }' "$@"
}

median() {
  sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# timed LABEL OURS THEIRS: alternating hyperfine rounds, ratio of medians.
# OUTPUT (pipe unless set) is where hyperfine sends both commands' output.
timed() {
  local label=$1 ours=$2 theirs=$3 round
  local files=()
  for ((round = 1; round <= ROUNDS; round++)); do
    local file="$scratch/${label//[^A-Za-z0-9]/_}.$round.json"
    files+=("$file")
    if ((round % 2)); then set -- "$ours" "$theirs"; else set -- "$theirs" "$ours"; fi
    hyperfine -N --output="${OUTPUT:-pipe}" --style none --warmup "$WARMUP" --runs "$RUNS" --export-json "$file" "$1" "$2" \
      >/dev/null 2>"$scratch/hyperfine.err" || { cat "$scratch/hyperfine.err" >&2; exit 1; }
  done
  local a b
  a=$(times_of "$ours" "${files[@]}" | median)
  b=$(times_of "$theirs" "${files[@]}" | median)
  awk -v l="$label" -v a="$a" -v b="$b" -v n=$((ROUNDS * RUNS)) \
    'BEGIN { printf "%-36s %9.2f ms %9.2f ms %8.3fx  %6.1fx faster  (%d runs each)\n", l, a * 1e3, b * 1e3, a / b, b / a, n }'
}
