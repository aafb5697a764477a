// The platform layer on Windows: files through handles shared for reading
// only, the program's folder from its module path, temporary files deleted
// when closed, messages in the system's own words, all in UTF-8 for the rest
// of the program.

#include "search/Platform.h"
#include "search/internal/PlatformMemory.h"
#include "search/internal/PlatformSystem.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <stdexcept>
#include <thread>
#include <utility>

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#  define NOMINMAX
#endif
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

namespace vededa::platform {

namespace {

// Text between UTF-8, which the program works in, and the UTF-16 of Windows'
// own calls.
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

HANDLE handleOf(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

} // namespace

namespace detail {

OpenFile::OpenFile(const std::filesystem::path& path)
{
    // Share for reading only: other programs may read the list meanwhile
    // but not write it, and one that has it open for writing makes this
    // open fail.
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    handle_ = reinterpret_cast<std::intptr_t>(handle);
    if (handle == INVALID_HANDLE_VALUE)
        error_ = systemMessage(GetLastError());
}

OpenFile::~OpenFile()
{
    if (isOpen())
        CloseHandle(handleOf(handle_));
}

bool OpenFile::isOpen() const noexcept
{
    return handleOf(handle_) != INVALID_HANDLE_VALUE;
}

// A folder cannot be opened this way (the open fails, "Access is denied"), so
// it never reaches this.
bool OpenFile::describe(FileInfo& info)
{
    if (GetFileType(handleOf(handle_)) != FILE_TYPE_DISK) {
        info.kind = FileKind::Other;
        return true;
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(handleOf(handle_), &size)) {
        error_ = systemMessage(GetLastError());
        return false;
    }
    info.kind = FileKind::Regular;
    info.size = static_cast<std::uint64_t>(size.QuadPart);
    return true;
}

std::ptrdiff_t OpenFile::readSome(char* into, std::size_t room)
{
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(room, std::size_t{1} << 30));
    DWORD got = 0;
    if (!ReadFile(handleOf(handle_), into, chunk, &got, nullptr)) {
        error_ = systemMessage(GetLastError());
        return -1;
    }
    return static_cast<std::ptrdiff_t>(got);
}

// Not mapped here: the bytes are read.
const char* OpenFile::mapForReading(std::size_t) noexcept
{
    return nullptr;
}

void unmapFile(const char*, std::size_t) noexcept {}

// The C runtime starts standard input in text mode, which would turn CR+LF
// into LF and stop at a Ctrl+Z.
void useStandardInputAsBytes()
{
    _setmode(0, _O_BINARY);
}

std::ptrdiff_t readStandardInputSome(char* into, std::size_t room)
{
    return _read(0, into, static_cast<unsigned>(std::min<std::size_t>(room, std::size_t{1} << 30)));
}

} // namespace detail

std::filesystem::path executableDirectory()
{
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            throw std::runtime_error(detail::cannotFindProgramMessage("its path cannot be read (GetModuleFileNameW)",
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

// The process's affinity mask covers one group of up to 64 processors, the
// group its threads run in unless they are moved.
std::size_t usableProcessors()
{
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (::GetProcessAffinityMask(::GetCurrentProcess(), &process, &system) != 0 && process != 0)
        return static_cast<std::size_t>(std::popcount(static_cast<std::uint64_t>(process)));
    return std::max(std::thread::hardware_concurrency(), 1u);
}

// Windows starts a new thread on an idle processor itself.
void startElsewhere(std::thread&) noexcept {}

std::filesystem::path temporaryFolder()
{
    std::wstring buffer(MAX_PATH + 1, L'\0');
    for (;;) {
        const DWORD length = GetTempPathW(static_cast<DWORD>(buffer.size()), buffer.data());
        if (length == 0)
            return std::filesystem::path(L".");
        if (length < buffer.size()) {
            buffer.resize(length);
            return std::filesystem::path(buffer);
        }
        buffer.resize(length + 1);
    }
}

namespace {

// Within one process each temporary file gets a name of its own; another
// process's names differ by its id.
LONG temporaryFilesMade = 0;

// An OVERLAPPED that gives a synchronous read or write its place in the file.
OVERLAPPED at(std::uint64_t offset)
{
    OVERLAPPED place{};
    place.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
    place.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return place;
}

} // namespace

// Shared with nobody and deleted when its handle closes: the system closes
// it when the process ends, however it ends.
TemporaryFile TemporaryFile::create(const std::filesystem::path& folder)
{
    TemporaryFile file;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::wstring name = L"vededa-" + std::to_wstring(GetCurrentProcessId()) + L"-"
            + std::to_wstring(InterlockedIncrement(&temporaryFilesMade)) + L"-" + std::to_wstring(GetTickCount64())
            + L".tmp";
        const HANDLE handle = CreateFileW((folder / name).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            file.handle_ = reinterpret_cast<std::intptr_t>(handle);
            return file;
        }
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS) {
            file.error_ = systemMessage(error);
            return file;
        }
    }
    file.error_ = systemMessage(ERROR_FILE_EXISTS);
    return file;
}

TemporaryFile::~TemporaryFile()
{
    if (isOpen())
        CloseHandle(handleOf(handle_));
}

bool TemporaryFile::isOpen() const noexcept
{
    return handleOf(handle_) != INVALID_HANDLE_VALUE;
}

bool TemporaryFile::append(const char* bytes, std::size_t size)
{
    if (!error_.empty())
        return false;
    while (size > 0) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, std::size_t{1} << 30));
        OVERLAPPED place = at(size_);
        DWORD wrote = 0;
        if (!WriteFile(handleOf(handle_), bytes, chunk, &wrote, &place)) {
            error_ = systemMessage(GetLastError());
            return false;
        }
        if (wrote == 0) {
            error_ = systemMessage(ERROR_DISK_FULL);
            return false;
        }
        bytes += wrote;
        size -= wrote;
        size_ += wrote;
    }
    return true;
}

std::ptrdiff_t TemporaryFile::readAt(std::uint64_t offset, char* into, std::size_t room)
{
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(room, std::size_t{1} << 30));
    OVERLAPPED place = at(offset);
    DWORD got = 0;
    if (!ReadFile(handleOf(handle_), into, chunk, &got, &place)) {
        const DWORD error = GetLastError();
        if (error == ERROR_HANDLE_EOF)
            return 0;
        error_ = systemMessage(error);
        return -1;
    }
    return static_cast<std::ptrdiff_t>(got);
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

} // namespace vededa::platform
