#!/usr/bin/env bash
# Side by side with the tools people use instead: the whole vededa-find
# process against the whole GNU grep process (prefix, suffix, fragment,
# pattern) and against `an` (anagrams), on Debian's largest English list;
# then --sort against the same search unordered, and the level options
# against the same search without them.
#
# Each pair is first checked to list the same words (sorted), then timed with
# hyperfine in alternating rounds (the order flips every round, so a busy spell
# on the machine hits both sides), and the ratio of the medians is printed.
#
#   bench/compare.sh            # ROUNDS=5 RUNS=5: 25 timed runs per command
#
# Environment: LIST (word list), ROUNDS, RUNS, WARMUP, BUILD (build folder),
# ONLY=pattern (the patterns alone), ONLY=level (the level options alone).
set -euo pipefail
cd "$(dirname "$0")/.."

LIST=${LIST:-/usr/share/dict/american-english-insane}
ROUNDS=${ROUNDS:-5}
RUNS=${RUNS:-5}
WARMUP=${WARMUP:-2}
BUILD=${BUILD:-build-bench}
FIND=$BUILD/bin/vededa-find
AN=/usr/games/an

# grep -i folds only A-Z in the C locale, exactly as vededa-find does.
export LC_ALL=C

install_tools() {
  scripts/install-deps.sh hyperfine an wamerican-insane
}

