// Runs the real vededa-find process and checks its whole contract: stdout,
// stderr and exit status, the same on every system. What only a POSIX system
// can set up (closed or full streams, memory limits, /proc, the system's own
// words for a failure) is in FindCliPosixTest.cpp.

#include "tests/cli/FindCliFixture.h"
#include "tests/support/ProcessRun.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using vededa::testing_support::Command;
using vededa::testing_support::FindCli;
using vededa::testing_support::kFind;
using vededa::testing_support::ProcessRun;
using vededa::testing_support::TempDir;

// One row of the mode table: what to pass and the whole result expected. Both streams are compared
// in full, so a missing newline or an extra line fails the row.
struct CliCase {
    // Becomes the end of the GoogleTest test name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* name;
    std::vector<std::string> args; // the list path is appended
    // Matches in the order printed, each ended by a bare "\n" although the fixture's list ends its
    // lines with "\r\n".
    std::string out;
    // The status line, which repeats the query as it stands after trimming: " \tcats \n" is
    // reported as "cats", and a query of blanks leaves nothing between the colon and " = 8".
    std::string err;
    // In this table 0 means something matched, 1 that nothing did, and 2 that the arguments were
    // refused.
    int exitCode;
};

// GoogleTest finds this overload through the namespace of CliCase and prints the name where it
// would otherwise dump the bytes of the struct. It must stay in the same namespace as the type.
void PrintTo(const CliCase& c, std::ostream* os)
{
    *os << c.name;
}

// FindCli already derives from testing::Test, so only the parameter interface is added here;
// TestWithParam would bring in Test a second time. Each row still gets its own folder and list.
class FindCliCases : public FindCli, public testing::WithParamInterface<CliCase> {};

