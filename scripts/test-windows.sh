#!/usr/bin/env bash
# Builds for Windows (scripts/build-windows.sh) and tests the result under
# Debian's Wine, headless: the core's GoogleTest suites and the fuzz seeds,
# the window's Qt Test suites on Qt's offscreen platform, vededa-find.exe's
# suites (through CTest, as on Linux), then vededa.exe end to end as a Windows
# user would run it (the window on its own X server, Xvfb, driven with xdotool
# and read back through the clipboard), the installer (installed silently,
# the programs started from what it installed, uninstalled), the way the
# programs are linked, and the zip. Wine keeps its own
# Windows folder (a "prefix") in build-windows/wineprefix; making it takes a
# while the first time. Screenshots of the window and of the installer under
# Wine are left in build-windows/e2e/window.png and installer.png.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)
# The window's check: an X server, a hand on it, its clipboard, a camera, and
# Wine's Tahoma (a Windows font Wine does not ship otherwise).
scripts/install-deps.sh --only xvfb xauth xdotool xclip imagemagick fonts-wine icoutils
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
# Windows keeps its fonts, Tahoma among them, in C:\Windows\Fonts, where Qt's
# offscreen platform is pointed at them too. Debian's Wine leaves that folder
# empty and does not find the fonts of fonts-wine by itself: they are put there.
cp -u /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
# One Wine server for the whole run, ended when the script ends (status 2:
# the one wineboot started still runs, which is as good).
wineserver -p60 || true
trap 'wineserver --kill >/dev/null 2>&1 || true' EXIT

winpath() { winepath --windows "$1" 2>/dev/null; }

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

echo "== GoogleTest suites under Wine"
wine "$bin/search_tests.exe" --gtest_brief=1 || fail "search_tests"
for name in loader rules pass phrase levels; do
  wine "$bin/fuzz_${name}_replay.exe" "$(winpath "$PWD/fuzz/corpus/$name")" >/dev/null 2>&1 \
    || fail "fuzz_${name} seeds"
done

# Every suite of the window but the one that starts the real program under
# Xvfb through Linux programs (Xvfb, xdotool): that one is done from here,
# below. CTest runs each under Wine (the toolchain's emulator).
echo "== the window's Qt Test suites under Wine (offscreen platform)"
ctest --test-dir "$build" -L window --output-on-failure || fail "the window's Qt Test suites"

# vededa-find.exe as a user runs it: the command line's own suite, the same
# as on Linux, and what only Windows does (CR+LF lines, Windows paths, a list
# held open for writing), both through CTest under Wine.
echo "== vededa-find.exe's suites under Wine"
ctest --test-dir "$build" -L cli --output-on-failure || fail "vededa-find.exe's suites"

# Scratch space for the checks below: a folder to run programs from that
# holds a decoy list of its own.
work="$build/e2e"
rm -rf "$work"
mkdir -p "$work/elsewhere"
printf 'decoy\n' >"$work/elsewhere/wordlist.txt"

# run CWD PROGRAM ARGS...: exit status in $rc, stdout and stderr in files.
run() {
  local cwd="$1"
  shift
  rc=0
  (cd "$cwd" && wine "$@" >"$work/out" 2>"$work/err" </dev/null) || rc=$?
}

echo "== vededa.exe end to end: under Wine on Xvfb"
# Wine's desktop process, started with the first program that wants one, keeps
# the display it was started with for every later program of the same Wine
# server: a new server, so that it starts on this X server.
wineserver --kill >/dev/null 2>&1 || true
wineserver --wait || true
# The vededa.exe of the zip, as a user gets it (stripped).
zip="$build/vededa-rado-riri-1.0-win64.zip"
rm -rf "$work/unzipped" && mkdir -p "$work/unzipped"
(cd "$work/unzipped" && cmake -E tar xf "$zip")
unzipped="$work/unzipped/vededa-rado-riri-1.0-win64"
# -displayfd: the server picks a free display and writes its number;
# -noreset: it would otherwise reset whenever its last client leaves.
exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -noreset -screen 0 1024x768x24 -nolisten tcp 2>/dev/null &
xvfb_pid=$!
read -r -t 20 -u "$display_fd" display_number || { echo "Xvfb did not start"; exit 1; }
trap 'kill "$xvfb_pid" 2>/dev/null || true; wineserver --kill >/dev/null 2>&1 || true' EXIT
wineserver -p60 || true
x() { DISPLAY=":$display_number" "$@"; }
title='^Vededa Rado Riri\. v1\.0$'

