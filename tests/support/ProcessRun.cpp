// What the process runner does the same on every system; starting and
// waiting for a program are in ProcessRunPosix.cpp and ProcessRunWindows.cpp.

#include "tests/support/ProcessRun.h"

#include <utility>

namespace vededa::testing_support {

// Hands over to the Command constructor, which does the whole run. Standard input and the
// environment keep Command's defaults, and an empty workingDir still means the temporary
// directory.
ProcessRun::ProcessRun(const std::filesystem::path& program, std::vector<std::string> args,
                       const std::filesystem::path& workingDir, int timeLimitSeconds)
    : ProcessRun(Command{.program = program,
                         .args = std::move(args),
                         .workingDir = workingDir,
                         .timeLimit = std::chrono::seconds(timeLimitSeconds)})
{
}

std::string ProcessRun::out() const
{
    return text(readWholeFile(outFile()));
}

std::string ProcessRun::err() const
{
    return text(readWholeFile(errFile()));
}

std::uintmax_t ProcessRun::outBytes() const
{
    return std::filesystem::file_size(outFile());
}

std::string ProcessRun::describe() const
{
    std::string text;
    // The time-out is tested first because such a run also has a signal set on POSIX, and would
    // otherwise read as an ordinary kill.
    if (timedOut_)
        text = "killed after its time limit";
    else if (signal_ != 0)
        text = "killed by signal " + std::to_string(signal_) + " (" + signalName(signal_) + ")";
    else
        text = "exited with " + std::to_string(exitCode_);
    std::string error = err();
    // Keeps the message short: of 620 bytes the first 500 are shown, then three dots.
    if (error.size() > 500)
        error = error.substr(0, 500) + "...";
    return text + "; stderr: " + error;
}

} // namespace vededa::testing_support