build_find() {
  cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DVEDEDA_BUILD_WINDOW=OFF >/dev/null
  cmake --build "$BUILD" --parallel "$(nproc)" --target vededa-find >/dev/null
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# `an` ignores everything but letters, so it also offers words such as
# "intel's" for "listen"; those are not anagrams by letter count and are left
# out. It prints words as they stand in the list; vededa-find lists them
# lower-cased.
only_letter_words_lowered() {
  grep -E '^[A-Za-z]+$' | tr 'A-Z' 'a-z'
}

# verify LABEL OURS THEIRS [FILTER]: both commands must list the same words.
verify() {
  local label=$1 ours=$2 theirs=$3 filter=${4:-cat}
  $ours 2>/dev/null | sort >"$scratch/ours"
  $theirs 2>/dev/null | $filter | sort >"$scratch/theirs"
  if ! cmp -s "$scratch/ours" "$scratch/theirs"; then
    echo "$label: the two sides list different words:" >&2
    diff "$scratch/ours" "$scratch/theirs" | head -20 >&2
    exit 1
  fi
  printf '%-36s same %6d words\n' "$label" "$(wc -l <"$scratch/ours")"
}

# times_of, median, timed: the alternating hyperfine rounds.
source bench/hyperfine-rounds.sh

# verify_ascii LABEL OURS THEIRS: the same, the lines holding a byte above
# 0x7F left out on both sides.
verify_ascii() {
  local label=$1 ours=$2 theirs=$3
  $ours 2>/dev/null | grep -av '[^ -~]' | sort >"$scratch/ours"
  $theirs 2>/dev/null | grep -av '[^ -~]' | sort >"$scratch/theirs"
  if ! cmp -s "$scratch/ours" "$scratch/theirs"; then
    echo "$label: the two sides list different words:" >&2
    diff "$scratch/ours" "$scratch/theirs" | head -20 >&2
    exit 1
  fi
  printf '%-36s same %6d words (of plain ASCII)\n' "$label" "$(wc -l <"$scratch/ours")"
}

install_tools
[ -x "$FIND" ] || build_find
[ -r "$LIST" ] || { echo "No word list at $LIST" >&2; exit 2; }

grep_pairs=(
  "begins 'ca'|$FIND beginswith ca $LIST|grep -i ^ca $LIST"
  "ends 'ing'|$FIND endswith ing $LIST|grep -i ing\$ $LIST"
  "contains 'tion'|$FIND contains tion $LIST|grep -i tion $LIST"
  "fill in 'c**t'|$FIND fillin c**t $LIST|grep -i -x c..t $LIST"
  "fill in '*a*e'|$FIND fillin *a*e $LIST|grep -i -x .a.e $LIST"
  "fill in 's****'|$FIND fillin s**** $LIST|grep -i -x s.... $LIST"
)
# Counting in every mode grep has: against grep -c with the same expression
# (both give one number), and against the same search listing its matches
# to /dev/null (counting must never cost more than listing).
count_pairs=(
  "-c beginswith 'ca'|$FIND -c beginswith ca $LIST|grep -i -c ^ca $LIST"
  "-c contains 'e'|$FIND -c contains e $LIST|grep -i -c e $LIST"
  "-c contains 'tion'|$FIND -c contains tion $LIST|grep -i -c tion $LIST"
  "-c endswith 'ing'|$FIND -c endswith ing $LIST|grep -i -c ing\$ $LIST"
  "-c fillin 'c**t'|$FIND -c fillin c**t $LIST|grep -i -x -c c..t $LIST"
  "-c beginswith ''|$FIND -c beginswith '' $LIST|grep -c '' $LIST"
  "-c pattern '?r????d'|$FIND -c pattern '?r????d' $LIST|grep -i -x -E -c '.r....d' $LIST"
)
count_listing_pairs=(
  "-c unscramble 'listen'|$FIND -c unscramble listen $LIST|$FIND unscramble listen $LIST"
  "-c beginswith 'ca'|$FIND -c beginswith ca $LIST|$FIND beginswith ca $LIST"
  "-c contains 'e'|$FIND -c contains e $LIST|$FIND contains e $LIST"
  "-c fillin 'c**t'|$FIND -c fillin c**t $LIST|$FIND fillin c**t $LIST"
  "-c endswith 'ing'|$FIND -c endswith ing $LIST|$FIND endswith ing $LIST"
  "-c beginswith ''|$FIND -c beginswith '' $LIST|$FIND beginswith '' $LIST"
  "-c words 'listens'|$FIND -c words listens $LIST|$FIND words listens $LIST"
  "-c pattern '?r????d'|$FIND -c pattern '?r????d' $LIST|$FIND pattern '?r????d' $LIST"
)
verify_count() {
  local label=$1 ours=$2 theirs=$3
  if [ "$(eval "$ours" 2>/dev/null)" != "$(eval "$theirs" 2>/dev/null)" ]; then
    echo "$label: the two sides count differently" >&2
    exit 1
  fi
  printf '%-36s same count %6s\n' "$label" "$(eval "$ours" 2>/dev/null)"
}
anagram_pair="unscramble 'listen'|$FIND unscramble listen $LIST|$AN -l 1 -d $LIST listen"
# Words from some of the letters: an -w is the tool for it.
words_pair="words 'listens'|$FIND words listens $LIST|$AN -w -d $LIST listens"
# No other tool has blanks: timed against the same an -w, and its words
# checked against a plain awk version of the rule (six bytes, and l, i, s, t
# crossed off one each).
blank_pair="--blank ? unscr. 'list??'|$FIND --blank ? unscramble list?? $LIST|$AN -w -d $LIST listens"
blank_rule="awk 'length(\$0) == 6 { w = tolower(\$0); for (i = 1; i <= 4; i++) { p = index(w, substr(\"list\", i, 1)); if (!p) next; w = substr(w, 1, p - 1) substr(w, p + 1) } print tolower(\$0) }' $LIST"
# The new searches and options against grep with the nearest pattern. The
# first two list other words (grep cannot count letters), so they are only
# timed; the bounded and the counting search give exactly grep's answer.
grep_near_pairs=(
  "words 'listens'|$FIND words listens $LIST|grep -i -x -E [listens]{1,7} $LIST"
  "--blank ? unscr. 'list??'|$FIND --blank ? unscramble list?? $LIST|grep -i -x ...... $LIST"
)
grep_same_pairs=(
  "--min/--max 12 'tion'|$FIND --min 12 --max 12 contains tion $LIST|grep -i -x -P (?=.{12}\$).*tion.* $LIST"
  "-c contains 'tion'|$FIND -c contains tion $LIST|grep -i -c tion $LIST"
)

# Patterns against grep -x -E with the same expression (? . _ are '.', * is
# '.*', @ a vowel, # a consonant). The letter rules have no grep flag: grep
# -P gives the same words with a lookahead for what the word must hold and
# one for what it must not. Each pattern is quoted for hyperfine, which
# splits the command itself (and reads '#' as a comment).
consonant='[b-df-hj-np-tv-z]'
pattern_pairs=(
  "pattern 'c?t'|$FIND pattern 'c?t' $LIST|grep -i -x -E 'c.t' $LIST"
  "pattern '*tion'|$FIND pattern '*tion' $LIST|grep -i -x -E '.*tion' $LIST"
  "pattern '??i[sz]e'|$FIND pattern '??i[sz]e' $LIST|grep -i -x -E '..i[sz]e' $LIST"
  "pattern '#@#@#@'|$FIND pattern '#@#@#@' $LIST|grep -i -x -E '$consonant[aeiou]$consonant[aeiou]$consonant[aeiou]' $LIST"
  "pattern '*x*j*'|$FIND pattern '*x*j*' $LIST|grep -i -x -E '.*x.*j.*' $LIST"
  "--has a --lacks rtn 's?[!a]??'|$FIND --has a --lacks rtn pattern 's?[!a]??' $LIST|grep -i -x -P '(?=.*a)(?!.*[rtn])s.[^a]..' $LIST"
)
# verify runs the commands through the shell's word splitting, which keeps
# the quotes hyperfine needs: here they are taken off again.
verify_pattern() {
  local label=$1 ours=$2 theirs=$3
  eval "$ours" 2>/dev/null | sort >"$scratch/ours"
  eval "$theirs" 2>/dev/null | sort >"$scratch/theirs"
  if ! cmp -s "$scratch/ours" "$scratch/theirs"; then
    echo "$label: the two sides list different words:" >&2
    diff "$scratch/ours" "$scratch/theirs" | head -20 >&2
    exit 1
  fi
  printf '%-36s same %6d words\n' "$label" "$(wc -l <"$scratch/ours")"
}

# --sort against the same search in the list's order: a blank Begins With
# lists every entry, so the order has the most to do. Checked first against
# a plain stable sort of the unordered output (awk and sort -s), timed with
# the output thrown away, so that writing it is not what is measured.
sort_pairs=(
  "--sort length beginswith ''|$FIND --sort length beginswith '' $LIST|$FIND beginswith '' $LIST"
  "--sort alpha beginswith ''|$FIND --sort alpha beginswith '' $LIST|$FIND beginswith '' $LIST"
)
# The level options against the same search without them: the table read,
# checked and looked up is all the difference (the target: at most 2.0).
level_pairs=(
  "--sort common contains 'tion'|$FIND --sort common contains tion $LIST|$FIND contains tion $LIST"
  "--level 50 pattern '?r????d'|$FIND --level 50 pattern '?r????d' $LIST|$FIND pattern '?r????d' $LIST"
)
time_levels() {
  local pair label ours theirs
  for pair in "${level_pairs[@]}"; do
    IFS='|' read -r label ours theirs <<<"$pair"
    OUTPUT=null timed "$label vs without" "$ours" "$theirs"
  done
}
sorted_plainly() {
  case $1 in
    # Characters, not bytes: a well-formed UTF-8 sequence, otherwise one byte
    # (what Python's decoder makes of each with surrogateescape).
    length) python3 -c 'import sys; lines = sys.stdin.buffer.read().split(b"\n")[:-1]; lines.sort(key=lambda l: -len(l.decode("utf-8", "surrogateescape"))); sys.stdout.buffer.write(b"".join(l + b"\n" for l in lines))' ;;
    alpha) awk '{ print tolower($0) "\t" $0 }' | sort -t "$(printf '\t')" -k1,1 -s | cut -f2- ;;
  esac
}
verify_order() {
  local label=$1 order=$2
  "$FIND" --sort "$order" beginswith '' "$LIST" 2>/dev/null >"$scratch/ours"
  "$FIND" beginswith '' "$LIST" 2>/dev/null | sorted_plainly "$order" >"$scratch/theirs"
  if ! cmp -s "$scratch/ours" "$scratch/theirs"; then
    echo "$label: not the order of a plain stable sort" >&2
    exit 1
  fi
  printf '%-36s same order %6d words\n' "$label" "$(wc -l <"$scratch/ours")"
}