// Runs one row of the table against the fixture's list, named explicitly so that no default list
// takes part.
TEST_P(FindCliCases, PrintsMatchesStatusAndExitCode)
{
    const CliCase& c = GetParam();
    // GetParam() returns a const reference to the shared row, so the list path is added to a copy.
    std::vector<std::string> args = c.args;
    // WORDLIST comes after MODE and QUERY, so a row must supply both for the path to land in the
    // right place.
    args.push_back(list.string());
    const ProcessRun run(kFind, args);
    EXPECT_EQ(run.out(), c.out);
    EXPECT_EQ(run.err(), c.err);
    EXPECT_EQ(run.exitCode(), c.exitCode) << run.describe();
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
        CliCase{"FillInWithoutSameLengthWord", {"fillin", "c*******t"}, "", "No match found for: c*******t\n", 1},
        CliCase{"QueryTrimmed", {"beginswith", " \tcats \n"}, "cats\n", "Total match found for: cats = 1\n", 0},
        CliCase{"BlanksOnlyRunsEmptyQuery",
                {"beginswith", "   "},
                "act\nCat\n\ncats\ntac\ncoat\nCOT\n\xC3\x89t\xC3\xA9\n",
                "Total match found for:  = 8\n",
                0},
        CliCase{"BlanksOnlyFillInListsEmptyEntry", {"fillin", " "}, "\n", "Total match found for:  = 1\n", 0},
        CliCase{"ModeNameInAnyCase", {"FillIn", "C*T"}, "Cat\nCOT\n", "Total match found for: C*T = 2\n", 0},
        CliCase{"Words", {"words", "TacS"}, "act\ncat\ncats\ntac\n", "Total match found for: TacS = 4\n", 0},
        CliCase{"UnscrambleWithBlank",
                {"--blank", "?", "unscramble", "t?c"},
                "act\ncat\ntac\ncot\n",
                "Total match found for: t?c = 4\n",
                0},
        CliCase{"WordsWithBlanks",
                {"--blank=?", "words", "co??"},
                "act\ncat\ntac\ncoat\ncot\n",
                "Total match found for: co?? = 5\n",
                0},
        // The value is what follows the first '=': here the blank is '=' itself.
        CliCase{"BlankIsTheEqualsSign",
                {"--blank==", "unscramble", "t=c"},
                "act\ncat\ntac\ncot\n",
                "Total match found for: t=c = 4\n",
                0},
        CliCase{"QuestionMarkLiteralWithoutBlank", {"unscramble", "t?c"}, "", "No match found for: t?c\n", 1},
        // Entries of several lengths, some holding a byte only a blank can stand for.
        CliCase{"WordsWithBlanksOverSeveralLengths",
                {"--blank", "?", "words", "cats??"},
                // "\xC3\x89t\xC3\xA9" is three letters: t and two blanks.
                "act\ncat\ncats\ntac\ncoat\ncot\n\xC3\x89t\xC3\xA9\n",
                "Total match found for: cats?? = 7\n",
                0},
        CliCase{"BlankOnlyInModesTakingIt",
                {"--blank", "?", "contains", "a"},
                "",
                "vededa-find: --blank applies to unscramble or words only\n"
                "usage: vededa-find [OPTION]... MODE QUERY [WORDLIST]\n"
                "Try 'vededa-find --help' for more information.\n",
                2},
        // Phrases: sets of words of exactly the query's letters, each listed
        // longest word first; an enumeration's lengths in its order; the
        // summary and the exit status count phrases.
        CliCase{"Phrases", {"phrases", "tac"}, "act\ncat\ntac\n", "Total match found for: tac = 3\n", 0},
        CliCase{"PhrasesOfTwoWords",
                {"phrases", "cat tacs"},
                "cats act\ncats cat\ncats tac\n",
                "Total match found for: cat tacs = 3\n",
                0},
        CliCase{"PhrasesEnumerated",
                {"phrases", "cattacs (3,4)"},
                "act cats\ncat cats\ntac cats\n",
                "Total match found for: cattacs (3,4) = 3\n",
                0},
        CliCase{"PhrasesWithAWord",
                {"--with", "TAC", "phrases", "cattacs"},
                "cats tac\n",
                "Total match found for: cattacs = 1\n",
                0},
        CliCase{
            "PhrasesOfOneWordAtMost", {"--words", "1", "phrases", "cattacs"}, "", "No match found for: cattacs\n", 1},
        CliCase{"PhrasesWordsBounded", {"--min", "4", "phrases", "cattacs"}, "", "No match found for: cattacs\n", 1},
        CliCase{"PhrasesCounted", {"-c", "phrases", "cattacs"}, "3\n", "Total match found for: cattacs = 3\n", 0},
        CliCase{"LengthBounds",
                {"--min", "4", "--max=4", "contains", "t"},
                "cats\ncoat\n",
                "Total match found for: t = 2\n",
                0},
        // Each option given twice: the value given last is the one taken.
        CliCase{"RepeatedOptionTakesTheLastValue",
                {"--blank=x", "--blank=?", "--min=9", "--min=3", "--max=1", "--max=3", "--has=z", "--has=t",
                 "--lacks=a", "--lacks=z", "--sort=length", "--sort=alpha", "unscramble", "t?c"},
                "act\ncat\ncot\ntac\n",
                "Total match found for: t?c = 4\n",
                0},
        CliCase{"Count", {"-c", "unscramble", "TCA"}, "3\n", "Total match found for: TCA = 3\n", 0},
        CliCase{"CountOfNothing", {"--count", "contains", "zzz"}, "0\n", "No match found for: zzz\n", 1},
        CliCase{"DoubleDashEndsOptions", {"--", "contains", "o"}, "coat\nCOT\n", "Total match found for: o = 2\n", 0},
        CliCase{"AfterModeADashIsAQuery", {"endswith", "-c"}, "", "No match found for: -c\n", 1},
        CliCase{"CountFillInWithoutSameLengthWord",
                {"-c", "fillin", "c*******t"},
                "0\n",
                "No match found for: c*******t\n",
                1},
        // Trimming takes control characters and blanks from the query's ends,
        // but never the blank character: each one stands for a byte.
        CliCase{"BlankCharacterAtTheQuerysEndsIsKept",
                {"--blank", " ", "unscramble", "\t ct \n"},
                "cats\ncoat\n",
                "Total match found for:  ct  = 2\n",
                0},
        CliCase{"OtherBlankTrimmedAroundIt",
                {"--blank=_", "unscramble", " _ct\t"},
                "act\ncat\ntac\ncot\n",
                "Total match found for: _ct = 4\n",
                0},
        // An empty query, typed so or left by trimming, is one query: where it
        // can match, it runs.
        CliCase{"EmptyQueryBeginsWithListsEveryEntry",
                {"beginswith", ""},
                "act\nCat\n\ncats\ntac\ncoat\nCOT\n\xC3\x89t\xC3\xA9\n",
                "Total match found for:  = 8\n",
                0},
        CliCase{"EmptyQueryFillInListsEmptyEntry", {"fillin", ""}, "\n", "Total match found for:  = 1\n", 0},
        // Longest first: ties (cats, coat; act, Cat, tac, COT) in the list's order.
        CliCase{"SortLength",
                {"--sort", "length", "beginswith", ""},
                "cats\ncoat\nact\nCat\ntac\nCOT\n\xC3\x89t\xC3\xA9\n\n",
                "Total match found for:  = 8\n",
                0},
        CliCase{"SortAlpha",
                {"--sort=alpha", "contains", "T"},
                "act\nCat\ncats\ncoat\nCOT\ntac\n\xC3\x89t\xC3\xA9\n",
                "Total match found for: T = 7\n",
                0},
        CliCase{"SortAlphaOfLowerCasedWords",
                {"--sort", "alpha", "words", "COATS"},
                "act\ncat\ncats\ncoat\ncot\ntac\n",
                "Total match found for: COATS = 6\n",
                0},
        CliCase{
            "SortWithCount", {"-c", "--sort", "length", "contains", "t"}, "7\n", "Total match found for: t = 7\n", 0},
        CliCase{"SortWithBounds",
                {"--max", "4", "--sort", "length", "contains", "t"},
                "cats\ncoat\nact\nCat\ntac\nCOT\n\xC3\x89t\xC3\xA9\n",
                "Total match found for: t = 7\n",
                0}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Covers missing arguments, unknown modes and options, bad option values, and queries left empty
// by trimming in modes that need one. Only the exit status, the silent stdout and the usage line
// are checked here; UsageErrorsSayWhatIsWrong checks the wording.
TEST_F(FindCli, UsageErrorsExitWithTwo)
{
    // The first element spells out its type because the loop's list type is deduced from it; the
    // plain braced rows after it are then converted to the same vector type. That first row is
    // also the call with no arguments at all.
    for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                                 {"unscramble"},
                                                 {"unscramble", ""},
                                                 {"anagram", "tca"},
                                                 {"-", "tca"},
                                                 {"unscramble", "tca", list.string(), "extra"},
                                                 {"-x", "contains", "a"},
                                                 {"--count=yes", "contains", "a"},
                                                 {"--blank"},
                                                 {"--blank", "ab", "words", "a"},
                                                 {"--blank", "", "words", "a"},
                                                 {"--blank", "?", "contains", "a"},
                                                 {"--min", "x", "contains", "a"},
                                                 {"--min", "3x", "contains", "a"},
                                                 {"--max", "-1", "contains", "a"},
                                                 {"--min", "3", "--max", "2", "contains", "a"},
                                                 {"unscramble", " "},
                                                 {"contains", "\t \r\n"},
                                                 {"words", ""},
                                                 {"words", " "},
                                                 {"--blank", "\xC3\xA9", "words", "a"},
                                                 {"--min", "99999999999999999999999", "contains", "a"},
                                                 {"--sort"},
                                                 {"--sort", "size", "contains", "a"},
                                                 {"--sort=", "contains", "a"},
                                                 {"--sort=Length", "contains", "a"}}) {
        // No list is appended, unlike in the table above. Only the row ending in "extra" names
        // one, because it needs a fourth argument to be one too many.
        const ProcessRun run(kFind, args);
        EXPECT_EQ(run.exitCode(), 2) << run.describe();
        // Nothing may reach stdout, so a pipeline reading the matches never receives an error text
        // as a word.
        EXPECT_EQ(run.out(), "");
        // A missing default list also exits with 2, so the status alone would not prove a usage
        // error; this line does. It is searched for, not compared, because the problem line before
        // it differs by row.
        EXPECT_NE(run.err().find("usage: vededa-find [OPTION]... MODE QUERY [WORDLIST]"), std::string::npos);
    }
}

