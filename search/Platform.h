#pragma once

// The only place that talks to the operating system directly: finding the
// running executable, reading a file through one open handle, and getting
// memory for large buffers (declared in LargeAllocator.h). Everything else in
// the program is portable standard C++.

#include "search/internal/LargeAllocator.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace vededa::platform {

// Folder holding the running executable (symbolic links resolved, so a
// launcher link elsewhere still finds the files installed beside the program).
std::filesystem::path executableDirectory();

// True when something other than a directory is at `path` (links followed):
// a dangling link or a folder counts as no file.
bool fileExists(const std::filesystem::path& path);

struct FileBytes {
    ByteBuffer bytes;
    std::string error; // the system's description when reading failed
    bool ok() const noexcept { return error.empty(); }
};

// Opens `path` once, for reading, and reads it whole from that handle. Only
// regular files are read (a FIFO or device would block or never end), and a
// file larger than `maxBytes` is refused before anything is allocated.
FileBytes readWholeFile(const std::filesystem::path& path, std::uint64_t maxBytes);

// Memory the process holds in RAM now, and the most it has held so far, in
// bytes; 0 where the system cannot tell. For measuring, not for decisions.
std::size_t residentMemoryBytes();
std::size_t peakResidentMemoryBytes();

// Standard output carries list bytes exactly as they are: no newline
// translation on systems that would otherwise do it.
void useBinaryStandardOutput();

} // namespace vededa::platform
