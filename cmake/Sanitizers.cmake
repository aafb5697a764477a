# vededa_sanitizers: the runtime checks a program of ours is built with.
# Linked PRIVATE into every target of ours: a sanitizer has to see all the
# code of a program (its static libraries too) to judge it.
#
# VEDEDA_SANITIZE=ON builds everything (library, programs, tests) with
# AddressSanitizer and UndefinedBehaviorSanitizer. Every report is fatal
# (-fno-sanitize-recover=all), so a test that trips one fails instead of
# printing a warning nobody reads. scripts/sanitize.sh drives this build.
#
# VEDEDA_FUZZ=ON (Clang only) builds the libFuzzer targets in fuzz/, checked
# by the same two sanitizers; vededa_fuzzing adds the coverage instrumentation
# libFuzzer steers by, for the code under test and the fuzz targets.
# scripts/fuzz.sh drives this build.
option(VEDEDA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(VEDEDA_FUZZ "Build the libFuzzer targets (Clang)" OFF)

add_library(vededa_sanitizers INTERFACE)
add_library(vededa_fuzzing INTERFACE)

if(VEDEDA_SANITIZE AND MSVC)
  message(FATAL_ERROR "VEDEDA_SANITIZE is for GCC and Clang")
endif()
if(VEDEDA_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "VEDEDA_FUZZ needs Clang (libFuzzer), not ${CMAKE_CXX_COMPILER_ID}")
endif()

if(VEDEDA_SANITIZE OR VEDEDA_FUZZ)
  set(sanitize_flags -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(vededa_sanitizers INTERFACE ${sanitize_flags})
  target_link_options(vededa_sanitizers INTERFACE ${sanitize_flags})
endif()

if(VEDEDA_FUZZ)
  target_compile_options(vededa_fuzzing INTERFACE -fsanitize=fuzzer-no-link)
endif()