verify_patterns() {
  local pair label ours theirs
  for pair in "${pattern_pairs[@]}"; do
    IFS='|' read -r label ours theirs <<<"$pair"
    verify_pattern "$label" "$ours" "$theirs"
  done
}
time_patterns() {
  local pair label ours theirs
  for pair in "${pattern_pairs[@]}"; do
    IFS='|' read -r label ours theirs <<<"$pair"
    timed "$label vs grep" "$ours" "$theirs"
  done
}

echo "List: $LIST ($(wc -l <"$LIST") lines); LC_ALL=C; output to a pipe (--sort: to /dev/null)"
echo
echo "Same words on both sides (sorted):"
set -f # c**t and the like are arguments, not file patterns
if [ "${ONLY:-}" = pattern ]; then
  verify_patterns
  echo
  printf '%-36s %12s %12s %9s\n' "query" "vededa-find" "grep" "ratio"
  time_patterns
  echo
  echo "ratio = median vededa-find / median grep; the target is at most 0.5 for each."
  exit 0
fi
if [ "${ONLY:-}" = level ]; then
  printf '%-36s %12s %12s %9s\n' "query" "with" "without" "ratio"
  time_levels
  echo
  echo "ratio = median with the option / median without; the target is at most 2.0 for each."
  exit 0
