// The process runner on POSIX systems: fork, exec and wait, with the time
// limit enforced by killing the program's process group.

#include "tests/support/ProcessRun.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string_view>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves it to the program to declare this variable. It stands outside the namespace so that
// it names the C library's own.
extern char** environ;

namespace vededa::testing_support {

namespace {

// Builds the "name=value" strings for execve from this process's environment with the changes laid
// over it. Going through a map leaves one entry per name; if the environment holds a name twice,
// emplace keeps the first. Entries without an equals sign are dropped.
std::vector<std::string> environmentWith(const std::map<std::string, std::optional<std::string>>& changes)
{
    std::map<std::string, std::string> variables;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        const std::size_t equals = text.find('=');
        if (equals != std::string_view::npos)
            variables.emplace(std::string(text.substr(0, equals)), std::string(text.substr(equals + 1)));
    }
    for (const auto& [name, value] : changes) {
        if (value)
            variables[name] = *value;
        else
            variables.erase(name);
    }
    std::vector<std::string> result;
    for (const auto& [name, value] : variables)
        result.push_back(name + "=" + value);
    return result;
}

// The test for a regular file is needed because a directory usually passes the X_OK check too.
bool isExecutableFile(const std::filesystem::path& file)
{
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(file.c_str(), X_OK) == 0;
}

// A bare name is looked up on the PATH the program gets, as a shell would.
std::filesystem::path resolveProgram(const std::filesystem::path& program, const std::vector<std::string>& environment)
{
    // A path with a slash skips the search. If it is relative, execve resolves it after the
    // child's chdir, so it counts from the working directory of the run.
    if (program.string().find('/') != std::string::npos)
        return program;
    std::string path;
    for (const std::string& entry : environment) {
        if (entry.starts_with("PATH="))
            path = entry.substr(5);
    }
    std::size_t begin = 0;
    // The comparison includes path.size() so that an empty last piece is looked at too: "/bin:"
    // gives "/bin", then ".".
    while (begin <= path.size()) {
        std::size_t end = path.find(':', begin);
        if (end == std::string::npos)
            end = path.size();
        const std::filesystem::path folder = end > begin ? path.substr(begin, end - begin) : ".";
        if (isExecutableFile(folder / program))
            return folder / program;
        begin = end + 1;
    }
    return program; // execve then fails with "No such file or directory"
}

// Makes the null-terminated pointer array that execve takes. The pointers lead into the given
// strings, which must outlive the result and stay unchanged while it is used.
std::vector<char*> pointersTo(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& text : strings)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// In the child: tells the parent why it could not start, and ends.
[[noreturn]] void reportAndExit(int reportFd)
{
    // Saved before write, which may set errno itself.
    const int error = errno;
    [[maybe_unused]] const ssize_t written = ::write(reportFd, &error, sizeof error);
    ::_exit(127);
}

// In the child: only async-signal-safe calls until exec.
[[noreturn]] void execInChild(const char* program, char* const* argv, char* const* envp, const char* workingDir,
                              const char* inFile, const char* outFile, const char* errFile, int reportFd)
{
    ::setpgid(0, 0);
    // The files are opened before chdir, so a relative path still counts from the directory of the
    // test process.
    const int in = ::open(inFile, O_RDONLY);
    const int out = ::open(outFile, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(errFile, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0)
        reportAndExit(reportFd);
    if (::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0)
        reportAndExit(reportFd);
    if (::chdir(workingDir) != 0)
        reportAndExit(reportFd);
    ::execve(program, argv, envp);
    // Reached only when execve failed, since on success it does not return.
    reportAndExit(reportFd);
}

} // namespace

// Runs the command in a forked child and returns once that child has been reaped. The parent first
// reads the pipe to learn whether the program started, then polls until it ends or its time is up,
// and last turns the wait status into exitCode_ or signal_.
ProcessRun::ProcessRun(const Command& command)
{
    const std::filesystem::path inFile = command.stdinText ? capture_.write("in", *command.stdinText) : "/dev/null";
    const std::filesystem::path workingDir
        = command.workingDir.empty() ? std::filesystem::temp_directory_path() : command.workingDir;

    // Everything the child needs is prepared before fork.
    std::vector<std::string> environment = environmentWith(command.env);
    const std::filesystem::path program = resolveProgram(command.program, environment);
    // The program sees its name as the caller gave it, not the path found on the PATH.
    std::vector<std::string> argStrings = {command.program.string()};
    argStrings.insert(argStrings.end(), command.args.begin(), command.args.end());
    // From here on argStrings and environment must not change, as argv and envp point into them.
    const std::vector<char*> argv = pointersTo(argStrings);
    const std::vector<char*> envp = pointersTo(environment);
    const std::string outPath = outFile().string();
    const std::string errPath = errFile().string();

    // The child reports a failure to start through this pipe; exec closes it.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe");
    const pid_t pid = ::fork();
    if (pid < 0) {
        // Kept aside because the two close calls may overwrite errno.
        const int error = errno;
        ::close(report[0]);
        ::close(report[1]);
        throw std::system_error(error, std::generic_category(), "fork");
    }
    if (pid == 0) {
        ::close(report[0]);
        execInChild(program.c_str(), argv.data(), envp.data(), workingDir.c_str(), inFile.c_str(), outPath.c_str(),
                    errPath.c_str(), report[1]);
    }
    // Also from here, so that a kill on time-out finds the group even if the
    // child has not run setpgid yet.
    ::setpgid(pid, pid);
    ::close(report[1]);
    int startError = 0;
    ssize_t got = 0;
    // Blocks until the last write end is closed, which is why the parent closed its own copy
    // first. A successful exec gives 0 bytes; a failed start gives one whole int, the child's
    // errno.
    do {
        got = ::read(report[0], &startError, sizeof startError);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);

    const auto deadline = std::chrono::steady_clock::now() + command.timeLimit;
    // The naps double from 200 microseconds (400, 800 and so on) up to 10 milliseconds, so short
    // programs are noticed quickly and long ones cost little polling.
    auto nap = std::chrono::microseconds(200);
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        if (done < 0 && errno != EINTR)
            throw std::system_error(errno, std::generic_category(), "waitpid");
        // The flag makes the kill happen once. The loop then goes on, because the killed child
        // must still be reaped. The negative pid addresses the whole process group, so children of
        // the program that stayed in it end too.
        if (!timedOut_ && std::chrono::steady_clock::now() >= deadline) {
            timedOut_ = true;
            ::kill(-pid, SIGKILL);
        }
        std::this_thread::sleep_for(nap);
        nap = std::min(nap * 2, std::chrono::microseconds(10'000));
    }
    // Thrown only after the loop, so that a child that failed to start has been reaped and leaves
    // no zombie.
    if (got == static_cast<ssize_t>(sizeof startError))
        throw std::system_error(startError, std::generic_category(), "cannot start " + command.program.string());

    // After a signal exitCode_ keeps its initial -1; after an exit signal_ stays 0.
    if (WIFEXITED(status))
        exitCode_ = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        signal_ = WTERMSIG(status);
}

std::string ProcessRun::text(std::string bytes)
{
    return bytes;
}

std::string ProcessRun::signalName(int signal)
{
    return ::strsignal(signal);
}

} // namespace vededa::testing_support
