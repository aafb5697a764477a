#pragma once

// The core's calls to the operating system: finding the running executable,
// reading a file through one open handle and keeping bytes in a temporary
// file (memory for the word list's big blocks: PlatformMemory.h). What is the same on every system is in
// Platform.cpp, the rest in one file per system, PlatformPosix.cpp or
// PlatformWindows.cpp, which the build picks. The standard streams of
// vededa-find are the command line's own (cli/ConsolePlatform.h).

#include "search/LargeBuffer.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace vededa::platform {

// A program's command line, for both programs. On Windows the arguments are
// taken from the system's UTF-16 command line and given as UTF-8 (argv holds
// them in the ANSI code page, which loses every character outside it);
// elsewhere they are argv's bytes as they are.
std::vector<std::string> commandLineArguments(int argc, char** argv);
// A path given on the command line: UTF-8 on Windows, bytes elsewhere.
std::filesystem::path pathFromArgument(const std::string& argument);

// Folder holding the running executable (symbolic links resolved, so a
// launcher link elsewhere still finds the files installed beside the
// program). Where the system cannot tell (on Linux, /proc/self/exe cannot be
// read), throws std::runtime_error with a message for the user: the working
// directory is never taken instead.
std::filesystem::path executableDirectory();

// True when something other than a directory is at `path` (links followed):
// a dangling link or a folder counts as no file.
bool fileExists(const std::filesystem::path& path);

struct FileBytes {
    ByteBuffer bytes;
    std::string error; // the system's description when reading failed (UTF-8)
    bool ok() const noexcept { return error.empty(); }
};

// Opens `path` once, for reading, and reads it whole from that handle: up to
// the size it had when opened, or, when the system reports a size of 0 (a
// /proc file, some FUSE and pipe-like files, whatever they hold), to its end.
// Only regular files are read (a FIFO or device would block or never end),
// and a file larger than `maxBytes` is refused before anything is allocated,
// one that reported 0 as soon as more than `maxBytes` has come. On
// Windows the file is opened sharing reading only: while another program
// holds it open for writing it is refused, and while it is read nobody can
// open it for writing.
FileBytes readWholeFile(const std::filesystem::path& path, std::uint64_t maxBytes);

struct FileViewResult;

// A file's bytes for reading only, as cheaply as the system gives them:
// mapped into memory (nothing copied, no memory cleared for them), or read
// into a buffer where the system does not map files. A mapped file is read
// as it is on disk: for a program that runs briefly over a file beside it
// (the command line's level table), not for one that holds a file for long
// (cutting the file short meanwhile would end the program). Move-only.
class FileView {
public:
    FileView() noexcept = default;
    explicit FileView(ByteBuffer bytes) noexcept;
    FileView(FileView&& other) noexcept;
    FileView& operator=(FileView&& other) noexcept;
    FileView(const FileView&) = delete;
    FileView& operator=(const FileView&) = delete;
    ~FileView();

    const char* data() const noexcept { return mapped_ != nullptr ? mapped_ : read_.data(); }
    std::size_t size() const noexcept { return mapped_ != nullptr ? mappedSize_ : read_.size(); }
    // Memory the bytes take.
    std::size_t memoryBytes() const noexcept { return mapped_ != nullptr ? mappedSize_ : read_.capacity(); }

private:
    friend FileViewResult viewWholeFile(const std::filesystem::path& path, std::uint64_t maxBytes);

    ByteBuffer read_;
    const char* mapped_ = nullptr;
    std::size_t mappedSize_ = 0;
};

struct FileViewResult {
    FileView bytes;
    std::string error; // as FileBytes's
    bool ok() const noexcept { return error.empty(); }
};

// readWholeFile's file, opened and checked the same way, its bytes mapped
// where they can be, else read as readWholeFile reads them.
FileViewResult viewWholeFile(const std::filesystem::path& path, std::uint64_t maxBytes);

