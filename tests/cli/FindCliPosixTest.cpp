// vededa-find where only a POSIX system can set the scene: standard streams
// closed or full, a memory limit, a /proc file, a temporary folder that is
// full or read-only, signals, and the system's own words for a failure.

#include "tests/cli/FindCliFixture.h"
#include "tests/support/ProcessRun.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using vededa::testing_support::Command;
using vededa::testing_support::FindCli;
using vededa::testing_support::kFind;
using vededa::testing_support::ProcessRun;
using vededa::testing_support::TempDir;

// vededa-find started by sh, for what a test must set up around it: a closed
// or full stream, a memory limit. `setup` runs first; `redirections` apply to
// the program itself.
ProcessRun runThroughShell(const std::string& setup, std::vector<std::string> args, const std::string& redirections)
{
    std::vector<std::string> shellArgs = {"-c", setup + " exec \"$0\" \"$@\" " + redirections, kFind.string()};
    shellArgs.insert(shellArgs.end(), args.begin(), args.end());
    return ProcessRun(Command{"sh", shellArgs});
}

// Standard input closed, or a folder in its place.
TEST_F(FindCli, StandardInputThatCannotBeRead)
{
    const ProcessRun closed = runThroughShell("", {"unscramble", "TCA", "-"}, "<&-");
    EXPECT_EQ(closed.out(), "");
    EXPECT_EQ(closed.err(), "Cannot read standard input. Bad file descriptor.\n");
    EXPECT_EQ(closed.exitCode(), 2);

    const ProcessRun folder = runThroughShell("", {"unscramble", "TCA", "-"}, "<\"" + dir.path().string() + "\"");
    EXPECT_EQ(folder.out(), "");
    EXPECT_EQ(folder.err(), "Cannot read standard input. Is a directory.\n");
    EXPECT_EQ(folder.exitCode(), 2);
}

// /proc files report a size of 0 and still have content: read to their end.
TEST_F(FindCli, AListThatReportsSizeZeroIsReadToItsEnd)
{
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string expected;
    std::size_t count = 0;
    for (std::string line; std::getline(cpuinfo, line);) {
        if (line.rfind("processor", 0) == 0) {
            expected += line + "\n";
            ++count;
        }
    }
    ASSERT_GT(count, 0u) << "no processor line in /proc/cpuinfo";
    const ProcessRun run(kFind, {"beginswith", "processor", "/proc/cpuinfo"});
    EXPECT_EQ(run.out(), expected);
    EXPECT_EQ(run.err(), "Total match found for: processor = " + std::to_string(count) + "\n");
    EXPECT_EQ(run.exitCode(), 0) << run.describe();
}

// Output that never arrived is a failure, whatever was found; what the
// program could not write is said on stderr where stderr still works.
TEST_F(FindCli, LostOutputExitsWithTwo)
{
    struct LostCase {
        const char* name;
        std::vector<std::string> args; // the list path is appended
        std::string redirections;
        std::string out;
        std::string err;
        int exitCode;
    };
    const std::string full = "vededa-find: cannot write to standard output: No space left on device\n";
    const std::string closed = "vededa-find: cannot write to standard output: Bad file descriptor\n";
    const std::vector<LostCase> cases = {
        {"MatchesToFullDisk", {"beginswith", "c"}, ">/dev/full", "", full, 2},
        {"CountToFullDisk", {"-c", "contains", "zzz"}, ">/dev/full", "", full, 2},
        {"HelpToFullDisk", {"--help"}, ">/dev/full", "", full, 2},
        {"MatchesToClosedStdout", {"beginswith", "c"}, ">&-", "", closed, 2},
        // Nothing to write: a closed stdout loses nothing, as with grep.
        {"NothingToClosedStdout", {"contains", "zzz"}, ">&-", "", "No match found for: zzz\n", 1},
        {"StatusToFullDisk", {"beginswith", "c"}, "2>/dev/full", "Cat\ncats\ncoat\nCOT\n", "", 2},
    };
    for (const LostCase& c : cases) {
        std::vector<std::string> args = c.args;
        if (args.front() != "--help")
            args.push_back(list.string());
        const ProcessRun run = runThroughShell("", args, c.redirections);
        EXPECT_EQ(run.out(), c.out) << c.name;
        EXPECT_EQ(run.err(), c.err) << c.name;
        EXPECT_EQ(run.exitCode(), c.exitCode) << c.name << ": " << run.describe();
    }
}

