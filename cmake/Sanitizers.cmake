# VEDEDA_SANITIZE=ON builds everything (library, programs, tests) with
# AddressSanitizer and UndefinedBehaviorSanitizer. Every report is fatal
# (-fno-sanitize-recover=all), so a test that trips one fails instead of
# printing a warning nobody reads. scripts/sanitize.sh drives this build.
option(VEDEDA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(VEDEDA_SANITIZE)
  if(MSVC)
    message(FATAL_ERROR "VEDEDA_SANITIZE is for GCC and Clang")
  endif()
  set(VEDEDA_SANITIZE_FLAGS
    -fsanitize=address,undefined
    -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
  add_compile_options(${VEDEDA_SANITIZE_FLAGS})
  add_link_options(${VEDEDA_SANITIZE_FLAGS})
endif()

# VEDEDA_FUZZ=ON (Clang only) builds the libFuzzer targets in fuzz/: the core
# is instrumented for coverage and checked by the same two sanitizers.
# scripts/fuzz.sh drives this build.
option(VEDEDA_FUZZ "Build the libFuzzer targets (Clang)" OFF)

if(VEDEDA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VEDEDA_FUZZ needs Clang (libFuzzer), not ${CMAKE_CXX_COMPILER_ID}")
  endif()
  add_compile_options(
    -fsanitize=fuzzer-no-link,address,undefined
    -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