// A word list's bytes read a piece at a time, for a reader that never needs
// them all at once: a file, opened and checked as readWholeFile opens and
// checks it and read from that one handle up to the size it had when opened
// (to its end when it reported 0, as readWholeFile reads it); or standard
// input, bytes exactly as they are. What is read to its end is refused as
// soon as more than the limit has come, without reading on.
class ByteSource {
public:
    static ByteSource openFile(const std::filesystem::path& path, std::uint64_t maxBytes);
    static ByteSource standardInput(std::uint64_t maxBytes);

    ByteSource(ByteSource&& other) noexcept;
    ByteSource& operator=(ByteSource&& other) noexcept;
    ~ByteSource();

    // Empty while all is well; otherwise why the source could not be opened
    // or read (the system's description, UTF-8).
    const std::string& error() const noexcept;
    // Reads at most `room` bytes into `into`: how many, 0 at the end, -1 on
    // failure (error() then says why, and every later read fails too).
    std::ptrdiff_t read(char* into, std::size_t room);

private:
    struct State;
    explicit ByteSource(std::unique_ptr<State> state) noexcept;
    std::unique_ptr<State> state_;
};

// How many processors this process may run on at once: those the system lets
// it use (on Linux its affinity, which taskset or a container may narrow; on
// Windows its affinity mask), where that cannot be had every processor of the
// machine; at least 1. For sizing a pass's threads: more threads than this
// only take turns.
std::size_t usableProcessors();

// Moves `thread`, just started, to the processors the process may use other
// than the one the calling thread runs on now, where there are others. On
// Linux a new thread starts on its maker's processor and can wait there until
// the maker sleeps (two milliseconds and more in a new process) while the
// others stand idle; moved, it starts at once. It stays off that processor
// (for threads that run briefly). Nothing where the system places new
// threads itself.
void startElsewhere(std::thread& thread) noexcept;

// The folder temporary files go in: TMPDIR when it is set and not empty,
// otherwise /tmp; on Windows the folder GetTempPathW names (TMP, TEMP,
// USERPROFILE or the Windows folder, the first that is set).
std::filesystem::path temporaryFolder();

// A file of the program's own for bytes it cannot keep in memory until it
// has read them all back. Nobody else can ever open it by a name, and nothing
// is left of it once the program ends, however it ends (a signal, a crash, a
// kill included): on Linux it is made without a name (O_TMPFILE), on other
// POSIX systems, or file systems that cannot do that, removed as soon as it
// is made (with signals held off in between); on Windows it is opened to be
// deleted when closed, and the system closes it when the process ends.
class TemporaryFile {
public:
    // A new, empty file in `folder`; when none can be made there, one that
    // is not open, error() saying why.
    static TemporaryFile create(const std::filesystem::path& folder);

    TemporaryFile(TemporaryFile&& other) noexcept;
    TemporaryFile& operator=(TemporaryFile&& other) noexcept;
    ~TemporaryFile();

    bool isOpen() const noexcept;
    // Empty while all is well; otherwise the system's description of the
    // first failure (UTF-8).
    const std::string& error() const noexcept { return error_; }
    // Bytes written so far: the file's size.
    std::uint64_t size() const noexcept { return size_; }

    // Adds `bytes` at the end; false when not all of them could be written
    // (a full disk, a file size limit), error() saying why.
    bool append(const char* bytes, std::size_t size);
    // Reads up to `room` bytes from `offset`: how many (0 at the end), -1 on
    // failure (error() says why).
    std::ptrdiff_t readAt(std::uint64_t offset, char* into, std::size_t room);

private:
    TemporaryFile() noexcept = default;

    // A file descriptor, or a Windows HANDLE; -1 when not open (the value
    // of INVALID_HANDLE_VALUE too).
    std::intptr_t handle_ = -1;
    std::uint64_t size_ = 0;
    std::string error_;
};

} // namespace vededa::platform