// A search that does not fit the memory the process may take: an entry
// longer than it (the list is read through a buffer that must hold a whole
// entry).
TEST_F(FindCli, OutOfMemoryIsALoadFailure)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "sanitizer runtimes reserve more address space than the limit allows";
#else
    const auto big = dir.write("big.txt", std::string(std::size_t{64} << 20, 'a'));
    const ProcessRun run = runThroughShell("ulimit -v 40000;", {"contains", "a", big.string()}, "");
    EXPECT_EQ(run.err(), "Cannot open file \"" + big.string() + "\". Out of memory.\n");
    EXPECT_EQ(run.out(), "");
    EXPECT_EQ(run.exitCode(), 2) << run.describe();
#endif
}

// Twelve million lines of five words in turn: 66 MB of matches for a blank
// Begins With, more than the memory the holding keeps.
constexpr int kManyLines = 12'000'000;
const std::vector<std::string> kManyWords = {"tinsel", "a", "Zebra", "listen", "cat"};

std::string manyLines()
{
    std::string text;
    for (int i = 0; i < kManyLines; ++i)
        (text += kManyWords[static_cast<std::size_t>(i) % kManyWords.size()]) += '\n';
    return text;
}

// The list's lines in the order asked for: groups of lines, each group as
// many times as the list holds each word, the words of a group in turn.
[[maybe_unused]] std::string manyLinesIn(const std::vector<std::string>& groups)
{
    std::string text;
    for (const std::string& group : groups) {
        for (int i = 0; i < kManyLines / static_cast<int>(kManyWords.size()); ++i)
            text += group;
    }
    return text;
}

// However much a search lists, in any order, it stays within 64 MB of
// address space (so of memory): the matches past what it keeps in memory wait
// in its temporary file, which leaves nothing in the folder.
TEST_F(FindCli, ListingMoreThanItsMemoryStaysWithinIt)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "sanitizer runtimes reserve more address space than the limit allows";
#else
    const auto many = dir.write("many.txt", manyLines());
    const TempDir temporary;
    const std::string limit = "ulimit -v 64000; TMPDIR=\"" + temporary.path().string() + "\"; export TMPDIR;";
    const std::string total = "Total match found for:  = " + std::to_string(kManyLines) + "\n";

    ProcessRun run = runThroughShell(limit, {"beginswith", "", many.string()}, "");
    EXPECT_EQ(run.outBytes(), std::filesystem::file_size(many)) << run.describe();
    EXPECT_TRUE(run.out() == vededa::testing_support::readWholeFile(many)) << "not the list as it is";
    EXPECT_EQ(run.err(), total);
    EXPECT_EQ(run.exitCode(), 0) << run.describe();

    run = runThroughShell(limit, {"--sort", "length", "beginswith", "", many.string()}, "");
    EXPECT_TRUE(run.out() == manyLinesIn({"tinsel\nlisten\n", "Zebra\n", "cat\n", "a\n"})) << run.describe();
    EXPECT_EQ(run.exitCode(), 0) << run.describe();

    run = runThroughShell(limit, {"--sort", "alpha", "beginswith", "", many.string()}, "");
    EXPECT_TRUE(run.out() == manyLinesIn({"a\n", "cat\n", "listen\n", "tinsel\n", "Zebra\n"})) << run.describe();
    EXPECT_EQ(run.exitCode(), 0) << run.describe();
    EXPECT_TRUE(std::filesystem::is_empty(temporary.path()));
#endif
}