fi
for pair in "${grep_pairs[@]}"; do
  IFS='|' read -r label ours theirs <<<"$pair"
  case $label in
    # grep's . is a byte in the C locale, a '*' one character: the entries
    # holding bytes above 0x7F (Saône) are left out of the check. The same
    # below for length bounds.
    "fill in"*) verify_ascii "$label" "$ours" "$theirs" ;;
    *) verify "$label" "$ours" "$theirs" ;;
  esac
done
IFS='|' read -r label ours theirs <<<"$anagram_pair"
verify "$label" "$ours" "$theirs" only_letter_words_lowered
IFS='|' read -r label ours theirs <<<"$words_pair"
verify "$label" "$ours" "$theirs" only_letter_words_lowered
IFS='|' read -r label ours theirs <<<"$blank_pair"
verify "$label" "$ours" "eval $blank_rule"
for pair in "${grep_same_pairs[@]}"; do
  IFS='|' read -r label ours theirs <<<"$pair"
  case $label in
    # Bounds count characters, grep's . a byte.
    "--min"*) verify_ascii "$label" "$ours" "$theirs" ;;
    *) verify "$label" "$ours" "$theirs" ;;
  esac
done
verify_patterns
for pair in "${count_pairs[@]}"; do
  IFS='|' read -r label ours theirs <<<"$pair"
  verify_count "$label" "$ours" "$theirs"
done
verify_order "--sort length beginswith ''" length
verify_order "--sort alpha beginswith ''" alpha

echo
printf '%-36s %12s %12s %9s\n' "query" "vededa-find" "other" "ratio"
for pair in "${grep_pairs[@]}"; do
  IFS='|' read -r label ours theirs <<<"$pair"
  timed "$label vs grep" "$ours" "$theirs"
done
for pair in "$anagram_pair" "$words_pair" "$blank_pair"; do
  IFS='|' read -r label ours theirs <<<"$pair"
  timed "$label vs an" "$ours" "$theirs"
done
for pair in "${grep_near_pairs[@]}" "${grep_same_pairs[@]}"; do
  IFS='|' read -r label ours theirs <<<"$pair"
  timed "$label vs grep" "$ours" "$theirs"
done
time_patterns
for pair in "${count_pairs[@]}"; do
  IFS='|' read -r label ours theirs <<<"$pair"
  timed "$label vs grep -c" "$ours" "$theirs"
done
for pair in "${count_listing_pairs[@]}"; do
  IFS='|' read -r label ours theirs <<<"$pair"
  OUTPUT=null timed "$label vs listing" "$ours" "$theirs"
done
for pair in "${sort_pairs[@]}"; do
  IFS='|' read -r label ours theirs <<<"$pair"
  OUTPUT=null timed "${label/ beginswith/} vs as listed" "$ours" "$theirs"
done
time_levels
echo
echo "ratio = median vededa-find / median other (below 1: vededa-find is faster)."
echo "--sort: the other side is the same search in the list's order (the target for length: at most 1.5)."
echo "an: '$AN -l 1' (anagrams of at most one word, i.e. single-word anagrams); '$AN -w' (words from the letters)."
echo "grep beside words and --blank: the nearest pattern, timed only (it lists other words)."
echo "pattern: the target is at most 0.5 for each (grep -P for the letter rules)."
echo "fill in, -c: the target is at most 0.5 of grep; -c against listing to /dev/null: at most 1."
