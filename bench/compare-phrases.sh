#!/usr/bin/env bash
# The phrase search beside Debian's `an` (anagrams of several words), as a
# whole process: `vededa-find phrases PHRASE LIST` against `an -l 3 -d LIST
# PHRASE`, at most three words each, for six phrases over the program's list.
# `vededa-phrase-find --stats` (bench/PhraseFind.cpp, the search alone) gives
# the times inside the process and the memory.
#
# Each pair is first checked to find the same sets of words: an's phrases
# lower-cased (it prints words as the list has them, "Moor" beside "moor"),
# those with a word of other characters than letters left out (an ignores
# them, and so offers "I'm" for i and m), each phrase's words sorted, the
# whole sorted and made unique; vededa-phrase-find's the same way. Then both
# are timed with hyperfine in alternating rounds (bench/hyperfine-rounds.sh),
# and --stats gives the time to the first phrase after the list is read and
# the peak memory beyond the list (medians of STATS_RUNS runs).
#
# Over Debian's 663,473-line list (INSANE=1, the default) the two longest
# phrases are timed alone (an takes minutes there); AN_INSANE=1 also checks
# an's sets there, once, which takes about eight minutes.
#
#   bench/compare-phrases.sh        # ROUNDS=5 RUNS=3
#
# Environment: LIST, BIG_LIST, ROUNDS, RUNS, WARMUP, STATS_RUNS, BUILD, INSANE,
# AN_INSANE.
set -euo pipefail
cd "$(dirname "$0")/.."

LIST=${LIST:-data/wordlist.txt}
BIG_LIST=${BIG_LIST:-/usr/share/dict/american-english-insane}
ROUNDS=${ROUNDS:-5}
RUNS=${RUNS:-3}
WARMUP=${WARMUP:-1}
STATS_RUNS=${STATS_RUNS:-5}
BUILD=${BUILD:-build-bench}
FIND=$BUILD/bin/vededa-phrase-find
CLI=$BUILD/bin/vededa-find
AN=/usr/games/an
export LC_ALL=C

scripts/install-deps.sh hyperfine an wamerican-insane
if [ ! -x "$FIND" ] || [ ! -x "$CLI" ]; then
  cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DVEDEDA_BUILD_WINDOW=OFF >/dev/null
  cmake --build "$BUILD" --parallel "$(nproc)" --target vededa-phrase-find vededa-find >/dev/null
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
source bench/hyperfine-rounds.sh

phrases=("dormitory" "astronomers" "conversation" "eleven plus two" "statue of liberty" "william shakespeare")

# One phrase a line: lower-cased, words sorted, only words of letters.
sets_of_words() {
  perl -ne 'chomp; my @w = split / /; next if grep { !/^[A-Za-z]+$/ } @w;
            print join(" ", sort map { lc } @w), "\n"' | sort -u
}

# same_sets LIST PHRASE: both find the same sets of words.
same_sets() {
  local list=$1 phrase=$2
  "$CLI" phrases "$phrase" "$list" 2>/dev/null | sets_of_words >"$scratch/ours"
  "$AN" -l 3 -d "$list" "$phrase" | sets_of_words >"$scratch/theirs"
  if ! cmp -s "$scratch/ours" "$scratch/theirs"; then
    echo "'$phrase' over $list: the two find other sets of words:" >&2
    diff "$scratch/ours" "$scratch/theirs" | head -20 >&2
    exit 1
  fi
  printf '%-24s same %7d sets of words\n' "'$phrase'" "$(wc -l <"$scratch/ours")"
}

# stats LIST PHRASE: the median time to the first phrase and to the last
# (ms), and the most memory beyond the list (MB), over STATS_RUNS runs.
stats() {
  local list=$1 phrase=$2 i first all memory
  : >"$scratch/stats"
  for ((i = 0; i < STATS_RUNS; i++)); do
    "$FIND" --stats "$list" "$phrase" 2>>"$scratch/stats" >/dev/null || true
  done
  first=$(sed -n 's/.*first phrase \([0-9.]*\) ms.*/\1/p' "$scratch/stats" | median)
  all=$(sed -n 's/.*; all \([0-9.]*\) ms.*/\1/p' "$scratch/stats" | median)
  memory=$(sed -n 's/.*beyond the list \([0-9.]*\) MB.*/\1/p' "$scratch/stats" | sort -g | tail -1)
  echo "$first $all $memory"
}

echo "List: $LIST ($(wc -l <"$LIST") lines); at most 3 words; LC_ALL=C"
echo
echo "Same sets of words on both sides:"
for phrase in "${phrases[@]}"; do
  same_sets "$LIST" "$phrase"
done
echo
printf '%-36s %12s %12s %9s\n' "phrase" "ours" "an -l 3" "ratio"
for phrase in "${phrases[@]}"; do
  timed "'$phrase'" "$CLI phrases '$phrase' $LIST" "$AN -l 3 -d $LIST '$phrase'"
done
echo
printf '%-24s %14s %12s %18s\n' "phrase" "first phrase" "all" "memory beyond list"
for phrase in "${phrases[@]}"; do
  read -r first all memory < <(stats "$LIST" "$phrase")
  printf '%-24s %11s ms %9s ms %15s MB\n' "'$phrase'" "$first" "$all" "$memory"
done

if [ "${INSANE:-1}" = 1 ] && [ -r "$BIG_LIST" ]; then
  echo
  echo "List: $BIG_LIST ($(wc -l <"$BIG_LIST") lines); at most 3 words"
  for phrase in "statue of liberty" "william shakespeare"; do
    [ "${AN_INSANE:-0}" = 1 ] && same_sets "$BIG_LIST" "$phrase"
    read -r first all memory < <(stats "$BIG_LIST" "$phrase")
    printf '%-24s first phrase %8s ms, all %8s ms (%d phrases), memory beyond the list %s MB\n' "'$phrase'" \
      "$first" "$all" "$("$CLI" phrases "$phrase" "$BIG_LIST" 2>/dev/null | wc -l)" "$memory"
  done
fi
echo
echo "ratio = median ours / median an (whole processes, the list read by each); the target is at most 0.05"
echo "wherever an takes over 0.5 s, and at most 1 elsewhere. first phrase and all: from the end of the list's"
echo "load, inside the process."
