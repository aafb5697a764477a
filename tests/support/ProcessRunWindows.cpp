// The process runner on Windows: CreateProcessW with its standard handles on
// files, in a job object, so that a program over its time limit is ended
// together with everything it started.

#include "tests/support/ProcessRun.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <stdexcept>
#include <string_view>
#include <system_error>

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#  define NOMINMAX
#endif
#include <windows.h>

namespace vededa::testing_support {

namespace {

std::wstring wide(std::string_view text)
{
    if (text.empty())
        return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), length);
    return result;
}

std::system_error lastError(const std::string& what)
{
    return std::system_error(static_cast<int>(GetLastError()), std::system_category(), what);
}

// One argument as the C runtime's parser (CommandLineToArgvW's rules) reads
// it back: quoted when it is empty or holds a blank, tab or quote; a quote
// escaped by a backslash, and the backslashes before a quote (or before the
// closing quote) doubled.
void appendQuoted(std::wstring& line, const std::wstring& argument)
{
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        line += argument;
        return;
    }
    line += L'"';
    for (std::size_t i = 0;; ++i) {
        std::size_t backslashes = 0;
        while (i < argument.size() && argument[i] == L'\\') {
            ++backslashes;
            ++i;
        }
        if (i == argument.size()) {
            line.append(backslashes * 2, L'\\');
            break;
        }
        if (argument[i] == L'"') {
            line.append(backslashes * 2 + 1, L'\\');
        } else {
            line.append(backslashes, L'\\');
        }
        line += argument[i];
    }
    line += L'"';
}

bool sameName(std::wstring_view a, std::wstring_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](wchar_t x, wchar_t y) { return std::towupper(x) == std::towupper(y); });
}

// The environment this process has, with the command's changes (names
// compared without case, as Windows does), as the block CreateProcessW takes.
std::wstring environmentWith(const std::map<std::string, std::optional<std::string>>& changes)
{
    std::vector<std::wstring> variables;
    if (wchar_t* block = GetEnvironmentStringsW()) {
        for (const wchar_t* entry = block; *entry != L'\0'; entry += std::wcslen(entry) + 1)
            variables.emplace_back(entry);
        FreeEnvironmentStringsW(block);
    }
    // A name ends at the first '=' after its first character: Windows keeps
    // entries such as "=C:=C:\dir" for each drive's current folder.
    const auto nameOf
        = [](const std::wstring& entry) { return std::wstring_view(entry).substr(0, entry.find(L'=', 1)); };
    for (const auto& [name, value] : changes) {
        const std::wstring wideName = wide(name);
        std::erase_if(variables, [&](const std::wstring& entry) { return sameName(nameOf(entry), wideName); });
        if (value)
            variables.push_back(wideName + L"=" + wide(*value));
    }
    std::sort(variables.begin(), variables.end(), [&](const std::wstring& a, const std::wstring& b) {
        return _wcsicmp(std::wstring(nameOf(a)).c_str(), std::wstring(nameOf(b)).c_str()) < 0;
    });
    std::wstring block;
    for (const std::wstring& entry : variables) {
        block += entry;
        block += L'\0';
    }
    block += L'\0';
    return block;
}

// A handle closed when it goes out of scope.
class Handle {
public:
    explicit Handle(HANDLE handle = nullptr) noexcept : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
    ~Handle()
    {
        if (handle_ != nullptr)
            CloseHandle(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    HANDLE get() const noexcept { return handle_; }
    explicit operator bool() const noexcept { return handle_ != nullptr; }

private:
    HANDLE handle_;
};

// A file the program inherits as one of its standard handles.
HANDLE inheritedFile(const std::filesystem::path& file, bool forWriting)
{
    SECURITY_ATTRIBUTES inherit{};
    inherit.nLength = sizeof inherit;
    inherit.bInheritHandle = TRUE;
    const HANDLE handle = CreateFileW(file.c_str(), forWriting ? GENERIC_WRITE : GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                                      forWriting ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        throw lastError("cannot open " + file.string());
    return handle;
}

} // namespace

ProcessRun::ProcessRun(const Command& command)
{
    const std::filesystem::path inFile = command.stdinText ? capture_.write("in", *command.stdinText) : "NUL";
    const std::filesystem::path workingDir
        = command.workingDir.empty() ? std::filesystem::temp_directory_path() : command.workingDir;

    std::wstring line;
    appendQuoted(line, command.program.wstring());
    for (const std::string& argument : command.args) {
        line += L' ';
        appendQuoted(line, wide(argument));
    }
    std::wstring environment = environmentWith(command.env);

    const Handle in(inheritedFile(inFile, false));
    const Handle out(inheritedFile(outFile(), true));
    const Handle err(inheritedFile(errFile(), true));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in.get();
    startup.hStdOutput = out.get();
    startup.hStdError = err.get();

    // The job ends whatever is left in it when its handle is closed.
    const Handle job(CreateJobObjectW(nullptr, nullptr));
    if (!job)
        throw lastError("CreateJobObjectW");
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &limits, sizeof limits);

    // A bare name is looked up the system's way (the program's folder, the
    // current one, the system's, then the PATH); a path is taken as it is.
    const bool bare = !command.program.has_parent_path();
    PROCESS_INFORMATION started{};
    // Under Wine on a loaded machine, starting a process now and then fails
    // with ERROR_INTERNAL_ERROR and works when asked again; a few tries with a
    // pause keep that from failing a test about something else. Any other
    // failure (a missing program, a bad folder) is reported at once.
    constexpr int kTries = 4;
    for (int attempt = 1;; ++attempt) {
        if (CreateProcessW(bare ? nullptr : command.program.c_str(), line.data(), nullptr, nullptr, TRUE,
                           CREATE_SUSPENDED | CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW, environment.data(),
                           workingDir.c_str(), &startup, &started))
            break;
        if (GetLastError() != ERROR_INTERNAL_ERROR || attempt == kTries)
            throw lastError("cannot start " + command.program.string());
        Sleep(static_cast<DWORD>(100 * attempt));
    }
    const Handle process(started.hProcess);
    const Handle thread(started.hThread);
    AssignProcessToJobObject(job.get(), process.get());
    ResumeThread(thread.get());

    const auto limit = std::chrono::duration_cast<std::chrono::milliseconds>(command.timeLimit).count();
    if (WaitForSingleObject(process.get(), static_cast<DWORD>(limit)) == WAIT_TIMEOUT) {
        timedOut_ = true;
        TerminateJobObject(job.get(), 1);
        WaitForSingleObject(process.get(), INFINITE);
        return;
    }
    DWORD code = 0;
    if (!GetExitCodeProcess(process.get(), &code))
        throw lastError("GetExitCodeProcess");
    exitCode_ = static_cast<int>(code);
}

std::string ProcessRun::text(std::string bytes)
{
    std::string result;
    result.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        result += bytes[i];
    }
    return result;
}

std::string ProcessRun::signalName(int signal)
{
    return "signal " + std::to_string(signal);
}

} // namespace vededa::testing_support
