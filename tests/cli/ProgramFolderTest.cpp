// Where the system cannot tell the running program's path (/proc/self/exe
// cannot be read: no /proc, or a sandbox that hides it), the program says so
// and stops: it never looks for its list in the working directory instead.
//
// This test program is linked with --wrap=readlink, so that
// executableDirectory()'s readlink() arrives at __wrap_readlink below, which
// can fail it the way the system would. The same wrap, failing always, is
// linked into a copy of vededa-find (NoProgramPath.cpp), run here as a
// process exactly as a user would.

#include "search/Platform.h"
#include "search/WordListLoader.h"
#include "tests/support/ProcessRun.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>

#include <unistd.h>

extern "C" ssize_t __real_readlink(const char* path, char* buffer, size_t size);

namespace {

int failWith = 0; // errno to fail /proc/self/exe with, 0: the real call
std::string pretendTarget; // when set, what the link is said to point to

} // namespace

extern "C" ssize_t __wrap_readlink(const char* path, char* buffer, size_t size)
{
    if (std::strcmp(path, "/proc/self/exe") == 0) {
        if (failWith != 0) {
            errno = failWith;
            return -1;
        }
        if (!pretendTarget.empty()) {
            const std::size_t length = std::min(size, pretendTarget.size());
            std::memcpy(buffer, pretendTarget.data(), length);
            return static_cast<ssize_t>(length);
        }
    }
    return __real_readlink(path, buffer, size);
}

namespace {

using vededa::testing_support::ProcessRun;
using vededa::testing_support::TempDir;

class ProgramFolder : public ::testing::Test {
protected:
    void TearDown() override
    {
        failWith = 0;
        pretendTarget.clear();
    }
};

TEST_F(ProgramFolder, UnreadableLinkIsReportedNotReplacedByTheWorkingDirectory)
{
    for (const int error : {EACCES, ENOENT}) {
        failWith = error;
        const std::string expected = "Cannot find the folder of this program: /proc/self/exe cannot be read. "
            + std::string(std::strerror(error)) + ".";
        try {
            vededa::platform::executableDirectory();
            ADD_FAILURE() << "no failure reported for errno " << error;
        } catch (const std::runtime_error& failure) {
            EXPECT_EQ(failure.what(), expected);
        }
        try {
            const auto path = vededa::defaultWordListPath();
            ADD_FAILURE() << "the list was looked for at " << path;
        } catch (const std::runtime_error& failure) {
            EXPECT_EQ(failure.what(), expected);
        }
    }
}

TEST_F(ProgramFolder, LongPathIsReadWhole)
{
    // Longer than the first buffer readlink is given.
    pretendTarget = "/" + std::string(300, 'a') + "/" + std::string(700, 'b') + "/vededa-find";
    EXPECT_EQ(vededa::platform::executableDirectory(),
              std::filesystem::path("/" + std::string(300, 'a') + "/" + std::string(700, 'b')));
}

TEST_F(ProgramFolder, RealPathIsTheTestsFolder)
{
    char real[4096];
    const ssize_t length = __real_readlink("/proc/self/exe", real, sizeof real);
    ASSERT_GT(length, 0);
    EXPECT_EQ(vededa::platform::executableDirectory(),
              std::filesystem::path(std::string(real, static_cast<std::size_t>(length))).parent_path());
}

// vededa-find itself, with a list in the working directory that it must not
// take: it prints the message on stderr, nothing on stdout, and exits 2.
TEST_F(ProgramFolder, CommandLineSaysSoAndExitsTwo)
{
    TempDir work;
    std::ofstream(work.path() / "wordlist.txt") << "listen\nsilent\n";
    const ProcessRun run(VEDEDA_FIND_NO_PROGRAM_PATH, {"unscramble", "listen"}, work.path());
    EXPECT_EQ(run.exitCode(), 2);
    EXPECT_EQ(run.out(), "");
    EXPECT_EQ(run.err(), "Cannot find the folder of this program: /proc/self/exe cannot be read. Permission denied.\n");
}

} // namespace
