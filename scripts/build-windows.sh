#!/usr/bin/env bash
# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (posix threads)
# into build-windows/ (programs in build-windows/bin/): the core (search/),
# vededa-find.exe, the window vededa.exe, the core's GoogleTest suites and the
# window's Qt Test suites, then the zip,
# build-windows/vededa-rado-riri-1.0-win64.zip, and the installer that
# installs what the zip holds, build-windows/vededa-1.0-win64-setup.exe
# (packaging/windows/make-installer.sh, with Debian's NSIS). GoogleTest is built for
# Windows from the sources Debian ships in /usr/src/googletest (package
# googletest), never downloaded. Qt for Windows is made once by
# scripts/build-qt-windows.sh and kept outside the clone: built from Debian's
# own source package (about 30 minutes), or unpacked from a prebuilt archive
# made for the same build (VEDEDA_QT_WINDOWS_ARCHIVES); then reused.
# scripts/test-windows.sh runs it all under Wine. VEDEDA_WARNINGS_AS_ERRORS=ON
# in the environment makes any compiler warning fail the build (CI sets it);
# arguments go to cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
# imagemagick: the program's .ico is made from its PNG drawings;
# wamerican-large and wamerican-huge: the lists the zip brings; nsis: the
# installer; icoutils: its icon, taken from vededa.exe.
scripts/install-deps.sh --only cmake make g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
  mingw-w64-x86-64-dev googletest wine wine64 imagemagick wamerican-large wamerican-huge nsis icoutils

build=build-windows
toolchain="$PWD/cmake/mingw-w64-x86_64.cmake"
jobs="$(nproc)"

# Qt for Windows: the last line the script prints is its prefix.
qt_prefix=$(scripts/build-qt-windows.sh | tail -n 1)

# GoogleTest for Windows, installed into the build folder.
gtest_prefix="$PWD/$build/googletest"
if [ ! -f "$gtest_prefix/lib/cmake/GTest/GTestConfig.cmake" ]; then
  cmake -S /usr/src/googletest -B "$build/googletest-build" --toolchain "$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$gtest_prefix" -DBUILD_GMOCK=OFF -Dgtest_force_shared_crt=ON
  cmake --build "$build/googletest-build" --parallel "$jobs"
  cmake --install "$build/googletest-build"
fi

# Qt's build tools (moc, rcc, uic) are the build machine's Qt of the same
# version, Debian's qt6-base-dev.
cmake -S . -B "$build" --toolchain "$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DVEDEDA_WARNINGS_AS_ERRORS="${VEDEDA_WARNINGS_AS_ERRORS:-OFF}" \
  -DVEDEDA_BUILD_WINDOW=ON -DVEDEDA_BUILD_BENCH=OFF -DGTest_DIR="$gtest_prefix/lib/cmake/GTest" \
  -DVEDEDA_QT_WINDOWS_PREFIX="$qt_prefix" -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake "$@"
cmake --build "$build" --parallel "$jobs"
(cd "$build" && cpack -G ZIP)
packaging/windows/make-installer.sh "$build"
