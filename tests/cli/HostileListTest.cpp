// Word lists a user might drop beside the program: folders, links, pipes,
// devices, empty or binary files, other encodings, huge files. Each is loaded
// the way the program loads its list at start-up, and run through the real
// vededa-find in its default place, and must give its documented outcome:
// a message, or an ordinary list holding exactly the file's bytes by the line
// rules. Never a crash, a hang or invented entries.

#include "search/WordList.h"
#include "search/WordListLoader.h"
#include "tests/cli/HostileCase.h"
#include "tests/support/ProcessRun.h"
#include "tests/support/TempDir.h"
#include "tests/support/WordListEntries.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vededa {
namespace {

namespace fs = std::filesystem;
using testing_support::entriesOf;
using testing_support::ProcessRun;
using testing_support::TempDir;
using testing_support::writeWholeFile;
using Status = LoadResult::Status;

const fs::path kFind = VEDEDA_FIND_PATH;

std::string byteRange(int first, int last)
{
    std::string bytes;
    for (int b = first; b <= last; ++b)
        bytes += static_cast<char>(b);
    return bytes;
}

using V = std::vector<std::string>;

// The bytes of a literal, zero bytes included (all but the terminating one).
template <std::size_t N>
std::string bytes(const char (&literal)[N])
{
    return std::string(literal, N - 1);
}

HostileCase loaded(const char* name, std::string content, V entries)
{
    return {name, [content](const fs::path& file) { writeWholeFile(file, content); }, Status::Loaded,
            std::move(entries)};
}

// What any system can put in the list's place; the system's own kinds of
// file (links, pipes, devices) are in HostileListPosixTest.cpp.
const HostileCase kCases[] = {
    // Nothing that is a file: the list counts as missing.
    {"Directory", [](const fs::path& file) { fs::create_directory(file); }, Status::Missing},
    // Files: whatever they hold becomes entries by the line rules, bytes kept.
    loaded("Empty", "", V{}),
    loaded("ZeroByteFirst", bytes("\0cat\ndog\n"), V{}),
    loaded("ZeroByteEndsTheList", bytes("cat\r\ndog\0\r\nbird\n"), V{"cat", "dog"}),
    // A byte-order mark is kept as the start of the first entry.
    loaded("Utf8WithByteOrderMark",
           "\xEF\xBB\xBF"
           "cat\r\ndog\r\n",
           V{"\xEF\xBB\xBF"
             "cat",
             "dog"}),
    // UTF-16 is not decoded: its first zero byte ends the text, so the list
    // is one entry, the byte-order mark and the first letter's low byte.
    loaded("Utf16LittleEndianWithByteOrderMark", bytes("\xFF\xFEw\0o\0r\0d\0\r\0\n\0n\0e\0x\0t\0"), V{"\xFF\xFEw"}),
    loaded("Utf16BigEndianWithByteOrderMark", bytes("\xFE\xFF\0w\0o\0r\0d\0\r\0\n"), V{"\xFE\xFF"}),
    loaded("InvalidUtf8", "\xC3\x28\n\xA0\xA1\n\xF0\x28\x8C\xBC\n\xED\xA0\x80\r\n\xFF\xFE\xFD",
           V{"\xC3\x28", "\xA0\xA1", "\xF0\x28\x8C\xBC", "\xED\xA0\x80", "\xFF\xFE\xFD"}),
    loaded("EveryByteButZero", byteRange(1, 255), V{byteRange(1, 9), byteRange(11, 12), byteRange(14, 255)}),
};

// --- Loaded the way the program loads its list at start-up -----------------

TEST_P(HostileListLoad, GivesTheDocumentedOutcome)
{
    const HostileCase& c = GetParam();
    TempDir dir;
    const fs::path file = dir.path() / "wordlist.txt";
    c.make(file);

    const LoadResult result = loadWordListIfPresent(file);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(entriesOf(result.list), c.entries);
    switch (c.status) {
    case Status::Loaded: EXPECT_EQ(result.message, ""); break;
    case Status::Missing: EXPECT_EQ(result.message, "File wordlist.txt does not exist. Exiting."); break;
    case Status::Unreadable:
        EXPECT_EQ(result.message, "Cannot open file \"" + file.string() + "\". " + c.reason + ".");
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, HostileListLoad, testing::ValuesIn(kCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// --- The real vededa-find with the hostile file as its default list --------

// A copy of vededa-find in a folder of its own, so that its default list
// (wordlist.txt beside it) can be anything.
class InstalledFind {
public:
    InstalledFind() : folder_(fs::canonical(dir_.path())), program_(folder_ / kFind.filename())
    {
        fs::copy_file(kFind, program_);
    }
    fs::path listPath() const { return folder_ / "wordlist.txt"; }
    // Runs from somewhere else: the working directory plays no part.
    ProcessRun run(const std::vector<std::string>& args) const
    {
        return ProcessRun(program_, args, fs::temp_directory_path());
    }

private:
    TempDir dir_;
    fs::path folder_;
    fs::path program_;
};

// Begins With a blank query lists every entry, so the output shows the whole
// list exactly as the program holds it.
TEST_P(HostileListFind, ListsExactlyTheEntriesOrSaysWhy)
{
    const HostileCase& c = GetParam();
    InstalledFind find;
    c.make(find.listPath());

    const ProcessRun run = find.run({"beginswith", " "});
    std::string expectedOut;
    std::string expectedErr;
    int expectedExit = 2;
    switch (c.status) {
    case Status::Loaded:
        for (const std::string& entry : c.entries)
            expectedOut += entry + "\n";
        expectedErr = c.entries.empty() ? "No match found for: \n"
                                        : "Total match found for:  = " + std::to_string(c.entries.size()) + "\n";
        expectedExit = c.entries.empty() ? 1 : 0;
        break;
    case Status::Missing: expectedErr = "File \"" + find.listPath().string() + "\" does not exist.\n"; break;
    case Status::Unreadable:
        expectedErr = "Cannot open file \"" + find.listPath().string() + "\". " + c.reason + ".\n";
        break;
    }
    EXPECT_EQ(run.out(), expectedOut);
    EXPECT_EQ(run.err(), expectedErr);
    EXPECT_EQ(run.exitCode(), expectedExit);
}

INSTANTIATE_TEST_SUITE_P(Files, HostileListFind, testing::ValuesIn(kCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace vededa
