# Cross-building for 64-bit Windows with Debian's MinGW-w64, posix threads
# variant (package g++-mingw-w64-x86-64-posix): scripts/build-windows.sh.
#
#   cmake -S . -B build-windows --toolchain cmake/mingw-w64-x86_64.cmake
#
# Programs are linked statically (the C++ runtime, libgcc and winpthread
# included), so a .exe needs no MinGW DLL beside it: only DLLs every Windows
# has. CMake runs cross-built programs (when it must) under Wine.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VEDEDA_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VEDEDA_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VEDEDA_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VEDEDA_MINGW_TRIPLE}-windres)

# Headers, libraries and CMake packages from the MinGW tree only (GoogleTest,
# built for Windows by the script, is found through GTest_DIR), programs from
# the build machine. Qt for Windows lives in a prefix of its own
# (scripts/build-qt-windows.sh), named by -DVEDEDA_QT_WINDOWS_PREFIX=DIR; its
# build tools (moc, rcc, ...) are the build machine's Qt of the same version:
# -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake.
set(CMAKE_FIND_ROOT_PATH /usr/${VEDEDA_MINGW_TRIPLE} ${VEDEDA_QT_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(VEDEDA_WINE wine)
if(VEDEDA_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VEDEDA_WINE})
endif()
