#pragma once

#include "tests/support/TempDir.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vededa::testing_support {

// What to run: a program, its arguments, what it reads on standard input,
// where it starts and with what environment, and how long it may take.
struct Command {
    // A path to the executable; a bare name is looked up on the PATH the
    // program will see.
    std::filesystem::path program;
    std::vector<std::string> args = {};
    // The bytes the program reads on standard input; without any it reads
    // the empty null device.
    std::optional<std::string> stdinText = std::nullopt;
    // The working directory; empty means the system's temporary directory,
    // so that nothing a test runs depends on where the suite was started.
    std::filesystem::path workingDir = {};
    // Changes to the environment the test process has: a value sets the
    // variable, nullopt removes it. Everything else is passed on unchanged.
    std::map<std::string, std::optional<std::string>> env = {};
    // Past this the program (and anything it started) is killed and the run
    // reports timedOut(), so a hang fails a test instead of stalling the suite.
    std::chrono::seconds timeLimit{60};
};

// Runs a command once, to its end, as a user would from a shell, with
// standard output and standard error captured in files. Large outputs stay
// on disk: outBytes() needs no read, out() reads the output whole. A program
// that cannot be started at all throws std::system_error from the
// constructor (a test then fails naming the reason).
class ProcessRun {
public:
    explicit ProcessRun(const Command& command);
    // The common case: arguments only, optionally a working directory and a
    // time limit in seconds.
    ProcessRun(const std::filesystem::path& program, std::vector<std::string> args,
               const std::filesystem::path& workingDir = {}, int timeLimitSeconds = 60);

    // The exit status when the program ended by itself; -1 when it was
    // killed (by a signal, or for running over its time limit).
    int exitCode() const noexcept { return exitCode_; }
    bool timedOut() const noexcept { return timedOut_; }
    // The signal that ended the program (SIGKILL after a time-out); 0 when
    // it exited, and always 0 on Windows, which has no signals.
    int signal() const noexcept { return signal_; }

    // What the program wrote, as text: on Windows, where a program's text
    // output ends its lines with CR+LF, those come back as LF, so one
    // expectation holds on every system. The bytes as written are in
    // outFile() and errFile().
    std::string out() const;
    std::string err() const;
    std::uintmax_t outBytes() const;
    std::filesystem::path outFile() const { return capture_.path() / "out"; }
    std::filesystem::path errFile() const { return capture_.path() / "err"; }

    // One line for a failure message: how the program ended, and the start
    // of what it wrote to standard error.
    std::string describe() const;

private:
    // Per system: output bytes as text (see out()), and a signal's name.
    static std::string text(std::string bytes);
    static std::string signalName(int signal);

    TempDir capture_;
    int exitCode_ = -1;
    int signal_ = 0;
    bool timedOut_ = false;
};

} // namespace vededa::testing_support
