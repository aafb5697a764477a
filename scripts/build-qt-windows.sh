#!/usr/bin/env bash
# Builds Qt 6 for 64-bit Windows (static, MinGW-w64 posix threads) from
# Debian's own qt6-base source package, the very Qt the Linux build uses, and
# installs it into a cache folder outside the clone, where later runs find it:
#
#   /var/cache/vededa-rado-riri/qt-VERSION-HASH
#
# HASH is a short hash of everything that decides what gets built: the Debian
# source version, the configure line, the toolchain file below and the
# cross-compiler's version. VEDEDA_QT_WINDOWS_PREFIX in the environment names
# another folder; VEDEDA_QT_JOBS the build's parallel jobs (2 by default).
# A file .vededa-complete, written last, marks a finished install: a folder
# without it (a build cut short) is built again from scratch.
#
# A finished install can also come prebuilt: VEDEDA_QT_WINDOWS_ARCHIVES names
# a folder that may hold qt-VERSION-HASH.tar.xz, an xz-compressed tar whose
# one top entry is the finished prefix folder qt-VERSION-HASH/ (its stamp
# included). HASH being the one computed here, an archive made with another
# configure line, compiler or source never matches; without a match Qt is
# built from source. A matching archive is unpacked beside the prefix and
# renamed into place (under VEDEDA_QT_WINDOWS_PREFIX's name when that is set),
# so an unpack cut short never leaves a prefix behind. The folder is only read.
#
# Progress goes to stderr; the last line on stdout is the Qt prefix, for
# scripts/build-windows.sh. Needs root to install packages and to add the
# deb-src entry the first time.
#
#   scripts/build-qt-windows.sh --fetch-only
# does only what needs apt (the packages, the deb-src entry, the source
# package, checked and unpacked beside the prefix, in PREFIX.work) and stops:
# the build that follows then runs without apt, so it can run beside other
# work that installs packages (.ci/run does so). A fetched source is reused.
# With a matching archive there is no source to fetch: the archive is
# unpacked there and then.
#
#   scripts/build-qt-windows.sh --archive DIR
# gets the install as usual (reused, unpacked or built), then writes it to
# DIR/qt-VERSION-HASH.tar.xz, the archive VEDEDA_QT_WINDOWS_ARCHIVES takes,
# and prints its path last.
set -euo pipefail
cd "$(dirname "$0")/.."

say() { echo "== build-qt-windows: $*" >&2; }
usage() {
  echo "usage: scripts/build-qt-windows.sh [--fetch-only | --archive DIR]" >&2
  exit 2
}

fetch_only=0
archive_dir=
case "${1:-}" in
  "") ;;
  --fetch-only) [ $# = 1 ] || usage; fetch_only=1 ;;
  --archive) [ $# = 2 ] && [ -n "$2" ] || usage; archive_dir=$2 ;;
  *) usage ;;
esac

# What the cross build of the program needs whichever way Qt comes: Debian's
# Qt of the same version provides the build tools (moc, rcc, uic, ...), and
# the cross-compiler's version is part of the hash.
scripts/install-deps.sh --only cmake xz-utils qt6-base-dev qt6-base-dev-tools \
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev >&2

# The source must be the host Qt's own version (the host tools are used as
# they are), so the Debian version is taken from the installed qt6-base-dev.
debian_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
qt_version=${debian_version%%+*}
qt_version=${qt_version%%-*}

