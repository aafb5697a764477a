# vededa_warnings: the warnings every target of ours is built with. Linked
# PRIVATE per target, so they cover our own code only: headers of Qt,
# GoogleTest and Google Benchmark come in as system headers and stay quiet.
#
# VEDEDA_WARNINGS_AS_ERRORS=ON makes every warning fail the build; CI turns it
# on, a developer's own build keeps it off so a newer compiler's new warning
# does not stop them.
option(VEDEDA_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)

add_library(vededa_warnings INTERFACE)

# Left out: -Wnull-dereference, which GCC 12 raises inside libstdc++'s
# istreambuf_iterator once it is inlined (never in our own code);
# -Wuseless-cast, which depends on how each platform defines its integer
# types; -Wmissing-declarations, which would want declarations for the entry
# points the fuzzer and the linker's --wrap call by name.
if(MSVC)
  target_compile_options(vededa_warnings INTERFACE /W4 /permissive- $<$<BOOL:${VEDEDA_WARNINGS_AS_ERRORS}>:/WX>)
else()
  target_compile_options(vededa_warnings INTERFACE
    -Wall
    -Wextra
    -Wpedantic
    -Wshadow
    -Wconversion
    -Wsign-conversion
    -Wnon-virtual-dtor
    -Wold-style-cast
    -Woverloaded-virtual
    -Wdouble-promotion
    -Wformat=2
    -Wcast-qual
    -Wextra-semi
    -Wimplicit-fallthrough
    -Wsuggest-override
    -Wzero-as-null-pointer-constant
    -Wundef
    -Wmismatched-tags
    $<$<CXX_COMPILER_ID:GNU>:-Wcast-align=strict -Wduplicated-cond -Wduplicated-branches -Wlogical-op>
    $<$<CXX_COMPILER_ID:Clang>:-Wcast-align>
    $<$<BOOL:${VEDEDA_WARNINGS_AS_ERRORS}>:-Werror>)
endif()