# window_of PID [TITLE]: the id of the one visible window captioned with the
# program's title (or TITLE, a pattern), waited for (up to 60 s: Wine's first
# window takes longest) while the program runs; empty if none came.
window_of() {
  local id=""
  for _ in $(seq 600); do
    id=$(x xdotool search --onlyvisible --name "${2:-$title}" 2>/dev/null | head -n 1) || true
    [ -n "$id" ] && break
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  echo "$id"
}
# ended PID: waits up to 30 s for the program to end; its exit status in $rc.
ended() {
  local pid="$1"
  for _ in $(seq 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null || true
    rc=timeout
    return 1
  fi
  rc=0
  wait "$pid" || rc=$?
}
# copied KEYS...: empties the X clipboard, presses KEYS (which should copy
# something), and prints what the clipboard then holds, without CRs: Wine
# keeps the X clipboard in step with Windows' own, in its own time (up to 10 s).
copied() {
  printf '' | x xclip -i -selection clipboard
  x xdotool key "$@"
  local text=""
  for _ in $(seq 100); do
    text=$(x xclip -o -selection clipboard 2>/dev/null | tr -d '\r') || true
    [ -n "$text" ] && break
    sleep 0.1
  done
  printf '%s' "$text"
}
# results WINDOW WANT: the result area's lines, joined by blanks, once they
# are WANT (or after 20 s): the area clicked, all selected and copied.
results() {
  local got=""
  for _ in $(seq 20); do
    x xdotool mousemove --window "$1" 130 270 click 1
    got=$(copied ctrl+a ctrl+c | tr '\n' ' ' | sed 's/ $//')
    [ "$got" = "$2" ] && break
    sleep 1
  done
  printf '%s' "$got"
}

# find_then_exit WID PID QUERY EXPECTED: QUERY typed into the window's entry
# field and Enter must list EXPECTED (lines joined by blanks); then Alt+X
# must end the program with exit status 0.
find_then_exit() {
  local wid="$1" pid="$2" query="$3" expected="$4" got
  x xdotool windowfocus --sync "$wid" type --delay 50 "$query"
  x xdotool key Return
  got=$(results "$wid" "$expected")
  [ "$got" = "$expected" ] && echo "ok: '$query' and Enter list: $got" \
    || fail "'$query' and Enter: the result area holds '$got'"
  x xdotool key alt+x
  ended "$pid" || true
  [ "$rc" = 0 ] && echo "ok: Alt+X ends it, exit status 0" || fail "Alt+X after '$query': exit status $rc"
}

win="$work/window"
mkdir -p "$win/home" "$win/nolist" "$win/lists"
cp "$unzipped/vededa.exe" "$unzipped/wordlist.txt" "$win/home/"
cp "$unzipped/vededa.exe" "$win/nolist/"
# Named in Cyrillic, which no Western ANSI code page holds: only the UTF-16
# command line carries it to the program whole.
list_name="$(printf '\xd0\xbc\xd0\xbe\xd0\xb9 \xd1\x81\xd0\xbf\xd0\xb8\xd1\x81\xd0\xbe\xd0\xba').txt" # "мой список.txt"
printf 'Zebra\r\nzebu\r\nbuzz\r\nabc\r\n' >"$win/lists/$list_name"

# Beside its list: the window comes up with its caption and the entry field
# focused; a query and Enter list the matches in the result area.
# Qt's platform plugin says on stderr how it set the process's DPI awareness
# (Wine passes WINEQT_X on as QT_X).
(cd "$work/elsewhere" && WINEQT_FORCE_STDERR_LOGGING=1 WINEQT_LOGGING_RULES='qt.qpa.windows.debug=true' \
  x wine "$win/home/vededa.exe" >"$win/out" 2>&1) &
pid=$!
wid=$(window_of "$pid")
if [ -z "$wid" ]; then
  fail "vededa.exe showed no window captioned 'Vededa Rado Riri. v1.0'"
  cat "$win/out"
else
  echo "ok: the window is up: $(x xdotool getwindowname "$wid"), $(x xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p')"
  # Per-monitor aware, as Qt 6 makes a program unless told otherwise: the
  # second version where the system has it (Windows 10 1703 on), else the
  # first (Wine 8 has only that).
  if grep -q 'DpiAwareness: DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2\|effective process DPI awareness= 2' "$win/out"; then
    echo "ok: per-monitor DPI aware: $(grep -m1 -e 'effective process DPI' -e 'DpiAwareness: DPI_AWARENESS_CONTEXT' \
      "$win/out" | tr -d '\r')"
  else
    fail "not per-monitor DPI aware: $(grep 'DpiAwareness' "$win/out" | tr -d '\r')"
  fi
  find_then_exit "$wid" "$pid" listen "enlist inlets listen silent tinsel"
fi

# Without wordlist.txt beside it: the message box (its text read back with
# Ctrl+C, which a Qt message box answers with its caption and text), then
# exit status 1 once it is answered, the main window never shown.
(cd "$work/elsewhere" && x wine "$win/nolist/vededa.exe" >"$win/out" 2>&1) &
pid=$!
wid=$(window_of "$pid")
if [ -z "$wid" ]; then
  fail "no message box for the missing list"
  cat "$win/out"
else
  x xdotool windowfocus --sync "$wid"
  box=$(copied ctrl+c)
  geometry=$(x xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p')
  if printf '%s' "$box" | grep -qx 'File wordlist.txt does not exist. Exiting.' && [ "$geometry" != 268x409 ]; then
    echo "ok: the missing-list box ($geometry) says: File wordlist.txt does not exist. Exiting."
  else
    fail "the missing-list box ($geometry) says: $box"
  fi
  x xdotool key Return
  ended "$pid" || true
  [ "$rc" = 1 ] && echo "ok: answered, exit status 1" || fail "the missing-list box answered: exit status $rc"
fi

# vededa.exe LIST: the list named on the command line (a Windows path with a
# blank and Cyrillic letters in it), no wordlist.txt beside the program.
(cd "$work/elsewhere" && x wine "$win/nolist/vededa.exe" "$(winpath "$win/lists/$list_name")" >"$win/out" 2>&1) &
pid=$!
wid=$(window_of "$pid")
if [ -z "$wid" ]; then
  fail "vededa.exe LIST showed no window"
  cat "$win/out"
else
  find_then_exit "$wid" "$pid" uzbe zebu
fi
# A picture of the window as Windows draws it, for a person to look at: with
# no window manager on this X server the window above has no frame, so it is
# started in a Wine desktop of its own, where Wine draws the frame, the
# caption and the icon itself.
(cd "$work/elsewhere" && x wine explorer /desktop=vededa,330x500 "$win/home/vededa.exe" >/dev/null 2>&1) &
pid=$!
wid=$(window_of "$pid")
if [ -z "$wid" ]; then
  fail "no window in a Wine desktop"
else
  # The entry field, below the caption bar, then the query, Enter and time
  # for the list to be painted.
  x xdotool mousemove --window "$wid" 134 62 click 1
  sleep 1
  x xdotool type --delay 50 'listen'
  x xdotool key Return
  sleep 5
  x xdotool mousemove 0 0
  x import -window "$wid" "$work/window.png" && echo "ok: the window as Windows draws it: $work/window.png"
  x xdotool key alt+x
  ended "$pid" || true
fi
echo "== the installer under Wine"
installer_start=$(date +%s)
setup="$build/vededa-1.0-win64-setup.exe"
# Its pages as Windows draws them, in a Wine desktop (for the frame): the
# licence, then Enter for the folder, pictured; Escape cancels.
(cd "$work/elsewhere" && x wine explorer /desktop=setup,520x420 "$setup" >/dev/null 2>&1) &
pid=$!
wid=$(window_of "$pid" '^Vededa Rado Riri 1\.0 Setup')
if [ -z "$wid" ]; then
  fail "the installer showed no window"
else
  x xdotool windowfocus --sync "$wid" key Return
  sleep 2
  x import -window "$wid" "$work/installer.png" && echo "ok: the installer's folder page: $work/installer.png"
  x xdotool key Escape
  ended "$pid" || true
fi

# The user's folders as Wine names them, Windows' and Unix paths.
mapfile -t user_dirs < <(wine cmd /c 'echo %LOCALAPPDATA%& echo %APPDATA%' | tr -d '\r')
local_appdata=${user_dirs[0]}
programs_menu="$(winepath --unix "${user_dirs[1]}" 2>/dev/null)/Microsoft/Windows/Start Menu/Programs"
shortcut="$programs_menu/Vededa Rado Riri.lnk"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\vededa-rado-riri'
# Everything in the Windows drive but the copies of an uninstaller in %TEMP%
# (which runs from there and leaves its copy to be deleted at the next start
# of Windows, as every NSIS uninstaller does).
drive_files() {
  (cd "$WINEPREFIX/drive_c" && find . -path './users/*/Temp/~nsu*.tmp' -prune -o -print | LC_ALL=C sort)
}
# install ARGS...: the installer run silently from the build folder, through
# cmd, which hands on the command line as typed: Wine would put quotes around
# /D=FOLDER for its blank, which NSIS takes as part of the folder (/D comes
# last, unquoted). Its time in ms in $took. NSIS returns 0 even when Wine
# could not start it: what it did is checked in the files.
install() {
  local t0
  t0=$(date +%s%N)
  (cd "$build" && wine cmd /c "$(basename "$setup") $*" >/dev/null 2>&1) || true
  took=$((($(date +%s%N) - t0) / 1000000))
}
# uninstall UNINSTALLER: it silently, waited for until every Windows program
# has ended: the uninstaller hands its work to a copy of itself and returns
# at once, so it runs on a Wine server of its own, which ends soon after the
# last of them and writes the registry out to its files as it ends. Its time
# in ms, that wait included, in $took.
uninstall() {
  local t0
  wineserver --kill >/dev/null 2>&1 || true
  wineserver --wait || true
  t0=$(date +%s%N)
  wine "$1" /S >/dev/null 2>&1 || true
  wineserver --wait || true
  took=$((($(date +%s%N) - t0) / 1000000))
}
# A folder named in Cyrillic, which no Western ANSI code page holds, and the
# default folder.
folder="$local_appdata\\Programs\\$(printf '\xd0\x9c\xd0\xbe\xd0\xb9 \xd1\x81\xd0\xbb\xd0\xbe\xd0\xb2\xd0\xb0\xd1\x80\xd1\x8c')" # "Мой словарь"
installed=$(winepath --unix "$folder" 2>/dev/null)
default="$(winepath --unix "$local_appdata" 2>/dev/null)/Programs/Vededa Rado Riri"
# What a run that failed here may have left in this prefix.
rm -rf "$installed" "$default" "$shortcut"
wine reg delete "$uninstall_key" /f >/dev/null 2>&1 || true
before=$(drive_files)

install /S "/D=$folder"
if [ -f "$installed/uninstall.exe" ] && diff -r -x uninstall.exe "$unzipped" "$installed" >"$work/out"; then
  echo "ok: installed silently in $took ms into $folder: the zip's files, and uninstall.exe"
else
  fail "the silent install into $folder: $(ls -A "$installed" 2>&1 | tr '\n' ' ') $(head -n 5 "$work/out")"
fi

# The Start-menu shortcut names the installed vededa.exe and its folder (read
# through Windows' shell by a small program built here), which starts from
# there and finds.
x86_64-w64-mingw32-g++-posix -std=c++20 -municode -O2 -Wall -Wextra -Werror -static \
  -o "$work/shortcut-target.exe" packaging/windows/shortcut-target.cpp -lole32 -luuid -lshell32
mapfile -t link < <(wine "$work/shortcut-target.exe" "$(winpath "$shortcut")" 2>&1 | tr -d '\r')
if [ "${link[0]:-}" = "$folder\\vededa.exe" ] && [ "${link[1]:-}" = "$folder" ]; then
  echo "ok: the Start-menu shortcut \"Vededa Rado Riri\" starts ${link[0]} in its folder"
  (cd "$(winepath --unix "${link[1]}")" && x wine "${link[0]}" >"$win/out" 2>&1) &
  pid=$!
  wid=$(window_of "$pid")
  if [ -z "$wid" ]; then
    fail "the installed vededa.exe showed no window"
    cat "$win/out"
  else
    find_then_exit "$wid" "$pid" listen "enlist inlets listen silent tinsel"
  fi
else
  fail "the Start-menu shortcut: ${link[*]:-none}"
fi
run "$work/elsewhere" "$installed/vededa-find.exe" unscramble listen
[ "$rc" = 0 ] && grep -q $'^tinsel\r$' "$work/out" && echo "ok: the installed vededa-find.exe finds" \
  || fail "the installed vededa-find.exe: exit status $rc, $(cat "$work/out" "$work/err")"

# The entry "Apps and features" lists, as reg.exe writes it out (UTF-16, each
# backslash doubled).
rm -f "$work/key.reg"
wine reg export "$uninstall_key" "$(winpath "$work/key.reg")" >/dev/null 2>&1 || true
key=$(iconv -f UTF-16 -t UTF-8 "$work/key.reg" 2>/dev/null | tr -d '\r') || true
esc=${folder//\\/\\\\}
size_kb=$(du -s --apparent-size --block-size=1K "$installed" | cut -f1) || size_kb=0
listed_kb=$(( 16#$(sed -n 's/^"EstimatedSize"=dword://p' <<<"$key" | grep . || echo 0) ))
missing=""
for value in '"DisplayName"="Vededa Rado Riri"' '"DisplayVersion"="1.0"' \
  '"Publisher"="The Vededa Rado Riri developers"' "\"DisplayIcon\"=\"$esc\\\\vededa.exe,0\"" \
  "\"InstallLocation\"=\"$esc\"" "\"UninstallString\"=\"\\\"$esc\\\\uninstall.exe\\\"\""; do
  grep -qxF "$value" <<<"$key" || missing+=" $value"
done
if [ -z "$missing" ] && [ $((listed_kb - size_kb)) -ge -16 ] && [ $((listed_kb - size_kb)) -le 16 ]; then
  echo "ok: the Uninstall entry: name, version 1.0, publisher, icon, folder, uninstaller, size $listed_kb KiB"
else
  fail "the Uninstall entry lacks$missing (size $listed_kb KiB, the folder $size_kb KiB): $key"
fi

# Uninstalled as "Apps and features" does it, by the entry's command: the
# files, the folder, the shortcut and the entry go, nothing else changes.
uninstaller=$(sed -n 's/^"UninstallString"="\\"\(.*\)\\""$/\1/p' <<<"$key" | sed 's/\\\\/\\/g')
uninstall "${uninstaller:-$folder\\uninstall.exe}"
if [ ! -e "$installed" ] && [ ! -e "$shortcut" ] && ! grep -qF 'Uninstall\\vededa-rado-riri]' "$WINEPREFIX/user.reg" \
  && [ "$(drive_files)" = "$before" ]; then
  echo "ok: uninstalled silently in $took ms: nothing of it is left"
else
  fail "left after uninstalling: $(diff <(echo "$before") <(drive_files) | grep '^>' | tr '\n' ' ')$(
    grep -F 'Uninstall\\vededa-rado-riri]' "$WINEPREFIX/user.reg")"
fi

# Into the default folder; a wordlist.txt the user changed stays through
# installing again and uninstalling, alone in its folder.
install /S
if [ -f "$default/vededa.exe" ] && cmp -s "$unzipped/wordlist.txt" "$default/wordlist.txt"; then
  echo "ok: installed by default into %LOCALAPPDATA%\\Programs\\Vededa Rado Riri"
  printf 'vededa\r\n' >>"$default/wordlist.txt"
  cp "$default/wordlist.txt" "$work/edited.txt"
  install /S
  uninstall "$default/uninstall.exe"
  if [ "$(ls -A "$default")" = wordlist.txt ] && cmp -s "$work/edited.txt" "$default/wordlist.txt"; then
    echo "ok: an edited wordlist.txt is kept through installing again and uninstalling, and alone"
  else
    fail "the edited wordlist.txt: left in $default: $(ls -A "$default" | tr '\n' ' ')"
  fi
  # The list kept its folder, and that the Programs folder above it, if the
  # install made that: both go now.
  rm -rf "$default"
  if ! grep -qxF "./$(printf '%s' "${local_appdata#C:\\}" | tr '\\' /)/Programs" <<<"$before"; then
    rmdir "${default%/*}" || true
  fi
else
  fail "installing by default: $(ls -A "$default" 2>&1 | tr '\n' ' ')"
fi
[ "$(drive_files)" = "$before" ] || fail "left in the drive: $(diff <(echo "$before") <(drive_files) | grep '^>' | tr '\n' ' ')"

# The installer's own file: no administrator asked for, the programs' version
# and icon.
manifest=$(wrestool -x --raw -t 24 "$setup" | tr -d '\r\n') || true
grep -q 'requestedExecutionLevel level="asInvoker"' <<<"$manifest" \
  && echo "ok: the installer asks for no administrator (asInvoker)" || fail "the installer's manifest: $manifest"
version=$(wrestool -x --raw -t 16 "$setup" | strings -n 2 -el | tr '\n' '|') || true
case "$version" in
  *"|FileDescription|Vededa Rado Riri 1.0 Setup|FileVersion|1.0|"*"|ProductVersion|1.0|"*)
    echo "ok: the installer's version information: Vededa Rado Riri 1.0 Setup" ;;
  *) fail "the installer's version information: $version" ;;
esac
cmp -s <(wrestool -x -t 14 "$setup") <(wrestool -x -t 14 "$unzipped/vededa.exe") \
  && echo "ok: the installer's icon is vededa.exe's" || fail "the installer's icon differs from vededa.exe's"
echo "the installer: $(stat -c %s "$setup") bytes, the zip $(stat -c %s "$zip") bytes; its checks took $(($(date +%s) - installer_start)) s"
wineserver --kill >/dev/null 2>&1 || true
wineserver --wait || true
kill "$xvfb_pid" 2>/dev/null || true
trap 'wineserver --kill >/dev/null 2>&1 || true' EXIT

echo "== linked statically: only Windows' own DLLs"
for exe in vededa.exe vededa-find.exe search_tests.exe; do
  dlls=$(x86_64-w64-mingw32-objdump -p "$bin/$exe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)
  echo "$exe: $(echo $dlls)"
  for dll in $dlls; do
    case "$dll" in
      # The C runtime and the core of Windows; beside them, what Qt uses for
      # windows, drawing, text input, themes, the clipboard and high DPI:
      # parts of Windows itself since Windows 8 at the latest (Qt 6 needs 10).
      kernel32.dll | msvcrt.dll | shell32.dll | user32.dll | advapi32.dll | ntdll.dll | api-ms-win-*.dll) ;;
      gdi32.dll | imm32.dll | ole32.dll | oleaut32.dll | comdlg32.dll | uxtheme.dll | dwmapi.dll | shcore.dll) ;;
      shlwapi.dll | userenv.dll | version.dll | winmm.dll | ws2_32.dll | wtsapi32.dll | netapi32.dll | authz.dll) ;;
      d3d9.dll | d3d11.dll | dxgi.dll) ;;
      *) fail "$exe needs $dll" ;;
    esac
  done
