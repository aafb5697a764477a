#pragma once

// What the file for each system (PlatformPosix.cpp, PlatformWindows.cpp)
// gives the shared part of the platform layer (Platform.cpp): one file opened
// for reading, standard input, and the message for a program folder that
// cannot be found. Not for use outside the platform layer.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace vededa::platform::detail {

enum class FileKind { Regular, Directory, Other };

struct FileInfo {
    FileKind kind = FileKind::Other;
    std::uint64_t size = 0;
};

// One file opened for reading, the system's way. After a failure, error()
// holds the system's description (UTF-8).
class OpenFile {
public:
    explicit OpenFile(const std::filesystem::path& path);
    ~OpenFile();
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    bool isOpen() const noexcept;
    const std::string& error() const noexcept { return error_; }

    // What the open file is, and its size; false on failure.
    bool describe(FileInfo& info);
    // Bytes read into `into` (at most `room`), 0 at the end of the file, -1
    // on failure.
    std::ptrdiff_t readSome(char* into, std::size_t room);
    // The file's first `size` bytes (at least one) mapped into memory for
    // reading, its pages brought in as they are first read; nullptr where the system does
    // not map files, or the mapping failed (the caller reads instead).
    const char* mapForReading(std::size_t size) noexcept;

private:
    // A file descriptor, or a Windows HANDLE; -1 when the open failed (the
    // value of INVALID_HANDLE_VALUE too).
    std::intptr_t handle_ = -1;
    std::string error_;
};

// Undoes mapForReading.
void unmapFile(const char* at, std::size_t size) noexcept;

// Makes standard input give its bytes exactly as they are.
void useStandardInputAsBytes();
// Bytes read from standard input into `into` (at most `room`), 0 at its end,
// -1 on failure (errno says why).
std::ptrdiff_t readStandardInputSome(char* into, std::size_t room);

// "Cannot find the folder of this program: HOW. REASON."
std::string cannotFindProgramMessage(std::string_view how, std::string_view reason);

} // namespace vededa::platform::detail
