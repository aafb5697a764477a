// The process runner every end-to-end test goes through: if it lost stdin,
// the environment or the exit status, those tests would pass for the wrong
// reasons. Checked with the system's shell.

#include "tests/support/ProcessRun.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace vededa::testing_support {
namespace {

using namespace std::chrono_literals;

// The script travels as one argument after -c, so quoting, redirection and expansion in it are
// left to sh.
Command shell(const std::string& script)
{
    return {.program = "sh", .args = {"-c", script}};
}

TEST(ProcessRun, CapturesOutputErrorAndExitStatusApart)
{
    // The doubled backslash leaves \0 for the shell's printf to turn into a zero byte; a real zero
    // byte would cut the argument short.
    const ProcessRun run(shell("printf 'a\\0b'; printf 'oops' >&2; exit 3"));
    // The explicit length 3 keeps the zero byte and the b, where a plain literal would end after
    // the a.
    EXPECT_EQ(run.out(), std::string("a\0b", 3));
    EXPECT_EQ(run.outBytes(), 3u);
    EXPECT_EQ(run.err(), "oops");
    EXPECT_EQ(run.exitCode(), 3);
    EXPECT_FALSE(run.timedOut());
}

TEST(ProcessRun, GivesStdinTextOrNothing)
{
    Command cat = shell("cat");
    EXPECT_EQ(ProcessRun(cat).out(), "");
    cat.stdinText = std::string("x\ny\0z", 5);
    EXPECT_EQ(ProcessRun(cat).out(), std::string("x\ny\0z", 5));
}

TEST(ProcessRun, StartsInTheWorkingDirectory)
{
    TempDir dir;
    // pwd -P prints the path with symbolic links resolved, so the expected path must be resolved
    // too.
    const auto folder = std::filesystem::canonical(dir.path());
    Command pwd = shell("pwd -P");
    pwd.workingDir = folder;
    EXPECT_EQ(ProcessRun(pwd).out(), folder.string() + "\n");
}

TEST(ProcessRun, SetsAndRemovesEnvironmentVariablesPassingTheRestOn)
{
    ::setenv("VEDEDA_RUNNER_KEPT", "kept", 1);
    ::setenv("VEDEDA_RUNNER_GONE", "there", 1);
    // ${NAME-unset} without a colon yields "unset" only for an absent variable; one left empty
    // would print nothing and fail.
    Command echo = shell("echo \"$VEDEDA_RUNNER_KEPT,$VEDEDA_RUNNER_SET,${VEDEDA_RUNNER_GONE-unset}\"");
    echo.env = {{"VEDEDA_RUNNER_SET", "set"}, {"VEDEDA_RUNNER_GONE", std::nullopt}};
    const ProcessRun run(echo);
    ::unsetenv("VEDEDA_RUNNER_KEPT");
    ::unsetenv("VEDEDA_RUNNER_GONE");
    EXPECT_EQ(run.out(), "kept,set,unset\n");
}

TEST(ProcessRun, KillsAProgramOverItsTimeLimit)
{
    const auto started = std::chrono::steady_clock::now();
    // The sleep is a child of the shell, which wait keeps alive past the limit.
    Command hang = shell("sleep 30 & wait");
    hang.timeLimit = 1s;
    const ProcessRun run(hang);
    // 20s lies between the 1s limit and the 30s sleep, so sitting out the sleep fails while a slow
    // machine still passes.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 20s);
    EXPECT_TRUE(run.timedOut());
    EXPECT_EQ(run.exitCode(), -1);
    EXPECT_EQ(run.signal(), SIGKILL);
}

TEST(ProcessRun, ReportsASignalThatEndedTheProgram)
{
    // $$ is the shell's own process id, so the shell itself dies of the signal.
    const ProcessRun run(shell("kill -TERM $$"));
    EXPECT_EQ(run.exitCode(), -1);
    EXPECT_EQ(run.signal(), SIGTERM);
    EXPECT_FALSE(run.timedOut());
}

TEST(ProcessRun, ProgramThatCannotStartThrows)
{
    TempDir dir;
    EXPECT_THROW(ProcessRun(dir.path() / "no-such-program", {}), std::system_error);
    EXPECT_THROW(ProcessRun(Command{.program = "/bin/sh", .workingDir = dir.path() / "gone"}), std::system_error);
}

} // namespace
} // namespace vededa::testing_support
