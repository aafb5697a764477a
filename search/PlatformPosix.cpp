// The platform layer on POSIX systems (Linux above all): files through
// descriptors, the program's folder from /proc/self/exe, large blocks mapped
// for huge pages.

#include "search/Platform.h"
#include "search/internal/PlatformMemory.h"
#include "search/internal/PlatformSystem.h"

#include <cerrno>
#include <new>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vededa::platform {

namespace {

std::string systemMessage(int error)
{
    return std::generic_category().message(error);
}

int descriptorOf(std::intptr_t handle)
{
    return static_cast<int>(handle);
}

} // namespace

namespace detail {

OpenFile::OpenFile(const std::filesystem::path& path)
{
    // Non-blocking open so that a FIFO without a writer cannot hang us
    // before the type check refuses it.
    handle_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (handle_ < 0)
        error_ = systemMessage(errno);
}

OpenFile::~OpenFile()
{
    if (isOpen())
        ::close(descriptorOf(handle_));
}

bool OpenFile::isOpen() const noexcept
{
    return handle_ >= 0;
}

bool OpenFile::describe(FileInfo& info)
{
    struct stat status {};
    if (::fstat(descriptorOf(handle_), &status) != 0) {
        error_ = systemMessage(errno);
        return false;
    }
    info.kind = S_ISREG(status.st_mode) ? FileKind::Regular
        : S_ISDIR(status.st_mode)       ? FileKind::Directory
                                        : FileKind::Other;
    info.size = static_cast<std::uint64_t>(status.st_size);
    return true;
}

std::ptrdiff_t OpenFile::readSome(char* into, std::size_t room)
{
    for (;;) {
        const ssize_t got = ::read(descriptorOf(handle_), into, room);
        if (got >= 0)
            return got;
        if (errno != EINTR) {
            error_ = systemMessage(errno);
            return -1;
        }
    }
}

// Bytes are bytes here: nothing to set up.
void useStandardInputAsBytes() {}

std::ptrdiff_t readStandardInputSome(char* into, std::size_t room)
{
    for (;;) {
        const ssize_t got = ::read(0, into, room);
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

} // namespace detail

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
#ifdef MADV_HUGEPAGE
    ::madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
    ::madvise(reinterpret_cast<void*>(aligned), length, MADV_POPULATE_WRITE);
#endif
    return reinterpret_cast<void*>(aligned);
}

void releaseLarge(void* block, std::size_t bytes) noexcept
{
    if (bytes < kHugePage)
        ::operator delete(block);
    else
        ::munmap(block, roundUp(bytes, pageSize()));
}

// Read with readlink itself (not std::filesystem::read_symlink), so that a
// test can make it fail through the linker's --wrap.
std::filesystem::path executableDirectory()
{
    std::string target(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", target.data(), target.size());
        if (length < 0)
            throw std::runtime_error(
                detail::cannotFindProgramMessage("/proc/self/exe cannot be read", systemMessage(errno)));
        if (static_cast<std::size_t>(length) < target.size()) {
            target.resize(static_cast<std::size_t>(length));
            break;
        }
        target.resize(target.size() * 2);
    }
    return std::filesystem::path(target).parent_path();
}

std::vector<std::string> commandLineArguments(int argc, char** argv)
{
    return std::vector<std::string>(argv, argv + argc);
}

std::filesystem::path pathFromArgument(const std::string& argument)
{
    return std::filesystem::path(argument);
}

} // namespace vededa::platform