// The first line of a usage error names what is wrong.
TEST_F(FindCli, UsageErrorsSayWhatIsWrong)
{
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--blank", "\xC3\xA9", "words", "a"}, "--blank takes one byte, not 2: a blank is a character of one byte"},
        {{"--blank", "", "words", "a"}, "--blank takes one byte, not 0: a blank is a character of one byte"},
        {{"--min", "99999999999999999999999", "contains", "a"},
         "--min 99999999999999999999999 is out of range (at most 18446744073709551615)"},
        {{"--max", "x", "contains", "a"}, "--max takes a number of characters"},
        {{"--sort", "size", "contains", "a"},
         "--sort takes length (longest first), alpha (A to Z) or common (commonest first), not 'size'"},
        {{"--level", "101", "contains", "a"}, "--level takes a level from 0 to 100, not '101'"},
        {{"--level", "-1", "contains", "a"}, "--level takes a level from 0 to 100, not '-1'"},
        {{"--show-level=1", "contains", "a"}, "option '--show-level' takes no value"},
        {{"words", " \t"}, "the query is empty (after trimming), and words finds nothing for it"},
        {{"contains", ""}, "the query is empty (after trimming), and contains finds nothing for it"},
        // An option after the query: MODE and QUERY were given all the same.
        {{"unscramble", "listen", "--min", "3"}, "extra argument '--min' (options come before MODE)"},
        {{"--", "unscramble", "listen", "-c"}, "extra argument '-c' (options come before MODE)"},
        // Too many operands with no option among them: which is too many, and
        // how the three before it were read ('--' after MODE is the query;
        // after '--', an option meant as one is the mode).
        {{"unscramble", "listen", "extra"},
         "too many operands: '" + list.string() + "' after MODE 'unscramble', QUERY 'listen' and WORDLIST 'extra'"},
        {{"pattern", "--", "*"},
         "too many operands: '" + list.string() + "' after MODE 'pattern', QUERY '--' and WORDLIST '*'"},
        {{"pattern", "--", "-*"},
         "too many operands: '" + list.string() + "' after MODE 'pattern', QUERY '--' and WORDLIST '-*'"},
        {{"--", "-c", "pattern", "*"}, "unknown mode '-c'"},
        {{"--min", "3", "--max", "2", "contains", "a"}, "--min is above --max"},
        {{"--blank", "?", "pattern", "a"}, "--blank applies to unscramble or words only"},
        // A character both had and lacked is refused before any search.
        {{"--has", "a", "--lacks", "a", "contains", "c"},
         "'a' is in both --has and --lacks: no entry can hold it and lack it"},
        // The pattern is read as the search takes it, trimmed: the blank
        // after the backslash is gone.
        {{"pattern", "ab\\ "}, "pattern: '\\' at 3 has no character after it"},
        // Options that take no value, given one.
        {{"--count=1", "contains", "a"}, "option '--count' takes no value"},
        {{"-c=1", "contains", "a"}, "option '-c' takes no value"},
        {{"--help=x"}, "option '--help' takes no value"},
        {{"-h=", "contains", "a"}, "option '-h' takes no value"},
        {{"--version=2"}, "option '--version' takes no value"},
        {{"--counts", "contains", "a"}, "unknown option '--counts'"},
        // Phrases: what cannot apply, and what cannot be searched for, is
        // said at once.
        {{"--has", "a", "phrases", "tac"}, "--has cannot apply to phrases: it tests one entry, a phrase is several"},
        {{"--lacks", "z", "phrases", "tac"},
         "--lacks cannot apply to phrases: it tests one entry, a phrase is several"},
        {{"--blank", "?", "phrases", "tac"}, "--blank applies to unscramble or words only"},
        {{"--sort", "length", "phrases", "tac"},
         "--sort length cannot apply to phrases: they use the same letters, so they are all as long; they come"
         " commonest first, or A to Z with --sort alpha"},
        {{"phrases", "abc (2,2)"}, "phrases: the enumeration '(2,2)' makes 4 letters; the query has 3"},
        {{"--words", "4", "phrases", "abc"}, "phrases: the query's 3 letters make at most 3 words, not 4"},
        {{"--words", "x", "phrases", "abc"}, "--words takes a number of words, not 'x'"},
        {{"--words", "2", "contains", "a"}, "--words applies to phrases only"},
        {{"--with", "cat", "words", "a"}, "--with applies to phrases only"},
        {{"phrases", " "}, "the query is empty (after trimming), and phrases finds nothing for it"},
    };
    for (const auto& [args, problem] : cases) {
        std::vector<std::string> withList = args;
        withList.push_back(list.string());
        const ProcessRun run(kFind, withList);
        EXPECT_EQ(run.err().substr(0, run.err().find('\n')), "vededa-find: " + problem) << run.describe();
        EXPECT_EQ(run.exitCode(), 2) << run.describe();
        EXPECT_EQ(run.out(), "") << run.describe();
    }
}

