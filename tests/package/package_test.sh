#!/usr/bin/env bash
# Builds the Debian package from a finished build, checks it with lintian,
# installs it with dpkg, uses the installed programs the way a user would, and
# removes the package again, checking that the machine is left as it was.
#
# usage: VEDEDA_PACKAGE_TEST=1 package_test.sh BUILD_DIR
# It changes the machine (/etc, /usr) while it runs, so it
# runs only when asked to with VEDEDA_PACKAGE_TEST=1 (CI does), and needs
# root and dpkg; otherwise it exits 77 (skipped).
set -euo pipefail

build_dir=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
package=vededa-rado-riri
prefix=/usr/lib/$package
title="Vededa Rado Riri. v1.0"

if [ "${VEDEDA_PACKAGE_TEST:-}" != 1 ]; then
  echo "skipped: installs the package on this machine; set VEDEDA_PACKAGE_TEST=1 to run it"
  exit 77
fi
if [ "$(id -u)" -ne 0 ] || ! command -v dpkg >/dev/null; then
  echo "skipped: needs root and dpkg"
  exit 77
fi
if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
  echo "FAIL: $package is already installed here; refusing to touch it"
  exit 1
fi

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  dpkg --purge "$package" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*"; exit 1; }

# Everything the package may own, so we can prove removal leaves no trace.
snapshot() {
  { find "$prefix" "/etc/$package" /usr/bin/vededa /usr/bin/vededa-find /usr/share/man/man1/vededa*.1* \
         /usr/share/applications/$package.desktop /usr/share/lintian/overrides/$package \
         /usr/share/doc/$package /usr/share/icons/hicolor/*/apps/$package.* 2>/dev/null || true; } | sort
}
before=$(snapshot)

echo "== building the package"
cpack --config "$build_dir/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/out/${package}_*.deb)
dpkg-deb -f "$deb" Depends | tee "$work/depends"
if [ -x "$build_dir/bin/vededa" ]; then
  grep -q 'libqt6widgets6' "$work/depends" || fail "the package does not depend on the Qt 6 runtime"
fi
# The window's List offers /usr/share/dict: the larger English lists are suggested.
suggests=$(dpkg-deb -f "$deb" Suggests)
for list in wamerican-large wamerican-huge; do
  grep -qw "$list" <<<"$suggests" || fail "the package does not suggest $list (Suggests: $suggests)"
done

echo "== lintian"
# The package as it ships: a sanitizer build's programs are instrumented and
# linked otherwise, and are never shipped.
if grep -qx 'VEDEDA_SANITIZE:BOOL=ON' "$build_dir/CMakeCache.txt"; then
  echo "not run: this is a sanitizer build"
else
  command -v lintian >/dev/null || fail "lintian is missing (scripts/install-deps.sh installs it)"
  # Any error or warning fails, and so does an override that silences nothing.
  lintian_status=0
  lintian --fail-on error,warning --pedantic --display-info "$deb" >"$work/lintian.txt" 2>"$work/lintian.err" \
    || lintian_status=$?
  cat "$work/lintian.txt"
  [ "$lintian_status" -eq 0 ] || { cat "$work/lintian.err"; fail "lintian reports errors or warnings (status $lintian_status)"; }
  ! grep -q -e 'unused-override' -e 'mismatched-override' "$work/lintian.txt" || fail "a lintian override no longer applies"
  # Built with Debian's hardening flags, and without the compilers' notes.
  ! grep -E 'hardening-no-|binary-has-unneeded-section' "$work/lintian.txt" \
    || fail "a shipped program lacks Debian's hardening or carries an unneeded section"
fi

echo "== installing $deb"
dpkg -i "$deb"

echo "== the installed layout"
for f in "$prefix/vededa-find" "$prefix/wordlist.txt" "/usr/share/doc/$package/copyright" \
         "/usr/share/icons/hicolor/48x48/apps/$package.png" "/usr/share/icons/hicolor/scalable/apps/$package.svg"; do
  [ -e "$f" ] || fail "missing $f"
done
[ "$(readlink -f /usr/bin/vededa-find)" = "$prefix/vededa-find" ] || fail "/usr/bin/vededa-find is not a link into $prefix"
desktop-file-validate "/usr/share/applications/$package.desktop" || fail "desktop-file-validate"
grep -qx 'Exec=vededa %f' "/usr/share/applications/$package.desktop" || fail "the desktop entry does not pass a file"
grep -qx 'MimeType=text/plain;' "/usr/share/applications/$package.desktop" || fail "the desktop entry offers no text files"
[ "$(dpkg-query --showformat='${Conffiles}' --show "$package" | awk 'NF {print $1}')" = "/etc/$package/wordlist.txt" ] \
  || fail "the word list is not the package's configuration file"
[ "$(readlink "$prefix/wordlist.txt")" = "/etc/$package/wordlist.txt" ] || fail "$prefix/wordlist.txt does not point to /etc"
# The level table beside the list, as it is in the source tree.
cmp -s "$prefix/wordlevels.txt" "$source_dir/data/wordlevels.txt" || fail "$prefix/wordlevels.txt is not data/wordlevels.txt"

echo "== the changelog and the copyright file"
zcat "/usr/share/doc/$package/changelog.gz" >"$work/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$(dpkg-deb -f "$deb" Version)" ] \
  || fail "the changelog's latest entry is not the package's version"
# The copyright file as a machine reads it: the program under the licence in
# LICENSE, the word list in a paragraph of its own under its notice, each
# text exactly as in the source tree.
/usr/bin/python3 - "/usr/share/doc/$package/copyright" "$source_dir" <<'PYTHON' || fail "the copyright file"
import sys
from debian.copyright import Copyright

copyright_file, source = sys.argv[1], sys.argv[2]
with open(copyright_file, encoding="utf-8") as f:
    copyright = Copyright(f, strict=True)
with open(f"{source}/LICENSE", encoding="utf-8") as f:
    license_lines = f.read().rstrip("\n").split("\n")
with open(f"{source}/data/wordlist-copyright.txt", encoding="utf-8") as f:
    notice = f.read().rstrip("\n")

def check(condition, what):
    if not condition:
        sys.exit(f"copyright: {what}")

program = copyright.find_files_paragraph("cli/main.cpp")
check(program is not None and program.license.synopsis == "Expat", "the program is not under Expat")
check(f"Copyright (c) {program.copyright}" in license_lines, "the program's holders differ from LICENSE's")
expat = [p.license for p in copyright.all_license_paragraphs() if p.license.synopsis == "Expat"]
permission = license_lines.index(next(l for l in license_lines if l.startswith("Permission")))
check(len(expat) == 1 and expat[0].text == "\n".join(license_lines[permission:]), "the Expat text is not LICENSE's")
word_list = copyright.find_files_paragraph("data/wordlist.txt")
check("data/wordlist.txt" in word_list.files and word_list.license.synopsis == "SCOWL",
      "the word list has no paragraph of its own")
check(word_list.license.text == notice, "the word list's notice is not data/wordlist-copyright.txt")
levels = copyright.find_files_paragraph("data/wordlevels.txt")
check(levels is not None and levels.license.synopsis == "SCOWL" and levels.license.text == notice,
      "the level table is not under the word list's notice")
PYTHON

echo "== the manual pages"
pages=(vededa-find)
[ -x "$prefix/vededa" ] && pages+=(vededa)
for page in "${pages[@]}"; do
  file=/usr/share/man/man1/$page.1.gz
  man -l "$file" >"$work/$page.txt" 2>"$work/man.err" && grep -q 'EXIT STATUS' "$work/$page.txt" \
    || { cat "$work/man.err"; fail "man -l cannot show the installed $page.1"; }
  [ ! -s "$work/man.err" ] || { cat "$work/man.err"; fail "man -l warns about $page.1"; }
done

echo "== the manual pages' examples, typed in a folder whose names a glob in them would match"
# Each command of each example is split into words by the shell in an empty
# folder and in one holding a one-character name, a six-character name
# starting "list" and a four-character one of the form c*t: an unquoted ? or
# * in the example would make the words differ.
mkdir "$work/empty" "$work/bait"
touch "$work/bait/x" "$work/bait/list12" "$work/bait/cart"
words() { (cd "$1" && bash -c "set -- $2; printf '<%s>' \"\$@\""); }
examples=0
for page in "${pages[@]}"; do
  while IFS= read -r example; do
    IFS='|' read -ra commands <<<"$example"
    for command in "${commands[@]}"; do
      plain=$(words "$work/empty" "$command") && globbed=$(words "$work/bait" "$command") \
        || fail "$page.1: the shell cannot read the example: $example"
      [ "$plain" = "$globbed" ] || fail "$page.1: the shell globs the example: $example ($globbed)"
    done
    examples=$((examples + 1))
  done < <(sed -n '/^EXAMPLES$/,/^SEE ALSO$/{/^EXAMPLES$/d;/^SEE ALSO$/d;s/^ *//;/./p}' "$work/$page.txt")
done
[ "$examples" -ge "${#pages[@]}" ] || fail "no examples found in the manual pages"

echo "== vededa-find from the PATH, in a folder without a word list"
mkdir "$work/elsewhere"
cd "$work/elsewhere"
out=$(PATH=/usr/bin:/bin vededa-find unscramble listen 2>"$work/err")
[ "$out" = "$(printf 'enlist\ninlets\nlisten\nsilent\ntinsel')" ] || fail "unexpected matches: $out"
[ "$(cat "$work/err")" = "Total match found for: listen = 5" ] || fail "unexpected status: $(cat "$work/err")"

echo "== an administrator's own list survives reinstalling the package"
printf 'tinsel\nzebra\n' >"/etc/$package/wordlist.txt"
dpkg -i "$deb" >"$work/reinstall.log" 2>&1 || { cat "$work/reinstall.log"; fail "reinstall"; }
[ "$(printf 'tinsel\nzebra\n')" = "$(cat "/etc/$package/wordlist.txt")" ] || fail "reinstalling put the shipped list back"
out=$(PATH=/usr/bin:/bin vededa-find unscramble listen 2>"$work/err")
[ "$out" = "tinsel" ] || fail "vededa-find does not read the edited list: $out"

if [ -x "$prefix/vededa" ]; then
  echo "== vededa through its link, from another folder, finds the list beside its real executable"
  [ -e "$prefix/readme.txt" ] || fail "missing $prefix/readme.txt"
  [ "$(readlink -f /usr/bin/vededa)" = "$prefix/vededa" ] || fail "/usr/bin/vededa is not a link into $prefix"
  display=:$((50 + RANDOM % 400))
  Xvfb "$display" -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  sleep 1
  DISPLAY=$display vededa >"$work/vededa.log" 2>&1 &
  app_pid=$!
  # With its list the program opens its main window (client area 268x409);
  # without it, it would show only the small "does not exist" message box.
  window=$(DISPLAY=$display timeout 20 xdotool search --sync --onlyvisible --name "^${title//./\\.}\$" | head -n 1) \
    || fail "no window appeared"
  geometry=$(DISPLAY=$display xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p')
  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  [ "$geometry" = "268x409" ] || fail "expected the 268x409 main window, saw a $geometry window"
fi

echo "== removing the package"
cd /
dpkg --purge "$package"
after=$(snapshot)
[ "$before" = "$after" ] || fail "the package left files behind: $after"
echo "PASS"
