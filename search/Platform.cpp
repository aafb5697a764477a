#include "Platform.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#ifdef _WIN32
#  define WIN32_LEAN_AND_MEAN
#  define NOMINMAX
#  include <windows.h>
#  include <fcntl.h>
#  include <io.h>
#  include <cstdio>
#  include <sys/stat.h>
#  include <psapi.h>
#else
#  include <fcntl.h>
#  include <sys/resource.h>
#  include <sys/stat.h>
#  include <unistd.h>
#  include <fstream>
#endif

namespace vededa::platform {

namespace {

std::string tooLargeMessage(std::uint64_t maxBytes)
{
    return "File too large: a word list may hold at most " + std::to_string(maxBytes) + " bytes";
}

std::string systemMessage(int error)
{
    return std::generic_category().message(error);
}

} // namespace

bool fileExists(const std::filesystem::path& path)
{
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    return !ec && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

#ifdef _WIN32

std::filesystem::path executableDirectory()
{
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length < buffer.size()) {
            buffer.resize(length);
            break;
        }
        buffer.resize(buffer.size() * 2);
    }
    return std::filesystem::path(buffer).parent_path();
}

FileBytes readWholeFile(const std::filesystem::path& path, std::uint64_t maxBytes)
{
    FileBytes result;
    // Share for reading only: other programs may read the list meanwhile but
    // not write it.
    int fd = -1;
    const errno_t openError = _wsopen_s(&fd, path.c_str(), _O_RDONLY | _O_BINARY, _SH_DENYWR, 0);
    if (openError != 0) {
        result.error = systemMessage(openError);
        return result;
    }
    struct _stat64 info {};
    if (_fstat64(fd, &info) != 0) {
        result.error = systemMessage(errno);
    } else if ((info.st_mode & _S_IFMT) != _S_IFREG) {
        result.error = "Not a regular file";
    } else if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        result.error = tooLargeMessage(maxBytes);
    } else {
        const auto size = static_cast<std::size_t>(info.st_size);
        result.data = std::make_unique_for_overwrite<char[]>(size > 0 ? size : 1);
        while (result.size < size) {
            const unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(size - result.size, 1u << 30));
            const int got = _read(fd, result.data.get() + result.size, chunk);
            if (got < 0) {
                result.error = systemMessage(errno);
                break;
            }
            if (got == 0)
                break;
            result.size += static_cast<std::size_t>(got);
        }
    }
    _close(fd);
    if (!result.ok()) {
        result.data.reset();
        result.size = 0;
    }
    return result;
}

void useBinaryStandardOutput()
{
    _setmode(_fileno(stdout), _O_BINARY);
}

std::size_t residentMemoryBytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return 0;
    return counters.WorkingSetSize;
}

std::size_t peakResidentMemoryBytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return 0;
    return counters.PeakWorkingSetSize;
}

#else

void useBinaryStandardOutput() {}

std::size_t residentMemoryBytes()
{
    // Second field: resident pages.
    std::ifstream statm("/proc/self/statm");
    std::size_t totalPages = 0;
    std::size_t residentPages = 0;
    if (!(statm >> totalPages >> residentPages))
        return 0;
    return residentPages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

std::size_t peakResidentMemoryBytes()
{
    struct rusage usage {};
    if (::getrusage(RUSAGE_SELF, &usage) != 0)
        return 0;
    return static_cast<std::size_t>(usage.ru_maxrss) * 1024; // reported in KiB
}

std::filesystem::path executableDirectory()
{
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return std::filesystem::current_path(ec);
    return self.parent_path();
}

FileBytes readWholeFile(const std::filesystem::path& path, std::uint64_t maxBytes)
{
    FileBytes result;
    // Non-blocking open so that a FIFO without a writer cannot hang us before
    // the type check below refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        result.error = systemMessage(errno);
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        result.error = systemMessage(errno);
    } else if (S_ISDIR(info.st_mode)) {
        result.error = systemMessage(EISDIR);
    } else if (!S_ISREG(info.st_mode)) {
        result.error = "Not a regular file";
    } else if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        result.error = tooLargeMessage(maxBytes);
    } else {
        const auto size = static_cast<std::size_t>(info.st_size);
        result.data = std::make_unique_for_overwrite<char[]>(size > 0 ? size : 1);
        // A file that shrinks meanwhile yields the bytes still there; one that
        // grows is read up to the size it had when opened.
        while (result.size < size) {
            const ssize_t got = ::read(fd, result.data.get() + result.size, size - result.size);
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                result.error = systemMessage(errno);
                break;
            }
            if (got == 0)
                break;
            result.size += static_cast<std::size_t>(got);
        }
    }
    ::close(fd);
    if (!result.ok()) {
        result.data.reset();
        result.size = 0;
    }
    return result;
}

#endif

} // namespace vededa::platform