// Counting holds no match: a count comes where listing the same matches
// needs more memory than the limit, in any order asked for, and without a
// temporary file (its folder takes none here).
TEST_F(FindCli, CountingHoldsNoMatches)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "sanitizer runtimes reserve more address space than the limit allows";
#else
    std::string shortLines;
    for (int i = 0; i < 15'000'000; ++i)
        shortLines += "a\n";
    const auto many = dir.write("many.txt", shortLines);
    shortLines = std::string();
    const std::string setUp = "ulimit -v 20000; TMPDIR=\"" + (dir.path() / "missing").string() + "\"; export TMPDIR;";

    // The limit is low enough to bite when the matches are held.
    ProcessRun run = runThroughShell(setUp, {"contains", "a", many.string()}, "");
    ASSERT_EQ(run.exitCode(), 2) << run.describe();

    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"-c", "contains", "a"}, {"-c", "--sort", "alpha", "contains", "a"}}) {
        std::vector<std::string> withList = args;
        withList.push_back(many.string());
        run = runThroughShell(setUp, withList, "");
        EXPECT_EQ(run.out(), "15000000\n") << args[1];
        EXPECT_EQ(run.err(), "Total match found for: a = 15000000\n") << args[1];
        EXPECT_EQ(run.exitCode(), 0) << run.describe();
    }
#endif
}

// "PATH", for a shell. (Built by appending: GCC 12 flags "\"" + path + "\""
// with a false -Wrestrict.)
std::string quotedForShell(const std::filesystem::path& path)
{
    std::string quoted(1, '"');
    quoted += path.string();
    quoted += '"';
    return quoted;
}

// bash running `script` with the program as $FIND and the list as $LIST.
ProcessRun runScript(const std::string& script, const std::filesystem::path& list)
{
    return ProcessRun(Command{"bash",
                              {"-c", script, "bash"},
                              std::nullopt,
                              {},
                              {{"FIND", kFind.string()}, {"LIST", list.string()}},
                              std::chrono::seconds(120)});
}

// The temporary file cannot be written: the folder's disk is full, or the
// folder is read-only. Each is set up for real where the test may mount a
// small file system of its own (as root), otherwise as near as a user can:
// a file size limit, a folder without write permission. The search then
// fails before anything is written to standard output, saying why.
TEST_F(FindCli, ATemporaryFileThatCannotBeWrittenFailsTheSearchBeforeAnyOutput)
{
    const auto many = dir.write("many.txt", manyLines());
    const TempDir temporary;
    struct Case {
        const char* name;
        std::string mounted; // as root, in a mount namespace of its own
        std::string fallback; // otherwise
        std::vector<std::string> reasons; // the mounted one's, the fallback's
    };
    const std::string folder = quotedForShell(temporary.path());
    const std::vector<Case> cases = {
        {"full disk",
         "mount -t tmpfs -o size=1m tmpfs " + folder,
         "ulimit -f 1024; trap '' XFSZ",
         {"No space left on device", "File too large"}},
        {"read-only folder",
         "mount --bind " + folder + " " + folder + " && mount -o remount,ro,bind " + folder,
         "chmod 555 " + folder,
         {"Read-only file system", "Permission denied"}},
    };
    for (const Case& c : cases) {
        for (const std::string order : {"", "--sort alpha"}) {
            const std::string find
                = "export TMPDIR=" + folder + "; exec \"$FIND\" " + order + " beginswith \"\" \"$LIST\"";
            const ProcessRun run = runScript("if unshare -m true 2>/dev/null; then unshare -m bash -c '" + c.mounted
                                                 + " && echo mounted >&2 && " + find + "'; else " + c.fallback
                                                 + "; echo fallback >&2; (" + find + "); fi",
                                             many);
            const bool mounted = run.err().rfind("mounted\n", 0) == 0;
            EXPECT_EQ(run.err(),
                      std::string(mounted ? "mounted\n" : "fallback\n")
                          + "vededa-find: Cannot keep the matches in a temporary file in " + folder + ". "
                          + c.reasons[mounted ? 0 : 1] + ".\n")
                << c.name;
            EXPECT_EQ(run.outBytes(), 0u) << c.name;
            EXPECT_EQ(run.exitCode(), 2) << c.name << ": " << run.describe();
            std::filesystem::permissions(temporary.path(), std::filesystem::perms::owner_all);
        }
    }
    EXPECT_TRUE(std::filesystem::is_empty(temporary.path()));
}

