#!/usr/bin/env bash
# Cross-builds the core (search/), vededa-find and the core's GoogleTest
# suites for 64-bit Windows with Debian's MinGW-w64 (posix threads) into
# build-windows/ (programs in build-windows/bin/), then the zip:
# build-windows/vededa-rado-riri-1.0-win64.zip. GoogleTest is built for
# Windows from the sources Debian ships in /usr/src/googletest (package
# googletest), never downloaded. scripts/test-windows.sh runs it all under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --only cmake make g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
  mingw-w64-x86-64-dev googletest wine wine64

build=build-windows
toolchain="$PWD/cmake/mingw-w64-x86_64.cmake"
jobs="$(nproc)"

# GoogleTest for Windows, installed into the build folder.
gtest_prefix="$PWD/$build/googletest"
if [ ! -f "$gtest_prefix/lib/cmake/GTest/GTestConfig.cmake" ]; then
  cmake -S /usr/src/googletest -B "$build/googletest-build" --toolchain "$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$gtest_prefix" -DBUILD_GMOCK=OFF -Dgtest_force_shared_crt=ON
  cmake --build "$build/googletest-build" --parallel "$jobs"
  cmake --install "$build/googletest-build"
fi

cmake -S . -B "$build" --toolchain "$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DVEDEDA_BUILD_WINDOW=OFF -DVEDEDA_BUILD_BENCH=OFF -DGTest_DIR="$gtest_prefix/lib/cmake/GTest" "$@"
cmake --build "$build" --parallel "$jobs"
(cd "$build" && cpack -G ZIP)
