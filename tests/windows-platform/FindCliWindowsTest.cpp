// vededa-find.exe as a Windows user runs it: every line it writes ends with
// CR+LF; its list is the one beside the program, in a folder named outside
// the ANSI code page, whatever the working folder holds; lists with Windows
// line ends, by Windows paths; and a list another program holds open for
// writing. What every system shares is in tests/cli/FindCliTest.cpp, which
// runs here too.

#include "tests/support/ProcessRun.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#  define NOMINMAX
#endif
#include <windows.h>

namespace vededa {
namespace {

namespace fs = std::filesystem;
using testing_support::Command;
using testing_support::ProcessRun;
using testing_support::readWholeFile;
using testing_support::TempDir;
using testing_support::writeWholeFile;

const fs::path kFind = VEDEDA_FIND_PATH;

std::string utf8(const fs::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// vededa-find.exe and a list beside it in a folder named "wörter Ж€", run
// from another folder that holds a decoy list of its own.
class FindCliWindows : public testing::Test {
protected:
    FindCliWindows()
    {
        fs::create_directory(home_);
        fs::create_directory(elsewhere_);
        fs::copy_file(kFind, program_);
        dir_.write("elsewhere/wordlist.txt", "decoy\r\n");
    }

    ProcessRun find(std::vector<std::string> args, std::optional<std::string> stdinText = std::nullopt) const
    {
        return ProcessRun(Command{
            .program = program_, .args = std::move(args), .stdinText = std::move(stdinText), .workingDir = elsewhere_});
    }

    TempDir dir_;
    const fs::path home_ = dir_.path() / fs::path(u8"w\u00f6rter \u0416\u20ac");
    const fs::path elsewhere_ = dir_.path() / "elsewhere";
    const fs::path program_ = home_ / "vededa-find.exe";
};

TEST_F(FindCliWindows, ListBesideTheProgramEveryLineEndingInCrLf)
{
    writeWholeFile(home_ / "wordlist.txt", "act\nCat\ndog\ntac\n");
    const ProcessRun run = find({"unscramble", "tca"});
    EXPECT_EQ(run.exitCode(), 0) << run.describe();
    EXPECT_EQ(readWholeFile(run.outFile()), "act\r\ncat\r\ntac\r\n");
    EXPECT_EQ(readWholeFile(run.errFile()), "Total match found for: tca = 3\r\n");

    const ProcessRun none = find({"unscramble", "qqqq"});
    EXPECT_EQ(none.exitCode(), 1) << none.describe();
    EXPECT_EQ(readWholeFile(none.outFile()), "");
    EXPECT_EQ(readWholeFile(none.errFile()), "No match found for: qqqq\r\n");
}

TEST_F(FindCliWindows, ListsWithWindowsLineEndsByWindowsPathOrOnStandardInput)
{
    const fs::path list = dir_.write("crlf.txt", "Zebra\r\nzebras\r\n\r\nabc\r\nzebu");
    const ProcessRun begins = find({"beginswith", "zeb", utf8(list.lexically_normal().make_preferred())});
    EXPECT_EQ(begins.exitCode(), 0) << begins.describe();
    EXPECT_EQ(readWholeFile(begins.outFile()), "Zebra\r\nzebras\r\nzebu\r\n");
    EXPECT_EQ(readWholeFile(begins.errFile()), "Total match found for: zeb = 3\r\n");

    const ProcessRun piped = find({"unscramble", "tca", "-"}, "act\r\nCat\r\ndog\r\n");
    EXPECT_EQ(piped.exitCode(), 0) << piped.describe();
    EXPECT_EQ(readWholeFile(piped.outFile()), "act\r\ncat\r\n");
}

TEST_F(FindCliWindows, PathOutsideTheAnsiCodePageIsNamedWholeInTheMessage)
{
    const fs::path absent = (home_ / "absent.txt").make_preferred();
    const ProcessRun run = find({"contains", "x", utf8(absent)});
    EXPECT_EQ(run.exitCode(), 2) << run.describe();
    EXPECT_EQ(readWholeFile(run.outFile()), "");
    const std::string err = readWholeFile(run.errFile());
    const std::string prefix = "Cannot open file \"" + utf8(absent) + "\". ";
    EXPECT_EQ(err.substr(0, prefix.size()), prefix) << err;
    // The system's own reason, one sentence, then CR+LF.
    ASSERT_GT(err.size(), prefix.size() + 3) << err;
    EXPECT_EQ(err.substr(err.size() - 3), ".\r\n") << err;
    EXPECT_EQ(err.find_first_of("\r\n"), err.size() - 2) << err;
}

TEST_F(FindCliWindows, ListHeldOpenForWritingIsRefusedThenReadWholeOnceLetGo)
{
    const fs::path list = home_ / "wordlist.txt";
    writeWholeFile(list, "listen\r\nsilent\r\n");
    const HANDLE writer = CreateFileW(list.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    const ProcessRun refused = find({"unscramble", "listen"});
    CloseHandle(writer);
    EXPECT_EQ(refused.exitCode(), 2) << refused.describe();
    EXPECT_EQ(readWholeFile(refused.outFile()), "");
    const std::string prefix = "Cannot open file \"" + utf8(list) + "\". ";
    EXPECT_EQ(readWholeFile(refused.errFile()).substr(0, prefix.size()), prefix) << refused.err();

    const ProcessRun read = find({"unscramble", "listen"});
    EXPECT_EQ(read.exitCode(), 0) << read.describe();
    EXPECT_EQ(readWholeFile(read.outFile()), "listen\r\nsilent\r\n");
}

// The runner's own quoting: arguments with blanks, quotes and backslashes
// reach the program exactly as given, as the query in its summary shows.
TEST_F(FindCliWindows, ArgumentsArriveAsGiven)
{
    writeWholeFile(home_ / "wordlist.txt", "x\r\n");
    for (const std::string query : {R"(a "b" c)", R"(back\slash\)", R"(\"q\\)", "\xc3\xa9t\xc3\xa9"}) {
        const ProcessRun run = find({"contains", query});
        EXPECT_EQ(run.exitCode(), 1) << run.describe();
        EXPECT_EQ(run.err(), "No match found for: " + query + "\n") << query;
    }
}

} // namespace
} // namespace vededa
