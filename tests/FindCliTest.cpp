// Runs the real vededa-find process and checks its whole contract: stdout,
// stderr and exit status.

#include "tests/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include <sys/wait.h>

namespace {

using vededa::testing_support::TempDir;

std::string shellQuote(std::string_view arg)
{
    std::string quoted = "'";
    for (char c : arg) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Outcome {
    std::string out;
    std::string err;
    int exitCode = -1;
};

Outcome run(const std::filesystem::path& program, const std::vector<std::string>& args,
            const std::filesystem::path& workingDir = std::filesystem::temp_directory_path())
{
    TempDir capture;
    // Appended piece by piece: GCC 12 warns falsely about `"literal" + std::string`.
    std::string command = "cd ";
    command += shellQuote(workingDir.string());
    command += " && ";
    command += shellQuote(program.string());
    for (const std::string& arg : args) {
        command += ' ';
        command += shellQuote(arg);
    }
    command += " >";
    command += shellQuote((capture.path() / "out").string());
    command += " 2>";
    command += shellQuote((capture.path() / "err").string());
    const int status = std::system(command.c_str());
    Outcome outcome;
    outcome.out = readFile(capture.path() / "out");
    outcome.err = readFile(capture.path() / "err");
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

const std::filesystem::path kFind = VEDEDA_FIND_PATH;

class FindCli : public testing::Test {
protected:
    TempDir dir;
    std::filesystem::path list
        = dir.write("list.txt", "act\r\nCat\r\n\r\ncats\r\ntac\r\ncoat\r\nCOT\r\n\xC3\x89t\xC3\xA9\r\n");
};

struct CliCase {
    const char* name;
    std::vector<std::string> args; // the list path is appended
    std::string out;
    std::string err;
    int exitCode;
};

void PrintTo(const CliCase& c, std::ostream* os)
{
    *os << c.name;
}

class FindCliCases : public FindCli, public testing::WithParamInterface<CliCase> {};

TEST_P(FindCliCases, PrintsMatchesStatusAndExitCode)
{
    const CliCase& c = GetParam();
    std::vector<std::string> args = c.args;
    args.push_back(list.string());
    const Outcome outcome = run(kFind, args);
    EXPECT_EQ(outcome.out, c.out);
    EXPECT_EQ(outcome.err, c.err);
    EXPECT_EQ(outcome.exitCode, c.exitCode);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, FindCliCases,
    testing::Values(
        CliCase{"Unscramble", {"unscramble", "TCA"}, "act\ncat\ntac\n", "Total match found for: TCA = 3\n", 0},
        CliCase{"BeginsWith", {"beginswith", "ca"}, "Cat\ncats\n", "Total match found for: ca = 2\n", 0},
        CliCase{"Contains", {"contains", "o"}, "coat\nCOT\n", "Total match found for: o = 2\n", 0},
        CliCase{"FillIn", {"fillin", "c*t"}, "Cat\nCOT\n", "Total match found for: c*t = 2\n", 0},
        CliCase{
            "EndsWith", {"endswith", "\xC3\xA9"}, "\xC3\x89t\xC3\xA9\n", "Total match found for: \xC3\xA9 = 1\n", 0},
        CliCase{"NothingListed", {"contains", "zzz"}, "", "No match found for: zzz\n", 1},
        CliCase{"FillInWithoutSameLengthWord", {"fillin", "c*******t"}, "", "", 1},
        CliCase{"QueryTrimmed", {"beginswith", " \tcats \n"}, "cats\n", "Total match found for: cats = 1\n", 0},
        CliCase{"BlanksOnlyRunsEmptyQuery",
                {"beginswith", "   "},
                "act\nCat\n\ncats\ntac\ncoat\nCOT\n\xC3\x89t\xC3\xA9\n",
                "Total match found for:  = 8\n",
                0},
        CliCase{"BlanksOnlyFillInListsEmptyEntry", {"fillin", " "}, "\n", "Total match found for:  = 1\n", 0}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(FindCli, UsageErrorsExitWithTwo)
{
    for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                                 {"unscramble"},
                                                 {"unscramble", ""},
                                                 {"anagram", "tca"},
                                                 {"unscramble", "tca", list.string(), "extra"},
                                                 {"Unscramble", "tca"}}) {
        const Outcome outcome = run(kFind, args);
        EXPECT_EQ(outcome.exitCode, 2);
        EXPECT_EQ(outcome.out, "");
        EXPECT_NE(outcome.err.find("usage: vededa-find MODE QUERY [WORDLIST]"), std::string::npos);
    }
}

TEST_F(FindCli, UnreadableListNamesPathAndReason)
{
    std::filesystem::create_directory(dir.path() / "folder");
    const auto missing = dir.path() / "missing.txt";
    const auto folder = dir.path() / "folder";

    Outcome outcome = run(kFind, {"contains", "a", missing.string()});
    EXPECT_EQ(outcome.err, "Cannot open file \"" + missing.string() + "\". No such file or directory.\n");
    EXPECT_EQ(outcome.exitCode, 2);

    outcome = run(kFind, {"contains", "a", folder.string()});
    EXPECT_EQ(outcome.err, "Cannot open file \"" + folder.string() + "\". Is a directory.\n");
    EXPECT_EQ(outcome.exitCode, 2);
}

TEST_F(FindCli, DefaultListIsTheOneBesideTheProgram)
{
    // A copy of the program in its own folder, run from somewhere else.
    const auto programDir = dir.path() / "app";
    std::filesystem::create_directory(programDir);
    const auto program = programDir / "vededa-find";
    std::filesystem::copy_file(kFind, program);

    Outcome outcome = run(program, {"unscramble", "tca"}, dir.path());
    EXPECT_EQ(outcome.err, "File wordlist.txt does not exist. Exiting.\n");
    EXPECT_EQ(outcome.exitCode, 2);

    dir.write("wordlist.txt", "cat\n"); // in the working directory: must be ignored
    std::filesystem::copy_file(list, programDir / "wordlist.txt");
    outcome = run(program, {"unscramble", "tca"}, dir.path());
    EXPECT_EQ(outcome.out, "act\ncat\ntac\n");
    EXPECT_EQ(outcome.exitCode, 0);
}

} // namespace