// The temporary file has no name from the start: while a search holds its
// matches in it, the folder shows nothing, and a search ended by SIGINT,
// or by SIGPIPE as it writes, leaves nothing behind.
TEST_F(FindCli, ASearchEndedByASignalLeavesNoFileBehind)
{
    const auto many = dir.write("many.txt", manyLines());
    const TempDir temporary;
    const std::string folder = quotedForShell(temporary.path());
    // The list comes through a pipe left open, so the search waits for the
    // rest of it with its matches in the file. (Job control, so that the
    // search in the background does not ignore SIGINT as bash would have it.)
    const ProcessRun interrupted = runScript("set -m; export TMPDIR=" + folder
                                                 + "; mkfifo \"$TMPDIR.in\"; "
                                                   "\"$FIND\" beginswith '' - <\"$TMPDIR.in\" >/dev/null & pid=$!; "
                                                   "exec 3>\"$TMPDIR.in\"; cat \"$LIST\" >&3; "
                                                   "for i in $(seq 200); do "
                                                   "  ls -l /proc/$pid/fd | grep -q \"$TMPDIR.*(deleted)\" && break;"
                                                   "  sleep 0.05; done; "
                                                   "ls -l /proc/$pid/fd | grep -c \"$TMPDIR.*(deleted)\"; "
                                                   "ls -A \"$TMPDIR\" | wc -l; kill -INT $pid; wait $pid; echo $?; "
                                                   "rm \"$TMPDIR.in\"",
                                             many);
    EXPECT_EQ(interrupted.out(), "1\n0\n130\n")
        << "open nameless files, files in the folder, exit status: " << interrupted.describe();

    const ProcessRun piped = runScript("export TMPDIR=" + folder
                                           + "; \"$FIND\" beginswith '' \"$LIST\" | head -c 10 >/dev/null;"
                                             " echo ${PIPESTATUS[0]}",
                                       many);
    EXPECT_EQ(piped.out(), "141\n") << piped.describe();
    EXPECT_TRUE(std::filesystem::is_empty(temporary.path()));
}

TEST_F(FindCli, UnreadableListNamesPathAndReason)
{
    std::filesystem::create_directory(dir.path() / "folder");
    const auto missing = dir.path() / "missing.txt";
    const auto folder = dir.path() / "folder";

    ProcessRun run(kFind, {"contains", "a", missing.string()});
    EXPECT_EQ(run.err(), "Cannot open file \"" + missing.string() + "\". No such file or directory.\n");
    EXPECT_EQ(run.exitCode(), 2);

    run = ProcessRun(kFind, {"contains", "a", folder.string()});
    EXPECT_EQ(run.err(), "Cannot open file \"" + folder.string() + "\". Is a directory.\n");
    EXPECT_EQ(run.exitCode(), 2);
}

} // namespace

namespace {

// vededa-find copied into a folder of its own, beside a level table of the
// test's (or none, when `table` is null): it reads the table beside itself.
class FindWithLevels : public ::testing::Test {
protected:
    std::filesystem::path program(const char* table)
    {
        const std::filesystem::path copy = dir.path() / "vededa-find";
        std::filesystem::copy_file(kFind, copy, std::filesystem::copy_options::overwrite_existing);
        if (table != nullptr)
            dir.write("wordlevels.txt", table);
        return copy;
    }