# The smallest Qt the window and its tests need: Core, Gui, Widgets and Test,
# with the windows, offscreen and minimal platform plugins and the
# windowsvista style. Bundled zlib, libpng, PCRE2, HarfBuzz and FreeType so
# nothing but Windows' own DLLs is needed. Debian removes the bundled SQLite,
# wintab and IAccessible2 sources, hence no sql and no tablet events; with
# direct2d off, directwrite3 must be off too (QWindowsDirectWriteFontDatabase
# is otherwise left undefined when the windows plugin links).
configure_args=(
  -release -static -static-runtime -optimize-size
  -platform linux-g++ -xplatform win32-g++ -device-option CROSS_COMPILE=x86_64-w64-mingw32-
  -qt-host-path /usr
  -nomake examples -nomake tests
  -no-dbus -no-opengl -no-icu
  -no-feature-zstd -no-feature-network -no-feature-sql -no-feature-printsupport -no-feature-xml
  -no-feature-concurrent -no-feature-tabletevent -no-feature-direct2d -no-feature-directwrite3
  -no-feature-jpeg
  -qt-zlib -qt-libpng -qt-pcre -qt-harfbuzz -qt-freetype
)
cmake_args=(
  -G Ninja
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DFEATURE_pkg_config=OFF
)
# Qt's own cross toolchain: MinGW-w64's posix-thread compilers, the target's
# headers and libraries from the MinGW tree only.
toolchain_text='set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
'
# The cross-compiler, by the first line of its --version. That line says
# only "12-posix": a new Debian revision of the same GCC, or of the Windows
# headers and C runtime it builds against (mingw-w64-x86-64-dev), leaves the
# hash as it is.
compiler_version=$(x86_64-w64-mingw32-g++-posix --version | head -n 1)

key=$(printf '%s\n' "qt6-base $debian_version" "${configure_args[*]}" "${cmake_args[*]}" \
  "$toolchain_text" "$compiler_version" | sha256sum | cut -c1-12)
name="qt-$qt_version-$key"
prefix=${VEDEDA_QT_WINDOWS_PREFIX:-/var/cache/vededa-rado-riri/$name}
stamp="$prefix/.vededa-complete"

# The finished prefix as DIR/NAME.tar.xz: one top folder NAME/ whatever the
# prefix is called here, written under another name and renamed when whole.
write_archive() {
  local dir=$1 out tmp
  mkdir -p "$dir"
  out="$dir/$name.tar.xz"
  tmp=$(mktemp "$out.XXXXXX")
  say "writing $out"
  local archive_start
  archive_start=$(date +%s)
  # S: symbolic links' targets are left as they are.
  if ! tar -C "$prefix" --sort=name --owner=0 --group=0 --numeric-owner --transform "s,^\.,$name,S" -cf - . |
    xz -T0 -6 >"$tmp"; then
    rm -f "$tmp"
    say "could not write $out"
    exit 1
  fi
  chmod 644 "$tmp"
  mv "$tmp" "$out"
  say "$out written in $(($(date +%s) - archive_start)) s ($(du -h "$out" | cut -f1))"
  echo "$out"
}

# Whichever way the prefix was had, with --archive it is then written out.
finish() {
  if [ -n "$archive_dir" ]; then
    write_archive "$archive_dir"
  else
    echo "$prefix"
  fi
  exit 0
}

# A matching prebuilt archive, unpacked into a folder beside the prefix and
# renamed into place only once it is whole and carries the stamp. Returns
# non-zero (after saying why) when there is none or it is unusable. Called as
# a condition, where set -e does not apply: each step is checked.
unpack_archive() {
  local dir=${VEDEDA_QT_WINDOWS_ARCHIVES:-}
  [ -n "$dir" ] || return 1
  local archive="$dir/$name.tar.xz"
  if [ ! -f "$archive" ]; then
    say "no prebuilt $name.tar.xz in $dir (the hash $key covers qt6-base $debian_version," \
      "\"$compiler_version\", the configure line and the toolchain file): Qt is built from source"
    return 1
  fi
  say "unpacking the prebuilt $archive into $prefix"
  local unpack_start tmp
  unpack_start=$(date +%s)
  # What an unpack cut short left behind.
  rm -rf "$prefix".unpack.*
  tmp=$(mktemp -d "$prefix.unpack.XXXXXX") || return 1
  if ! tar -xJf "$archive" -C "$tmp" --no-same-owner; then
    rm -rf "$tmp"
    say "$archive could not be unpacked: Qt is built from source"
    return 1
  fi
  if [ "$(ls -A "$tmp")" != "$name" ] || [ ! -f "$tmp/$name/.vededa-complete" ]; then
    rm -rf "$tmp"
    say "$archive does not hold one finished folder $name/: Qt is built from source"
    return 1
  fi
  # A folder without a stamp is a build cut short; its source is not needed.
  # mv -T: never into a folder that is still there.
  if ! rm -rf "$prefix" "$prefix.work" || ! mv -T "$tmp/$name" "$prefix"; then
    rm -rf "$tmp"
    say "could not put the unpacked Qt in place at $prefix"
    return 1
  fi
  rmdir "$tmp"
  say "Qt $qt_version for Windows unpacked into $prefix in $(($(date +%s) - unpack_start)) s"
}

