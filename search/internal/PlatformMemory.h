#pragma once

// Memory for the word list's big blocks, straight from the operating system:
// part of the platform layer (PlatformPosix.cpp, PlatformWindows.cpp), kept
// out of Platform.h so that LargeBuffer, which Platform.h needs for a file's
// bytes, does not need Platform.h in turn.

#include <cstddef>

namespace vededa::platform {

// Memory for large blocks, released with the same size it was asked for.
// Blocks of a few megabytes are placed so that the system can back them with
// huge pages: filling one then takes a handful of page faults instead of one
// per 4 KiB, and scanning it misses the address translation cache far less.
// Throws std::bad_alloc when the memory is not there. LargeBuffer is the one
// user.
void* allocateLarge(std::size_t bytes);
void releaseLarge(void* block, std::size_t bytes) noexcept;

} // namespace vededa::platform