// A to Z with exactly two matches, the second before the first: the fewest
// that need sorting.
TEST_F(FindCli, SortAlphaOfTwoMatchesOutOfOrder)
{
    // "dog" has no a and drops out, which leaves tac and Cat in the wrong order. The fixture's own
    // list has more matches for this query, so a separate file is needed to get exactly two.
    const auto two = dir.write("two.txt", "tac\ndog\nCat\n");
    const ProcessRun run(kFind, {"--sort", "alpha", "contains", "a", two.string()});
    // Cat keeps its capital: sorting reorders the entries and does not rewrite them.
    EXPECT_EQ(run.out(), "Cat\ntac\n");
    EXPECT_EQ(run.err(), "Total match found for: a = 2\n");
    EXPECT_EQ(run.exitCode(), 0) << run.describe();
}

// Asking for help or the version is a success, so the text goes to stdout and stderr stays empty,
// the reverse of a usage error.
TEST_F(FindCli, HelpAndVersionGoToStdoutAndSucceed)
{
    for (const char* help : {"-h", "--help"}) {
        // Help comes after a valid option and before a MODE that has no QUERY. It must win over
        // the missing argument, which alone would exit with 2.
        const ProcessRun run(kFind, {"--min", "2", help, "contains"});
        EXPECT_EQ(run.exitCode(), 0) << run.describe();
        EXPECT_EQ(run.err(), "");
        // rfind() with position 0 can match only at the very start, so this is a prefix test: the
        // help must open with the usage line.
        EXPECT_EQ(run.out().rfind("usage: vededa-find [OPTION]... MODE QUERY [WORDLIST]\n", 0), 0u);
        for (const char* mentioned :
             {"unscramble", "words", "--blank C", "--min N", "--max N", "--sort", "--count", "--version"})
            EXPECT_NE(run.out().find(mentioned), std::string::npos) << mentioned;
        // The modes a blank applies to, and only those.
        EXPECT_NE(run.out().find("\n  --blank C    in unscramble or words, each C in the query stands for"),
                  std::string::npos);
        // It fits a terminal of 80 columns (the help is ASCII: a byte is a column).
        std::size_t lineStart = 0;
        // Each turn finds the next newline, measures the line without it, and moves past it. The
        // condition assigns `end` before anything reads it, and the loop stops when no newline is
        // left.
        for (std::size_t end; (end = run.out().find('\n', lineStart)) != std::string::npos; lineStart = end + 1)
            EXPECT_LE(end - lineStart, 80u) << run.out().substr(lineStart, end - lineStart);
    }
    const ProcessRun version(kFind, {"--version"});
    EXPECT_EQ(version.exitCode(), 0);
    // VEDEDA_VERSION is a string literal joined to its neighbours at compile time, so the program
    // must report the version this test was built with.
    EXPECT_EQ(version.out(), "vededa-find " VEDEDA_VERSION "\n");
    EXPECT_EQ(version.err(), "");
}

