// Runs the real vededa-find process and checks its whole contract: stdout,
// stderr and exit status.

#include "tests/support/ProcessRun.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using vededa::testing_support::ProcessRun;
using vededa::testing_support::TempDir;

const std::filesystem::path kFind = VEDEDA_FIND_PATH;

class FindCli : public testing::Test {
protected:
    // Declared before the list, whose initialiser writes into it: members are initialised in
    // declaration order.
    TempDir dir;
    // Eight entries, the third of them empty. The last is five bytes of UTF-8 but three
    // characters, and no CR may reach the output.
    std::filesystem::path list
        = dir.write("list.txt", "act\r\nCat\r\n\r\ncats\r\ntac\r\ncoat\r\nCOT\r\n\xC3\x89t\xC3\xA9\r\n");
};

struct CliCase {
    // Becomes part of the test's name, so it must be unique and hold no spaces or punctuation.
    const char* name;
    std::vector<std::string> args; // the list path is appended
    std::string out;
    // The status text is expected here even when the run succeeds, which leaves stdout to the
    // matches alone.
    std::string err;
    int exitCode;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in CliCase's namespace.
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
    const ProcessRun run(kFind, args);
    EXPECT_EQ(run.out(), c.out);
    EXPECT_EQ(run.err(), c.err);
    EXPECT_EQ(run.exitCode(), c.exitCode) << run.describe();
}

// Unscramble lists lower-cased forms (Cat as cat), the other modes here the stored ones. A `*`
// stands for one character, so c*t takes Cat and COT but not coat. The nine characters of
// c*******t fit no entry's length, so not even a status is written. Blanks trim to an empty query,
// which begins all eight entries but fills in only the empty one.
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
        CliCase{"BlanksOnlyFillInListsEmptyEntry", {"fillin", " "}, "\n", "Total match found for:  = 1\n", 0},
        CliCase{"ModeNameInAnyCase", {"FillIn", "C*T"}, "Cat\nCOT\n", "Total match found for: C*T = 2\n", 0}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(FindCli, UsageErrorsExitWithTwo)
{
    // The first element spells out its type so that the list's type can be deduced. An empty query
    // argument is a usage error, unlike one of blanks, which runs.
    for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                                 {"unscramble"},
                                                 {"unscramble", ""},
                                                 {"anagram", "tca"},
                                                 {"unscramble", "tca", list.string(), "extra"}}) {
        const ProcessRun run(kFind, args);
        EXPECT_EQ(run.exitCode(), 2) << run.describe();
        EXPECT_EQ(run.out(), "");
        // Searched for rather than compared whole, so other text may stand around the usage line.
        EXPECT_NE(run.err().find("usage: vededa-find MODE QUERY [WORDLIST]"), std::string::npos);
    }
}

TEST_F(FindCli, UnreadableListNamesPathAndReason)
{
    std::filesystem::create_directory(dir.path() / "folder");
    const auto missing = dir.path() / "missing.txt";
    const auto folder = dir.path() / "folder";

    ProcessRun run(kFind, {"contains", "a", missing.string()});
    // The reason is the system's own wording, so this comparison depends on platform and locale.
    // Exit status 2 keeps a failure apart from 1, a search that lists nothing.
    EXPECT_EQ(run.err(), "Cannot open file \"" + missing.string() + "\". No such file or directory.\n");
    EXPECT_EQ(run.exitCode(), 2);

    run = ProcessRun(kFind, {"contains", "a", folder.string()});
    EXPECT_EQ(run.err(), "Cannot open file \"" + folder.string() + "\". Is a directory.\n");
    EXPECT_EQ(run.exitCode(), 2);
}

TEST_F(FindCli, DefaultListIsTheOneBesideTheProgram)
{
    // A copy of the program in its own folder, run from somewhere else.
    const auto programDir = dir.path() / "app";
    std::filesystem::create_directory(programDir);
    const auto program = programDir / "vededa-find";
    // The copy keeps the file's permissions, so it can be executed.
    std::filesystem::copy_file(kFind, program);

    // No list lies beside the copy yet, so this run has to fail.
    ProcessRun run(program, {"unscramble", "tca"}, dir.path());
    EXPECT_EQ(run.err(), "File wordlist.txt does not exist. Exiting.\n");
    EXPECT_EQ(run.exitCode(), 2);

    dir.write("wordlist.txt", "cat\n"); // in the working directory: must be ignored
    std::filesystem::copy_file(list, programDir / "wordlist.txt");
    run = ProcessRun(program, {"unscramble", "tca"}, dir.path());
    // The list in the working directory would have given "cat" alone, so three lines show which
    // one was read.
    EXPECT_EQ(run.out(), "act\ncat\ntac\n");
    EXPECT_EQ(run.exitCode(), 0);
}

} // namespace
