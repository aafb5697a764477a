#!/usr/bin/env bash
# Installs, with apt-get, whichever of the packages needed to build, run and
# test the program are not installed yet. Needs root (or sudo) only when
# something is missing.
#   scripts/install-deps.sh [PACKAGE...]         the usual set plus PACKAGEs
#   scripts/install-deps.sh --only PACKAGE...    just PACKAGEs
set -euo pipefail

packages=()
if [ "${1:-}" = --only ]; then
  shift
else
packages=(
  g++ cmake make pkg-config        # the build
  qt6-base-dev                     # the window (Qt 6 Widgets)
  libfontconfig-dev                # the window reads the font configuration early
  fonts-wine                       # a metric-compatible Tahoma for the window
  libgtest-dev                     # the tests
  libbenchmark-dev                 # the benchmarks
  dpkg-dev desktop-file-utils      # the Debian package and its test
  lintian python3-debian           # the package test checks the package and its copyright file
  man-db                           # the package test opens the manual page
  xvfb xauth xdotool               # starting the real window in tests
  dbus-daemon at-spi2-core         # reading the real window over AT-SPI, as a screen reader does
  scowl wamerican-insane wbritish-insane  # the level table's package test (and scripts/make-level-table.sh)
)
fi
packages+=("$@")

missing=()
for pkg in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