TEST_F(FindCli, StandardInputAsTheList)
{
    // "-" in the WORDLIST place stands for standard input; in the MODE place it is a usage error,
    // as a row of UsageErrorsExitWithTwo shows.
    Command fromList{kFind, {"unscramble", "TCA", "-"}};
    // Piped text follows the same rules as a file: the "\r\n" ends are dropped, and the empty line
    // does no harm. cats has a letter too many for TCA, so three entries remain.
    fromList.stdinText = "act\r\nCat\r\n\r\ncats\r\ntac\r\n";
    const ProcessRun run(fromList);
    EXPECT_EQ(run.out(), "act\ncat\ntac\n");
    EXPECT_EQ(run.err(), "Total match found for: TCA = 3\n");
    EXPECT_EQ(run.exitCode(), 0);
}

// Entries that tie in A to Z (the same letters in another case) keep the
// list's order.
TEST_F(FindCli, SortAlphaKeepsTheListsOrderForTies)
{
    // Cat, cat and CAT compare equal and must stay in this order between act and cot. A comparison
    // by bytes would put CAT first, and a sort that is not stable could shuffle the three.
    const auto ties = dir.write("ties.txt", "cot\nCat\ncat\nCAT\nact\n");
    const ProcessRun run(kFind, {"--sort", "alpha", "contains", "t", ties.string()});
    EXPECT_EQ(run.out(), "act\nCat\ncat\nCAT\ncot\n");
    EXPECT_EQ(run.err(), "Total match found for: t = 5\n");
    EXPECT_EQ(run.exitCode(), 0) << run.describe();
}

