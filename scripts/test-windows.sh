#!/usr/bin/env bash
# Builds for Windows (scripts/build-windows.sh) and tests the result under
# Debian's Wine, headless: the core's GoogleTest suites and the fuzz seeds,
# then vededa-find.exe end to end as a Windows user would run it, the way it
# is linked, and the zip. Wine keeps its own Windows folder (a "prefix") in
# build-windows/wineprefix; making it takes a while the first time.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)
scripts/build-windows.sh
built=$(date +%s)

build="$PWD/build-windows"
bin="$build/bin"
export WINEPREFIX="$build/wineprefix" WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko (their installers would ask in a window), no display.
export WINEDLLOVERRIDES="mscoree,mshtml="
export LC_ALL=C.UTF-8 # Wine turns the Unix command line into UTF-16 by it
unset DISPLAY WAYLAND_DISPLAY

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "== making the Wine prefix $WINEPREFIX"
  prefix_start=$(date +%s)
  wineboot --init >/dev/null 2>&1
  echo "== Wine prefix made in $(( $(date +%s) - prefix_start )) s"
fi
# One Wine server for the whole run, ended when the script ends (status 2:
# the one wineboot started still runs, which is as good).
wineserver -p60 || true
trap 'wineserver --kill >/dev/null 2>&1 || true' EXIT

winpath() { winepath --windows "$1" 2>/dev/null; }

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

echo "== GoogleTest suites under Wine"
wine "$bin/search_tests.exe" --gtest_brief=1 || fail "search_tests"
for name in loader rules pass; do
  wine "$bin/fuzz_${name}_replay.exe" "$(winpath "$PWD/fuzz/corpus/$name")" >/dev/null 2>&1 \
    || fail "fuzz_${name} seeds"
done

echo "== vededa-find.exe end to end"
work="$build/e2e"
rm -rf "$work"
mkdir -p "$work/w$(printf '\xc3\xb6')rter" "$work/elsewhere" "$work/empty"
home="$work/w$(printf '\xc3\xb6')rter" # the program's folder: "wörter"
cp "$bin/vededa-find.exe" "$bin/wordlist.txt" "$home/"
cp "$bin/vededa-find.exe" "$work/empty/"
printf 'decoy\n' >"$work/elsewhere/wordlist.txt"

# run CWD PROGRAM ARGS...: exit status in $rc, stdout and stderr in files.
run() {
  local cwd="$1"
  shift
  rc=0
  (cd "$cwd" && wine "$@" >"$work/out" 2>"$work/err" </dev/null) || rc=$?
}
# expect NAME RC OUT ERR: exact bytes (printf escapes allowed in OUT, ERR).
expect() {
  local name="$1" want_rc="$2" want_out want_err
  want_out=$(printf "$3" | od -An -c)
  want_err=$(printf "$4" | od -An -c)
  if [ "$rc" != "$want_rc" ] || [ "$(od -An -c <"$work/out")" != "$want_out" ] \
      || [ "$(od -An -c <"$work/err")" != "$want_err" ]; then
    fail "$name: exit $rc (want $want_rc)"
    echo "-- stdout:"; od -c "$work/out" | head -20
    echo "-- stderr:"; od -c "$work/err" | head -20
  else
    echo "ok: $name"
  fi
}

# expect_cannot_open NAME PATH: exit 2, nothing listed, and one line
# 'Cannot open file "PATH". REASON.' + CR+LF, PATH byte for byte as given
# (UTF-8), REASON the system's own words (Wine's differ from Windows').
expect_cannot_open() {
  local name="$1" prefix="Cannot open file \"$2\". "
  if [ "$rc" = 2 ] && [ ! -s "$work/out" ] && [ "$(wc -l <"$work/err")" = 1 ] \
      && [ "$(LC_ALL=C head -c "$(printf %s "$prefix" | wc -c)" "$work/err")" = "$prefix" ] \
      && LC_ALL=C grep -q $'"\\. [^ ][^\r]*[^.]\\.\r$' "$work/err"; then
    echo "ok: $name: $(tr -d '\r' <"$work/err")"
  else
    fail "$name (exit $rc)"
    od -c "$work/err" | head
  fi
}

usage="usage: vededa-find [OPTION]... MODE QUERY [WORDLIST]\r\nTry 'vededa-find --help' for more information.\r\n"

# The list beside the program, whatever the working directory holds. Every
# line, on stdout and stderr, ends with CR+LF.
run "$work/elsewhere" "$home/vededa-find.exe" unscramble listen
expect "list beside the .exe, run from another folder" 0 \
  'enlist\r\ninlets\r\nlisten\r\nsilent\r\ntinsel\r\n' 'Total match found for: listen = 5\r\n'
run "$work/elsewhere" "$home/vededa-find.exe" fillin 'c**t'
[ "$rc" = 0 ] && [ "$(head -c 6 "$work/out" | od -An -c)" = "$(printf 'Capt\r\n' | od -An -c)" ] \
  && ! grep -q $'[^\r]$' "$work/out" && echo "ok: fillin, every line CR+LF" || fail "fillin line ends"
run "$work/elsewhere" "$home/vededa-find.exe" unscramble qqqq
expect "nothing found: exit 1" 1 '' 'No match found for: qqqq\r\n'
# Through a pipe, too.
rc=0
out=$(cd "$work/elsewhere" && wine "$home/vededa-find.exe" beginswith zebr 2>/dev/null | od -An -c) || rc=$?
[ "$out" = "$(printf 'zebra\r\nzebras\r\n' | od -An -c)" ] && echo "ok: through a pipe, CR+LF" \
  || fail "through a pipe: $out"

