# vededa_hardening: the hardening Debian builds its packages with (what
# dpkg-buildflags gives with hardening=+all): checked string and memory calls
# (_FORTIFY_SOURCE), stack protector, read-only relocations bound at start
# (relro, bind-now). Linked PRIVATE by the code of the two shipped programs,
# on ELF systems with GCC or Clang.
#
# Fortify needs the optimiser, so it is left out of unoptimised builds; the
# sanitizer and fuzzing builds check memory their own way and go without.
add_library(vededa_hardening INTERFACE)

if(UNIX AND NOT APPLE AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT VEDEDA_SANITIZE AND NOT VEDEDA_FUZZ)
  target_compile_options(vededa_hardening INTERFACE
    $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-D_FORTIFY_SOURCE=2>
    -fstack-protector-strong)
  target_link_options(vededa_hardening INTERFACE LINKER:-z,relro LINKER:-z,now)
endif()

# The compilers' and C library's version notes (the .comment section) are of
# no use in a shipped program; a stripped package leaves them, so they are
# taken out of the program as it is linked.
function(vededa_drop_comment_section target)
  if(UNIX AND NOT APPLE AND CMAKE_OBJCOPY)
    add_custom_command(TARGET ${target} POST_BUILD
                       COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment $<TARGET_FILE:${target}>
                       VERBATIM)
  endif()
endfunction()