done

echo "== vededa.exe's resources: its icon and its version information"
resources=$(wrestool -l "$bin/vededa.exe")
icons=$(grep -c -- '--type=3 ' <<<"$resources") || true
grep -q -- "--type=14 --name='IDI_ICON1'" <<<"$resources" && [ "$icons" = 7 ] \
  && echo "ok: the icon, in $icons sizes" || fail "vededa.exe's icon: $resources"
version=$(wrestool -x --raw -t 16 "$bin/vededa.exe" | strings -n 2 -el | tr '\n' '|')
case "$version" in
  *"|FileDescription|Vededa Rado Riri word-puzzle aid|FileVersion|1.0|"*"|ProductVersion|1.0|"*)
    echo "ok: version information: Vededa Rado Riri word-puzzle aid 1.0" ;;
  *) fail "vededa.exe's version information: $version" ;;
esac

echo "== window/ calls no Linux-only interface (they belong in search/PlatformPosix.cpp)"
if grep -nE '#include <(unistd|fcntl|dlfcn|pwd|signal|sys/[a-z]+|linux/[a-z]+)\.h>|/proc/' window/*.cpp window/*.h; then
  fail "window/ uses a Linux-only interface (above)"
else
  echo "ok: none"
fi

echo "== the zip"
listing=$(cd "$build" && cmake -E tar tf "$zip" | sort | tr '\n' ' ')
# The programs, the list, the guide, and the notices: the word list's, Qt's
# (linked into vededa.exe) and the program's own licence where the tree has one.
files=(vededa.exe vededa-find.exe wordlist.txt wordlevels.txt readme.txt wordlist-copyright.txt qt-notice.txt qt-LGPL-3.0.txt
  qt-GPL-3.0.txt qt-third-party-notices.txt lists/ lists/american-english-large.txt lists/american-english-huge.txt
  lists/copyright/ lists/copyright/american-english-large.txt lists/copyright/american-english-huge.txt)
[ -f LICENSE ] && files+=(LICENSE.txt)
want=$(printf 'vededa-rado-riri-1.0-win64/%s\n' "${files[@]}" | sort | tr '\n' ' ')
[ "$listing" = "$want" ] && echo "ok: $listing" || fail "zip holds: $listing (want $want)"
# The level table as made (LF line ends: a CR is refused as malformed).
cmp -s "$unzipped/wordlevels.txt" data/wordlevels.txt && echo "ok: wordlevels.txt as made" \
  || fail "wordlevels.txt differs from data/wordlevels.txt"
run "$work/elsewhere" "$unzipped/vededa-find.exe" endswith ology
[ "$rc" = 0 ] && grep -q $'^zoology\r$' "$work/out" && echo "ok: the unpacked zip runs" || fail "unpacked zip"
for note in readme.txt qt-notice.txt qt-LGPL-3.0.txt; do
  grep -q $'\r$' "$unzipped/$note" && echo "ok: $note with CR+LF" \
    || fail "$note line ends"
done
# The lists folder: Debian's lists as they are, searchable, each with its notice.
for size in large huge; do
  cmp -s "$unzipped/lists/american-english-$size.txt" "/usr/share/dict/american-english-$size" \
    && grep -q 'SCOWL' "$unzipped/lists/copyright/american-english-$size.txt" \
    && grep -q $'\r$' "$unzipped/lists/copyright/american-english-$size.txt" \
    && echo "ok: lists/american-english-$size.txt with its notice" || fail "lists/american-english-$size.txt"
done
run "$work/elsewhere" "$unzipped/vededa-find.exe" unscramble tca "$unzipped/lists/american-english-huge.txt"
[ "$rc" = 0 ] && grep -q $'^cat\r$' "$work/out" && echo "ok: the zip's huge list is searched" \
  || fail "searching lists/american-english-huge.txt"
grep -q 'qt6-base' "$unzipped/qt-notice.txt" \
  && grep -q 'configure -release -static' "$unzipped/qt-notice.txt" \
  && echo "ok: qt-notice.txt names Qt's source package and its configure line" || fail "qt-notice.txt"

end=$(date +%s)
echo "== build $((built - start)) s, Wine run $((end - built)) s, total $((end - start)) s"
if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "All Windows checks passed."