#ifdef __linux__
#endif

// Runs the same copy twice, first with no list beside it and then with one. The order matters: the
// first run needs the list to be absent.
TEST_F(FindCli, DefaultListIsTheOneBesideTheProgram)
{
    // A copy of the program in its own folder, run from somewhere else.
    const auto programDir = dir.path() / "app";
    std::filesystem::create_directory(programDir);
    // Taking the file name from kFind keeps any extension the system needs to run it.
    const auto program = programDir / kFind.filename();
    std::filesystem::copy_file(kFind, program);

    // Missing, it is named by the path looked at.
    ProcessRun run(program, {"unscramble", "tca"}, dir.path());
    // The program reports its folder with links resolved, and the temporary directory may be
    // reached through a link, so the expected path is resolved too. canonical() fails on a path
    // that does not exist, so it is applied to the folder and the missing file's name is added
    // afterwards.
    EXPECT_EQ(run.err(),
              "File \"" + (std::filesystem::canonical(programDir) / "wordlist.txt").string() + "\" does not exist.\n");
    EXPECT_EQ(run.exitCode(), 2);

    // Holds only "cat", so reading this list by mistake would print one line where three are
    // expected.
    dir.write("wordlist.txt", "cat\n"); // in the working directory: must be ignored
    std::filesystem::copy_file(list, programDir / "wordlist.txt");
    // The same arguments and working directory as before, so the list now beside the program is
    // what turns the failure into a result.
    run = ProcessRun(program, {"unscramble", "tca"}, dir.path());
    EXPECT_EQ(run.out(), "act\ncat\ntac\n");
    EXPECT_EQ(run.exitCode(), 0);
}

} // namespace
