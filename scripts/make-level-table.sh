#!/usr/bin/env bash
# Makes the level table, data/wordlevels.txt, from Debian's scowl package: every
# word of the SCOWL lists that wamerican-insane and wbritish-insane are made
# from, under the smallest SCOWL size level whose lists hold it exactly (SCOWL
# is case-sensitive, so "Cart" and "cart" are two words). The programs read
# only the table, never SCOWL's files, so the table is committed and made again
# only when Debian's SCOWL changes (tests/search/LevelTablePackageTest.cpp
# holds the committed table to what this script makes from the installed
# package).
#
#   scripts/make-level-table.sh [OUTPUT]      OUTPUT: data/wordlevels.txt unless given
#
# The table's format is in search/WordLevels.h: comment lines ("#"), level lines
# ("[10]" to "[95]", the commonest first) and under each level line its words,
# one a line, in byte order, as Debian's lists store them (UTF-8).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/data/wordlevels.txt}

"$root/scripts/install-deps.sh" --only scowl wamerican-insane wbritish-insane

export LC_ALL=C
scowl=/usr/share/dict/scowl
levels=" 10 20 35 40 50 55 60 70 80 95 "
packages=(wamerican-insane wbritish-insane)

fail() {
  echo "make-level-table.sh: $*" >&2
  exit 1
}

# The SCOWL files each package names in its .scowl-word-lists-used, as
# "  american-words.35" lines under a sentence; both packages' files together.
files=()
for package in "${packages[@]}"; do
  used=/usr/share/doc/$package/$package.scowl-word-lists-used
  [ -r "$used" ] || fail "$used is missing"
  mapfile -t -O "${#files[@]}" files < <(sed -n 's/^  \([^ ]\{1,\}\)$/\1/p' "$used")
done
mapfile -t files < <(printf '%s\n' "${files[@]}" | sort -u)
[ ${#files[@]} -gt 0 ] || fail "no SCOWL files named in the packages' lists"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Each file checked before any of its words is taken: UTF-8 throughout (the
# table stores the words byte for byte), no byte below 0x20 but the line ends,
# no empty line, and no word that the table would read as a comment or a level.
for file in "${files[@]}"; do
  level=${file##*.}
  case "$levels" in *" $level "*) ;; *) fail "$file: $level is not a SCOWL size level" ;; esac
  path=$scowl/$file
  [ -r "$path" ] || fail "$path is missing (the scowl package installs it)"
  iconv -f UTF-8 -t UTF-8 "$path" >/dev/null 2>&1 || fail "$path is not UTF-8"
  if grep -n -m1 -P '[\x00-\x09\x0B-\x1F]|^$|^[#[]' "$path" >"$scratch/bad"; then
    fail "$path: a line the table cannot hold: line $(cut -d: -f1 "$scratch/bad")"
  fi
  [ -z "$(tail -c1 "$path")" ] || fail "$path: no line end after its last line"
  awk -v level="$level" '{ print level "\t" $0 }' "$path"
done >"$scratch/all"

# Each word once, at its smallest level; then by level, each level's words in
# byte order.
sort -t "$(printf '\t')" -k2,2 -k1,1n "$scratch/all" | awk -F '\t' '$2 != previous { print; previous = $2 }' \
  | sort -t "$(printf '\t')" -k1,1n -k2,2 >"$scratch/levels"

# Every entry of both packages' lists has a level, and the table holds no other
# word (the lists are those SCOWL files put together).
cut -f2 "$scratch/levels" | sort >"$scratch/words"
sort -u /usr/share/dict/american-english-insane /usr/share/dict/british-english-insane >"$scratch/entries"
cmp -s "$scratch/words" "$scratch/entries" \
  || fail "the table's words are not exactly the entries of american-english-insane and british-english-insane"

version=$(dpkg-query -W -f='${Version}' scowl)
{
  cat <<EOF
# Word levels: how common each word is, by the size levels of SCOWL (Spell
# Checker Oriented Word Lists): 10 holds the commonest words, then 20, 35, 40,
# 50, 55, 60, 70, 80, and 95 the rarest.
#
# Each "[LEVEL]" line starts the words of that level, one word a line, in byte
# order, exactly as Debian's word lists store them (UTF-8; case as it stands,
# so "Cart" and "cart" are two words). A word stands under the smallest level
# among the SCOWL lists that hold it.
#
# Made by scripts/make-level-table.sh from Debian's scowl $version, over the
# SCOWL lists that wamerican-insane and wbritish-insane are made from.
# SCOWL is Copyright 2000-2011 by Kevin Atkinson and others; its notice in
# full is wordlist-copyright.txt (in the Debian package, its copyright file).
EOF
  awk -F '\t' '$1 != level { level = $1; print "[" level "]" } { print $2 }' "$scratch/levels"
} >"$scratch/table"
mv "$scratch/table" "$out"
echo "$out: $(grep -vc '^[#[]' "$out") words, $(wc -c <"$out") bytes"
