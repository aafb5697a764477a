#include "search/Platform.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>
#include <system_error>

#ifdef _WIN32
#  define WIN32_LEAN_AND_MEAN
#  ifndef NOMINMAX
#    define NOMINMAX
#  endif
#  include <windows.h>

#  include <cstdio>
#  include <cstdlib>
#  include <fcntl.h>
#  include <io.h>
#  include <shellapi.h>
#else
#  include <fcntl.h>
#  include <sys/mman.h>
#  include <sys/stat.h>
#  include <unistd.h>
#endif

namespace vededa::platform {

namespace {

std::string tooLargeMessage(std::uint64_t maxBytes)
{
    return "File too large: a word list may hold at most " + std::to_string(maxBytes) + " bytes";
}

std::string cannotFindProgramMessage(std::string_view how, std::string_view reason)
{
    std::string message = "Cannot find the folder of this program: ";
    message += how;
    message += ". ";
    message += reason;
    message += '.';
    return message;
}

// Bytes read from standard input into `into` (at most `room`), 0 at its end,
// -1 on failure (errno says why). Defined at the end, with its own headers.
std::ptrdiff_t readStandardInputSome(char* into, std::size_t room);

enum class FileKind { Regular, Directory, Other };

struct FileInfo {
    FileKind kind = FileKind::Other;
    std::uint64_t size = 0;
};

#ifdef _WIN32

std::string toUtf8(std::wstring_view text)
{
    if (text.empty())
        return {};
    const int length
        = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), length, nullptr,
                        nullptr);
    return result;
}

std::wstring fromUtf8(std::string_view text)
{
    if (text.empty())
        return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), length);
    return result;
}

// The system's own description of `error`, in the user's language, as UTF-8
// and without the period and line break it ends with.
std::string systemMessage(DWORD error)
{
    wchar_t* text = nullptr;
    const DWORD length
        = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string message = length > 0 ? toUtf8(std::wstring_view(text, length)) : std::string();
    LocalFree(text);
    while (!message.empty() && std::strchr(" .\r\n", message.back()) != nullptr)
        message.pop_back();
    if (message.empty())
        message = "System error " + std::to_string(error);
    return message;
}

// One open file, the Windows way.
class OpenFile {
public:
    explicit OpenFile(const std::filesystem::path& path)
    {
        // Share for reading only: other programs may read the list meanwhile
        // but not write it, and one that has it open for writing makes this
        // open fail.
        handle_ = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
        if (handle_ == INVALID_HANDLE_VALUE)
            error_ = systemMessage(GetLastError());
    }
    ~OpenFile()
    {
        if (handle_ != INVALID_HANDLE_VALUE)
            CloseHandle(handle_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    bool isOpen() const noexcept { return handle_ != INVALID_HANDLE_VALUE; }
    const std::string& error() const noexcept { return error_; }

    // A folder cannot be opened this way (the open fails, "Access is
    // denied"), so it never reaches this.
    bool describe(FileInfo& info)
    {
        if (GetFileType(handle_) != FILE_TYPE_DISK) {
            info.kind = FileKind::Other;
            return true;
        }
        LARGE_INTEGER size{};
        if (!GetFileSizeEx(handle_, &size)) {
            error_ = systemMessage(GetLastError());
            return false;
        }
        info.kind = FileKind::Regular;
        info.size = static_cast<std::uint64_t>(size.QuadPart);
        return true;
    }

    // Bytes read into `into` (at most `room`), 0 at the end of the file, -1
    // on failure.
    std::ptrdiff_t readSome(char* into, std::size_t room)
    {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(room, std::size_t{1} << 30));
        DWORD got = 0;
        if (!ReadFile(handle_, into, chunk, &got, nullptr)) {
            error_ = systemMessage(GetLastError());
            return -1;
        }
        return static_cast<std::ptrdiff_t>(got);
    }

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    std::string error_;
};

#else

std::string systemMessage(int error)
{
    return std::generic_category().message(error);
}

// One open file, the POSIX way.
class OpenFile {
public:
    explicit OpenFile(const std::filesystem::path& path)
    {
        // Non-blocking open so that a FIFO without a writer cannot hang us
        // before the type check refuses it.
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (fd_ < 0)
            error_ = systemMessage(errno);
    }
    ~OpenFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    bool isOpen() const noexcept { return fd_ >= 0; }
    const std::string& error() const noexcept { return error_; }

