#!/usr/bin/env bash
# Makes the Windows installer from the zip the build made:
#   packaging/windows/make-installer.sh BUILD_DIR
# BUILD_DIR is a configured and packaged Windows build (build-windows/ of
# scripts/build-windows.sh, which calls this after cpack). The installer
# installs exactly what the zip holds: the zip's one folder is unpacked into
# BUILD_DIR/installer/stage and the installer's file lists are made from it,
# so a file added to the zip is in the installer too. Writes
# BUILD_DIR/vededa-VERSION-win64-setup.exe and prints its path last.
# Needs makensis (nsis), wrestool (icoutils) and cmake.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "$1" && pwd)"
settings="$build/packaging/windows/settings.nsh"
[ -f "$settings" ] || { echo "$settings is missing: is $build a configured Windows build?" >&2; exit 1; }
define() { sed -n "s/^!define $1 \"\(.*\)\"\$/\1/p" "$settings"; }
zip_name=$(define ZIP_NAME)
setup="$build/$(define SETUP_NAME).exe"
zip="$build/$zip_name.zip"
[ -f "$zip" ] || { echo "$zip is missing: the installer is made from the zip (cpack -G ZIP)" >&2; exit 1; }

work="$build/installer"
rm -rf "$work"
mkdir -p "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$zip")
if [ "$(ls -A "$work/unpacked")" != "$zip_name" ]; then
  echo "$zip should hold the one folder $zip_name, not: $(ls -A "$work/unpacked")" >&2
  exit 1
fi
mv "$work/unpacked/$zip_name" "$work/stage"
rmdir "$work/unpacked"
stage="$work/stage"

# The file lists, in order of names. NSIS reads $ and quotes in
# a string itself, and Windows refuses some characters in names: a name with
# any of them is refused here rather than quoted.
cd "$stage"
if find . -name '*[$"`*?<>|:\\]*' -o -name "*[[:cntrl:]]*" | grep .; then
  echo "the names above cannot go into the installer's lists" >&2
  exit 1
fi
winpath() { printf '%s' "${1#.}" | tr / '\\'; }
{
  echo "; Made by make-installer.sh from the zip's folder: each folder, then its files."
  find . -type d | LC_ALL=C sort | while read -r folder; do
    printf '!insertmacro InstallFolder "%s"\n' "$(winpath "$folder")"
    find "$folder" -mindepth 1 -maxdepth 1 -type f | LC_ALL=C sort | while read -r file; do
      printf '!insertmacro InstallFile "%s"\n' "${file#./}"
    done
  done
} >"$work/install-files.nsh"
{
  echo "; Made by make-installer.sh from the zip's folder: every file, then every folder, deepest first."
  find . -type f | LC_ALL=C sort | while read -r file; do
    printf '!insertmacro RemoveFile "%s"\n' "$(winpath "$file")"
  done
  find . -mindepth 1 -type d | LC_ALL=C sort -r | while read -r folder; do
    printf '!insertmacro RemoveFolder "%s"\n' "$(winpath "$folder")"
  done
} >"$work/uninstall-files.nsh"
# What "Apps and features" shows as the size, in KiB (the uninstaller's own
# is added when it is written).
size_kb=$(find . -type f -printf '%s\n' | awk '{ total += $1 } END { printf "%d\n", (total + 1023) / 1024 }')
cd - >/dev/null

# The licence page: the program's licence, then the word list's notice (both
# already with CR+LF line ends), as UTF-8 with the byte-order mark by which
# NSIS knows it.
{
  printf '\xef\xbb\xbf'
  if [ -f "$stage/LICENSE.txt" ]; then
    printf 'Vededa Rado Riri (LICENSE.txt)\r\n\r\n'
    cat "$stage/LICENSE.txt"
    printf '\r\n\r\n'
  fi
  printf 'The word list, wordlist.txt (wordlist-copyright.txt)\r\n\r\n'
  cat "$stage/wordlist-copyright.txt"
} >"$work/licence.txt"

# The version information's copyright line is the licence's.
copyright=$(sed -n 's/\r$//; /^Copyright /{p;q}' "$stage/LICENSE.txt" 2>/dev/null)
[ -n "$copyright" ] || copyright="$(define PUBLISHER)"

# The installer's icon is the program's own, as vededa.exe carries it.
wrestool -x -t 14 "$stage/vededa.exe" >"$work/vededa.ico"
[ -s "$work/vededa.ico" ] || { echo "$stage/vededa.exe has no icon to give the installer" >&2; exit 1; }

start=$(date +%s%N)
# -WX: a warning fails the build, as the compiler's do in CI.
makensis -V2 -WX -INPUTCHARSET UTF8 -DSETTINGS="$settings" -DWORK="$work" -DOUTFILE="$setup" -DSIZE_KB="$size_kb" \
  -DCOPYRIGHT="$copyright" "$here/vededa.nsi"
echo "== installer made in $((($(date +%s%N) - start) / 1000000)) ms: $setup, $(stat -c %s "$setup") bytes"
echo "$setup"
