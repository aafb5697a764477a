#include "search/Platform.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <system_error>

#ifdef _WIN32
#  define WIN32_LEAN_AND_MEAN
#  define NOMINMAX
#  include <windows.h>

#  include <cstdio>
#  include <fcntl.h>
#  include <io.h>
#  include <psapi.h>
#  include <sys/stat.h>
#else
#  include <fcntl.h>
#  include <fstream>
#  include <sys/mman.h>
#  include <sys/resource.h>
#  include <sys/stat.h>
#  include <unistd.h>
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
        result.bytes.resize(size);
        std::size_t filled = 0;
        while (filled < size) {
            const unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(size - filled, 1u << 30));
            const int got = _read(fd, result.bytes.data() + filled, chunk);
            if (got < 0) {
                result.error = systemMessage(errno);
                break;
            }
            if (got == 0)
                break;
            filled += static_cast<std::size_t>(got);
        }
        result.bytes.resize(filled);
    }
    _close(fd);
    if (!result.ok())
        result.bytes = ByteBuffer();
    return result;
}

void useBinaryStandardOutput()
{
    _setmode(_fileno(stdout), _O_BINARY);
}

// Large pages need a privilege ordinary users lack; the heap will do.
void* allocateLarge(std::size_t bytes)
{
    return ::operator new(bytes);
}

void releaseLarge(void* block, std::size_t) noexcept
{
    ::operator delete(block);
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

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t roundUp(std::size_t bytes, std::size_t unit)
{
    return (bytes + unit - 1) / unit * unit;
}

std::size_t pageSize()
{
    static const auto size = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return size;
}

} // namespace

// Below one huge page the ordinary heap serves best. Above it, the block is
// mapped on a huge-page boundary, marked for huge pages and faulted in with
// one call: loading a large list then costs a few faults instead of
// thousands (each one dear under a hypervisor; a whole vededa-find run on a
// 663,000-line list took 2.7 times as long without this), and a pass over it
// needs a handful of address translations. The mapping ends at the block's
// last 4 KiB page, so the tail that does not fill a huge page stays in small
// pages and nothing beyond the block is held. Every block asked for here is
// filled right away (a file read, the entry table), so faulting it in up
// front wastes nothing.
void* allocateLarge(std::size_t bytes)
{
    if (bytes < kHugePage)
        return ::operator new(bytes);
    const std::size_t length = roundUp(bytes, pageSize());
    void* mapped = ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = roundUp(start, kHugePage);
    const std::size_t head = aligned - start;
    if (head > 0)
        ::munmap(mapped, head);
    ::munmap(reinterpret_cast<void*>(aligned + length), kHugePage - head);
#  ifdef MADV_HUGEPAGE
    ::madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
#  endif
#  ifdef MADV_POPULATE_WRITE
    ::madvise(reinterpret_cast<void*>(aligned), length, MADV_POPULATE_WRITE);
#  endif
    return reinterpret_cast<void*>(aligned);
}

void releaseLarge(void* block, std::size_t bytes) noexcept
{
    if (bytes < kHugePage)
        ::operator delete(block);
    else
        ::munmap(block, roundUp(bytes, pageSize()));
}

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
        result.bytes.resize(size);
        // A file that shrinks meanwhile yields the bytes still there; one that
        // grows is read up to the size it had when opened.
        std::size_t filled = 0;
        while (filled < size) {
            const ssize_t got = ::read(fd, result.bytes.data() + filled, size - filled);
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                result.error = systemMessage(errno);
                break;
            }
            if (got == 0)
                break;
            filled += static_cast<std::size_t>(got);
        }
        result.bytes.resize(filled);
    }
    ::close(fd);
    if (!result.ok())
        result.bytes = ByteBuffer();
    return result;
}

#endif

} // namespace vededa::platform