    bool describe(FileInfo& info)
    {
        struct stat status {};
        if (::fstat(fd_, &status) != 0) {
            error_ = systemMessage(errno);
            return false;
        }
        info.kind = S_ISREG(status.st_mode) ? FileKind::Regular
            : S_ISDIR(status.st_mode)       ? FileKind::Directory
                                            : FileKind::Other;
        info.size = static_cast<std::uint64_t>(status.st_size);
        return true;
    }

    // Bytes read into `into` (at most `room`), 0 at the end of the file, -1
    // on failure.
    std::ptrdiff_t readSome(char* into, std::size_t room)
    {
        for (;;) {
            const ssize_t got = ::read(fd_, into, room);
            if (got >= 0)
                return got;
            if (errno != EINTR) {
                error_ = systemMessage(errno);
                return -1;
            }
        }
    }

private:
    int fd_ = -1;
    std::string error_;
};

#endif

} // namespace

bool fileExists(const std::filesystem::path& path)
{
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    return !ec && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

namespace {

// Why an opened file is not to be read as a word list: not a regular file, or
// larger than `maxBytes`; empty when it may be read. `info` says what it is.
std::string refusalOf(OpenFile& file, FileInfo& info, std::uint64_t maxBytes)
{
    if (!file.isOpen() || !file.describe(info))
        return file.error();
    if (info.kind == FileKind::Directory)
        return std::generic_category().message(EISDIR);
    if (info.kind != FileKind::Regular)
        return "Not a regular file";
    if (info.size > maxBytes)
        return tooLargeMessage(maxBytes);
    return {};
}

} // namespace

// The same on every system; only the calls inside OpenFile differ.
FileBytes readWholeFile(const std::filesystem::path& path, std::uint64_t maxBytes)
{
    FileBytes result;
    OpenFile file(path);
    FileInfo info;
    result.error = refusalOf(file, info, maxBytes);
    if (!result.ok())
        return result;
    const auto size = static_cast<std::size_t>(info.size);
    ByteBuffer bytes(size);
    // A file that shrinks meanwhile yields the bytes still there; one that
    // grows is read up to the size it had when opened.
    std::size_t filled = 0;
    while (filled < size) {
        const std::ptrdiff_t got = file.readSome(bytes.data() + filled, size - filled);
        if (got < 0) {
            result.error = file.error(); // nothing half-read is kept
            return result;
        }
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    bytes.shrink(filled);
    result.bytes = std::move(bytes);
    return result;
}

// A file (`file` set), or standard input.
struct ByteSource::State {
    std::unique_ptr<OpenFile> file;
    std::uint64_t left = 0; // a file: what is still to be read of its size when opened
    std::uint64_t taken = 0; // standard input: how much has come
    std::uint64_t maxBytes = 0;
    std::string error;
};

ByteSource::ByteSource(std::unique_ptr<State> state) noexcept : state_(std::move(state)) {}
ByteSource::ByteSource(ByteSource&& other) noexcept = default;
ByteSource& ByteSource::operator=(ByteSource&& other) noexcept = default;
ByteSource::~ByteSource() = default;

ByteSource ByteSource::openFile(const std::filesystem::path& path, std::uint64_t maxBytes)
{
    auto state = std::make_unique<State>();
    state->file = std::make_unique<OpenFile>(path);
    FileInfo info;
    state->error = refusalOf(*state->file, info, maxBytes);
    state->left = info.size;
    state->maxBytes = maxBytes;
    return ByteSource(std::move(state));
}

const std::string& ByteSource::error() const noexcept
{
    return state_->error;
}

std::ptrdiff_t ByteSource::read(char* into, std::size_t room)
{
    State& state = *state_;
    if (!state.error.empty())
        return -1;
    if (state.file) {
        // A file that shrinks meanwhile yields the bytes still there; one
        // that grows is read up to the size it had when opened.
        const std::ptrdiff_t got = state.left == 0
            ? 0
            : state.file->readSome(into, static_cast<std::size_t>(std::min<std::uint64_t>(room, state.left)));
        if (got < 0) {
            state.error = state.file->error();
            return -1;
        }
        state.left = got == 0 ? 0 : state.left - static_cast<std::uint64_t>(got);
        return got;
    }
    const std::ptrdiff_t got = readStandardInputSome(into, room);
    if (got < 0) {
        state.error = std::generic_category().message(errno);
        return -1;
    }
    state.taken += static_cast<std::uint64_t>(got);
    if (state.taken > state.maxBytes) {
        state.error = tooLargeMessage(state.maxBytes);
        return -1;
    }
    return got;
}

#ifdef _WIN32

std::filesystem::path executableDirectory()
{
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            throw std::runtime_error(cannotFindProgramMessage("its path cannot be read (GetModuleFileNameW)",
                                                              systemMessage(GetLastError())));
        if (length < buffer.size()) {
            buffer.resize(length);
            break;
        }
        buffer.resize(buffer.size() * 2);
    }
    return std::filesystem::path(buffer).parent_path();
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

std::vector<std::string> commandLineArguments(int argc, char** argv)
{
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr)
        return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> arguments;
    arguments.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        arguments.push_back(toUtf8(wide[i]));
    LocalFree(wide);
    return arguments;
}

std::filesystem::path pathFromArgument(const std::string& argument)
{
    return std::filesystem::path(fromUtf8(argument));
}

namespace {
UINT consoleCodePageAtStart = 0;
void restoreConsoleCodePage()
{
    SetConsoleOutputCP(consoleCodePageAtStart);
}
} // namespace

void setUpStandardStreams()
{
    // Text mode, which the C runtime starts in: it writes each LF as CR+LF.
    _setmode(_fileno(stdout), _O_TEXT);
    _setmode(_fileno(stderr), _O_TEXT);
    const UINT codePage = GetConsoleOutputCP();
    if (codePage != 0 && codePage != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) {
        consoleCodePageAtStart = codePage;
        std::atexit(restoreConsoleCodePage);
    }
}

#else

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

// Read with readlink itself (not std::filesystem::read_symlink), so that a
// test can make it fail through the linker's --wrap.
std::filesystem::path executableDirectory()
{
    std::string target(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", target.data(), target.size());
        if (length < 0)
            throw std::runtime_error(cannotFindProgramMessage("/proc/self/exe cannot be read", systemMessage(errno)));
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

void setUpStandardStreams() {}

#endif

// Standard input, kept apart from the functions above with its own system
// headers.
} // namespace vededa::platform

#ifdef _WIN32
#  include <fcntl.h>
#  include <io.h>
#else
#  include <unistd.h>
#endif

namespace vededa::platform {

ByteSource ByteSource::standardInput(std::uint64_t maxBytes)
{
#ifdef _WIN32
    _setmode(0, _O_BINARY);
#endif
    auto state = std::make_unique<State>();
    state->maxBytes = maxBytes;
    return ByteSource(std::move(state));
}

namespace {

std::ptrdiff_t readStandardInputSome(char* into, std::size_t room)
{
#ifdef _WIN32
    return _read(0, into, static_cast<unsigned>(std::min<std::size_t>(room, std::size_t{1} << 30)));
#else
    for (;;) {
        const ssize_t got = ::read(0, into, room);
        if (got >= 0 || errno != EINTR)
            return got;
    }
#endif
}

} // namespace

} // namespace vededa::platform
