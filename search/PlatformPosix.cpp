// The platform layer on POSIX systems (Linux above all): files through
// descriptors, the program's folder from /proc/self/exe, large blocks mapped
// for huge pages, temporary files that never have a name.

#include "search/Platform.h"
#include "search/internal/PlatformMemory.h"
#include "search/internal/PlatformSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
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

const char* OpenFile::mapForReading(std::size_t size) noexcept
{
    // Not MAP_POPULATE: that holds the process's memory map for the whole
    // file, and every other thread's mmap (a large allocation) waits for it;
    // the pages come in as they are first read, sixteen at a fault.
    void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptorOf(handle_), 0);
    return mapped == MAP_FAILED ? nullptr : static_cast<const char*>(mapped);
}

void unmapFile(const char* at, std::size_t size) noexcept
{
    ::munmap(const_cast<char*>(at), size);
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

std::size_t usableProcessors()
{
#ifdef CPU_COUNT // Linux's affinity; other systems say only what the machine has
    cpu_set_t allowed;
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        const int count = CPU_COUNT(&allowed);
        if (count > 0)
            return static_cast<std::size_t>(count);
    }
#endif
    return std::max(std::thread::hardware_concurrency(), 1u);
}

void startElsewhere([[maybe_unused]] std::thread& thread) noexcept
{
#ifdef CPU_COUNT
    cpu_set_t allowed;
    const int here = ::sched_getcpu();
    if (here < 0 || ::sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return;
    CPU_CLR(static_cast<unsigned>(here), &allowed);
    if (CPU_COUNT(&allowed) > 0)
        ::pthread_setaffinity_np(thread.native_handle(), sizeof allowed, &allowed);
#endif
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

std::filesystem::path temporaryFolder()
{
    const char* folder = std::getenv("TMPDIR");
    return folder != nullptr && *folder != '\0' ? std::filesystem::path(folder) : std::filesystem::path("/tmp");
}

namespace {

// A file in `folder` that no name leads to; -1 on failure, errno saying why.
int openNamelessFile(const std::filesystem::path& folder)
{
#ifdef O_TMPFILE
    const int made = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    // Not every file system can make one; the others are told by their
    // own errors (no such folder, no permission, a full disk).
    if (made >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
        return made;
#endif
    // Made with a name and removed at once. A signal in between would leave
    // the name behind, so signals wait until it is gone.
    std::string name = (folder / "vededa-XXXXXX").string();
    sigset_t all;
    sigset_t before;
    ::sigfillset(&all);
    ::pthread_sigmask(SIG_BLOCK, &all, &before);
    const int descriptor = ::mkostemp(name.data(), O_CLOEXEC);
    const int error = errno;
    if (descriptor >= 0)
        ::unlink(name.c_str());
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    errno = error;
    return descriptor;
}

} // namespace

TemporaryFile TemporaryFile::create(const std::filesystem::path& folder)
{
    TemporaryFile file;
    file.handle_ = openNamelessFile(folder);
    if (file.handle_ < 0)
        file.error_ = systemMessage(errno);
    return file;
}

TemporaryFile::~TemporaryFile()
{
    if (isOpen())
        ::close(descriptorOf(handle_));
}

bool TemporaryFile::isOpen() const noexcept
{
    return handle_ >= 0;
}

bool TemporaryFile::append(const char* bytes, std::size_t size)
{
    if (!error_.empty())
        return false;
    while (size > 0) {
        const ssize_t wrote = ::pwrite(descriptorOf(handle_), bytes, size, static_cast<off_t>(size_));
        if (wrote < 0) {
            if (errno == EINTR)
                continue;
            error_ = systemMessage(errno);
            return false;
        }
        bytes += wrote;
        size -= static_cast<std::size_t>(wrote);
        size_ += static_cast<std::uint64_t>(wrote);
    }
    return true;
}

std::ptrdiff_t TemporaryFile::readAt(std::uint64_t offset, char* into, std::size_t room)
{
    for (;;) {
        const ssize_t got = ::pread(descriptorOf(handle_), into, room, static_cast<off_t>(offset));
        if (got >= 0)
            return got;
        if (errno != EINTR) {
            error_ = systemMessage(errno);
            return -1;
        }
    }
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