if [ -f "$stamp" ]; then
  say "reusing Qt $qt_version for Windows in $prefix"
  finish
fi

# One build at a time per folder: a second run waits for the first one and
# then finds its stamp.
mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9
if [ -f "$stamp" ]; then
  say "reusing Qt $qt_version for Windows in $prefix (made meanwhile)"
  finish
fi

if unpack_archive; then
  finish
fi

# Only a build from source needs these: dpkg-dev unpacks the source package,
# Qt's configure and build run perl and ninja.
scripts/install-deps.sh --only ninja-build perl dpkg-dev >&2

work="$prefix.work"
source_ready="$work/.vededa-source-ready"
if [ ! -f "$source_ready" ]; then
  fetch_start=$(date +%s)
  say "fetching the source of Qt $qt_version (qt6-base $debian_version)"
  # apt-get source needs a deb-src entry for the suites the machine already
  # uses. Added beside the existing entries, in the same format (deb822
  # .sources or one-line .list), with the same signing key.
  if ! apt-cache showsrc qt6-base 2>/dev/null | grep -q '^Package: qt6-base$'; then
    say "adding deb-src entries for the machine's Debian suites"
    added=0
    for file in /etc/apt/sources.list.d/*.sources; do
      [ -f "$file" ] || continue
      # Each stanza with Types: deb becomes the same stanza with Types: deb-src.
      entries=$(awk -v RS= -v ORS='\n\n' '/(^|\n)Types:[^\n]*deb([ \t\n]|$)/ && /(^|\n)Suites:[^\n]*bookworm/ {
          sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$file")
      if [ -n "$entries" ]; then
        printf '%s\n' "$entries" >"/etc/apt/sources.list.d/vededa-deb-src-$(basename "$file")"
        added=1
      fi
    done
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      [ -f "$file" ] || continue
      entries=$(sed -n 's/^[[:space:]]*deb\([[:space:]].*[[:space:]]bookworm[^[:space:]]*[[:space:]].*\)$/deb-src\1/p' "$file")
      if [ -n "$entries" ]; then
        printf '%s\n' "$entries" >"/etc/apt/sources.list.d/vededa-deb-src-$(basename "$file")"
        added=1
      fi
    done
    [ "$added" = 1 ] || { say "no Debian bookworm entry found in the apt sources to add deb-src for"; exit 1; }
    apt-get update -qq >&2
  fi

  rm -rf "$work"
  mkdir -p "$work"
  # apt downloads as its own unprivileged user, which must be able to write here.
  chown _apt "$work" 2>/dev/null || true
  cd "$work"

  # apt checks what it downloads: the .dsc and the tarballs must match the
  # checksums of the Sources index, whose own checksum is in the suite's
  # InRelease, signed with the Debian archive key. A mismatch fails here.
  say "apt-get source qt6-base=$debian_version"
  apt-get source -qq "qt6-base=$debian_version" >&2
  touch "$source_ready"
  say "source fetched in $(($(date +%s) - fetch_start)) s"
fi
if [ "$fetch_only" = 1 ]; then
  say "Qt's source is ready in $work"
  exit 0
fi
src=$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
[ -n "$src" ] || { say "the source package was not unpacked"; exit 1; }

say "building Qt $qt_version for Windows into $prefix (the first time takes about 30 minutes on 2 cores)"
start=$(date +%s)
rm -rf "$work/build" "$prefix"
printf '%s' "$toolchain_text" >"$work/mingw-toolchain.cmake"
mkdir -p "$work/build"
cd "$work/build"
say "configuring"
configure_start=$(date +%s)
"$src/configure" -prefix "$prefix" "${configure_args[@]}" -- "${cmake_args[@]}" \
  -DCMAKE_TOOLCHAIN_FILE="$work/mingw-toolchain.cmake" >&2
configure_end=$(date +%s)
say "configured in $((configure_end - configure_start)) s; building with ${VEDEDA_QT_JOBS:-2} jobs"
cmake --build . --parallel "${VEDEDA_QT_JOBS:-2}" >&2
build_end=$(date +%s)
say "built in $((build_end - configure_end)) s; installing"
cmake --install . >&2

# What the zip's note on Qt cites: where the source is and how it was built,
# Qt's licence texts from the source itself, and the notices of the code
# Qt bundles into what the window links (Core, Gui, Widgets, the windows
# plugin): each part's attribution as Qt's source states it, then the
# licence files it names.
mkdir -p "$prefix/share/vededa"
cp -r "$src/LICENSES" "$prefix/share/vededa/LICENSES"
{
  echo "The code from other projects inside Qt $qt_version as built for vededa.exe, with its licences,"
  echo "from the attribution files of Qt's source (qt_attribution.json)."
  for part in 3rdparty/zlib 3rdparty/libpng 3rdparty/pcre2 3rdparty/harfbuzz-ng 3rdparty/freetype \
    3rdparty/double-conversion 3rdparty/easing 3rdparty/md4c 3rdparty/tinycbor 3rdparty/sha3 3rdparty/rfc6234 \
    3rdparty/blake2 3rdparty/md4 3rdparty/md5 3rdparty/sha1 3rdparty/icc corelib/text corelib/tools gui/painting \
    gui/text; do
    dir="$src/src/$part"
    printf '\n\n==== %s\n\n' "$part"
    cat "$dir/qt_attribution.json"
    for licence in $(sed -n 's/.*"LicenseFile": *"\([^"]*\)".*/\1/p' "$dir/qt_attribution.json" | sort -u); do
      printf '\n---- %s\n\n' "$(basename "$licence")"
      cat "$dir/$licence"
    done
    # FreeType's own licence names the one it is used under in a file of its own.
    if [ "$part" = 3rdparty/freetype ]; then
      printf '\n---- FTL.TXT (the licence chosen here)\n\n'
      cat "$dir/docs/FTL.TXT"
    fi
  done
} >"$prefix/share/vededa/third-party-notices.txt"
{
  echo "Qt $qt_version (Qt Base), built from Debian's source package qt6-base $debian_version"
  echo "(apt-get source qt6-base=$debian_version; https://sources.debian.org/src/qt6-base/$debian_version/)"
  echo "with Debian's MinGW-w64 cross-compiler: $compiler_version"
  echo "Configured with:"
  echo "  configure ${configure_args[*]} -- ${cmake_args[*]}"
} >"$prefix/share/vededa/qt-build.txt"

cd /
rm -rf "$work"
end=$(date +%s)
echo "configure $((configure_end - configure_start)) s, build $((build_end - configure_end)) s, total $((end - start)) s" \
  >"$prefix/share/vededa/build-time.txt"
touch "$stamp"
say "Qt $qt_version for Windows ready in $prefix after $((end - start)) s" \
  "(configure $((configure_end - configure_start)) s, build $((build_end - configure_end)) s)"
finish