    TempDir dir;
};

constexpr const char* kTable = "# levels\n[10]\ncost\ncent\n[20]\nCat\n[35]\ncart\n[95]\ncast\n";
constexpr const char* kList = "Cat\ncart\ncast\ncent\ncoat\ncost\ncat\n";

TEST_F(FindWithLevels, OptionsListByTheStoredEntrysLevel)
{
    const std::filesystem::path find = program(kTable);
    const std::string list = dir.write("list.txt", kList).string();
    struct Case {
        std::vector<std::string> args;
        std::string out;
        std::string err;
    };
    const Case cases[] = {
        {{"--sort", "common", "pattern", "c??t", list}, "cent\ncost\ncart\ncast\ncoat\n", "= 5"},
        {{"--level", "35", "pattern", "c??t", list}, "cart\ncent\ncost\n", "= 3"},
        {{"--level", "0", "pattern", "c??t", list}, "", "No match"},
        {{"--show-level", "--level=95", "-c", "pattern", "c??t", list}, "4\n", "= 4"},
        // Listed lower-cased, looked up as stored: "Cat" has a level, "cat" none.
        {{"--show-level", "--sort=common", "unscramble", "tac", list}, "cat\t20\ncat\t-\n", "= 2"},
        {{"--show-level", "--sort", "alpha", "contains", "co", list}, "coat\t-\ncost\t10\n", "= 2"},
    };
    for (const Case& one : cases) {
        const ProcessRun run(Command{find.string(), one.args});
        EXPECT_EQ(run.out(), one.out) << run.describe();
        EXPECT_NE(run.err().find(one.err), std::string::npos) << run.describe();
    }
}

TEST_F(FindWithLevels, PhrasesShowTheirWordsLevels)
{
    const std::filesystem::path find = program("[10]\ncat\n[50]\ns\n");
    const std::string list = dir.write("list.txt", "cat\ns\ncats\nact\n").string();
    const ProcessRun run(Command{find.string(), {"--show-level", "--words", "2", "phrases", "tacs", list}});
    // By the rarest word, then fewer words first.
    EXPECT_EQ(run.out(), "cat s\t10,50\ncats\t-\nact s\t-,50\n") << run.describe();
    const ProcessRun common(Command{find.string(), {"--level", "50", "phrases", "tacs", list}});
    EXPECT_EQ(common.out(), "cat s\n") << common.describe();
}

// A table that cannot be had is named, with exit status 2, only when an
// option needs it, before any other problem (a list that is not there), and
// whether anything matched or not; a malformed one is refused whole, with its
// line.
TEST_F(FindWithLevels, TableThatCannotBeHadIsSaidPlainly)
{
    const std::string list = dir.write("list.txt", kList).string();
    struct Case {
        const char* table;
        std::string said;
    };
    const Case cases[] = {
        {nullptr,
         "vededa-find: File \"" + (dir.path() / "wordlevels.txt").string()
             + "\" does not exist. The level options need it.\n"},
        {"[10]\ncat\n[10]\ndog\n",
         "vededa-find: Cannot read the levels in \"" + (dir.path() / "wordlevels.txt").string() + "\". Line 3: "},
    };
    for (const Case& one : cases) {
        std::filesystem::remove(dir.path() / "wordlevels.txt");
        const std::filesystem::path find = program(one.table);
        for (const std::vector<std::string>& args :
             std::vector<std::vector<std::string>>{{"--level", "50", "contains", "ca", list},
                                                   {"--sort", "common", "-c", "contains", "ca", list},
                                                   {"--show-level", "contains", "nothing", list},
                                                   {"--level", "50", "contains", "ca", list + ".gone"},
                                                   {"--show-level", "phrases", "tac", list}}) {
            const ProcessRun run(Command{find.string(), args});
            EXPECT_EQ(run.err().substr(0, one.said.size()), one.said) << run.describe();
            EXPECT_EQ(run.exitCode(), 2) << run.describe();
            EXPECT_EQ(run.out(), "") << run.describe();
        }
        const ProcessRun plain(Command{find.string(), {"contains", "ca", list}});
        EXPECT_EQ(plain.out(), "Cat\ncart\ncast\ncat\n") << plain.describe();
        EXPECT_EQ(plain.exitCode(), 0) << plain.describe();
    }
}

} // namespace