# The list from standard input ("-"), CR+LF lines as Windows editors write them.
rc=0
out=$(cd "$work/elsewhere" && printf 'act\r\nCat\r\ndog\r\n' | wine "$home/vededa-find.exe" unscramble tca - 2>/dev/null \
  | od -An -c) || rc=$?
[ "$out" = "$(printf 'act\r\ncat\r\n' | od -An -c)" ] && echo "ok: the list from standard input" \
  || fail "the list from standard input: $out"
run "$work/elsewhere" "$home/vededa-find.exe" --version
expect "--version" 0 'vededa-find 1.0\r\n' ''

# Usage errors: exit 2.
run "$work/elsewhere" "$home/vededa-find.exe"
expect "no arguments" 2 '' "vededa-find: expected a mode and a query\r\n$usage"
run "$work/elsewhere" "$home/vededa-find.exe" sideways x
expect "unknown mode" 2 '' "vededa-find: unknown mode 'sideways'\r\n$usage"
run "$work/elsewhere" "$home/vededa-find.exe" contains ''
expect "empty query" 2 '' "vededa-find: the query is empty (after trimming), and contains finds nothing for it\r\n$usage"

# No list beside the program.
run "$work/elsewhere" "$work/empty/vededa-find.exe" unscramble listen
expect "no list beside the program" 2 '' 'File wordlist.txt does not exist. Exiting.\r\n'

# A list with CR+LF line ends, given by a Windows path.
printf 'Zebra\r\nzebras\r\n\r\nabc\r\nzebu' >"$work/crlf.txt"
run "$work/elsewhere" "$home/vededa-find.exe" beginswith zeb "$(winpath "$work/crlf.txt")"
expect "CR+LF list" 0 'Zebra\r\nzebras\r\nzebu\r\n' 'Total match found for: zeb = 3\r\n'
run "$work/elsewhere" "$home/vededa-find.exe" fillin '****' "$(winpath "$work/crlf.txt")"
expect "CR+LF list, fill in" 0 'zebu\r\n' 'Total match found for: **** = 1\r\n'

# A path outside ASCII in the message, exactly as given (UTF-8 bytes); the
# reason is the system's (Wine's words differ from Windows' own).
absent="$(winpath "$home")\\absent.txt"
run "$work/elsewhere" "$home/vededa-find.exe" contains x "$absent"
expect_cannot_open "non-ASCII path in the message" "$absent"

# The list held open for writing by another program: refused with the
# system's reason, never read in part; read whole once it is let go.
list="$home/wordlist.txt"
release="$work/release"
rm -f "$release"
wine "$bin/hold_open.exe" "$(winpath "$list")" "$(winpath "$release")" >"$work/holder" 2>&1 &
holder=$!
for _ in $(seq 100); do grep -q holding "$work/holder" 2>/dev/null && break; sleep 0.1; done
grep -q holding "$work/holder" || fail "hold_open did not start"
run "$work/elsewhere" "$home/vededa-find.exe" unscramble listen
touch "$release"
wait "$holder" || fail "hold_open failed"
expect_cannot_open "list held open for writing" "$(winpath "$list")"
run "$work/elsewhere" "$home/vededa-find.exe" unscramble listen
expect "the same list, let go" 0 'enlist\r\ninlets\r\nlisten\r\nsilent\r\ntinsel\r\n' \
  'Total match found for: listen = 5\r\n'

echo "== linked statically: only Windows' own DLLs"
for exe in vededa-find.exe search_tests.exe; do
  dlls=$(x86_64-w64-mingw32-objdump -p "$bin/$exe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)
  echo "$exe: $(echo $dlls)"
  for dll in $dlls; do
    case "$dll" in
      kernel32.dll | msvcrt.dll | shell32.dll | user32.dll | advapi32.dll | ntdll.dll | api-ms-win-*.dll) ;;
      *) fail "$exe needs $dll" ;;
    esac
  done
done

echo "== window/ calls no Linux-only interface (they belong in search/PlatformPosix.cpp)"
if grep -nE '#include <(unistd|fcntl|dlfcn|pwd|signal|sys/[a-z]+|linux/[a-z]+)\.h>|/proc/' window/*.cpp window/*.h; then
  fail "window/ uses a Linux-only interface (above)"
else
  echo "ok: none"
fi

echo "== the zip"
zip="$build/vededa-rado-riri-1.0-win64.zip"
listing=$(cd "$build" && cmake -E tar tf "$zip" | sort | tr '\n' ' ')
want="vededa-rado-riri-1.0-win64/readme.txt vededa-rado-riri-1.0-win64/vededa-find.exe vededa-rado-riri-1.0-win64/wordlist-copyright.txt vededa-rado-riri-1.0-win64/wordlist.txt "
[ "$listing" = "$want" ] && echo "ok: $listing" || fail "zip holds: $listing"
rm -rf "$work/unzipped" && mkdir -p "$work/unzipped"
(cd "$work/unzipped" && cmake -E tar xf "$zip")
run "$work/elsewhere" "$work/unzipped/vededa-rado-riri-1.0-win64/vededa-find.exe" endswith ology
[ "$rc" = 0 ] && grep -q $'^zoology\r$' "$work/out" && echo "ok: the unpacked zip runs" || fail "unpacked zip"
grep -q $'\r$' "$work/unzipped/vededa-rado-riri-1.0-win64/readme.txt" && echo "ok: readme.txt with CR+LF" \
  || fail "readme.txt line ends"

end=$(date +%s)
echo "== build $((built - start)) s, Wine run $((end - built)) s, total $((end - start)) s"
if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "All Windows checks passed."
