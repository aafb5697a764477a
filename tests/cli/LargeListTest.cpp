// Word lists at the sizes the loader is built for and past its limit: one
// line of 200 MB, ten million one-letter lines, and a file or a pipe over
// what 32-bit offsets can address. The files are made at test time in a temporary folder;
// the one over the limit is sparse, so it takes no disk.
// Each is loaded the way the program loads its list and run through the real
// vededa-find. Memory is held to the loader's budget: the file's size plus
// four bytes per entry.

#include "search/WordList.h"
#include "search/WordListLoader.h"
#include "tests/support/ProcessRun.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>

namespace vededa {
namespace {

namespace fs = std::filesystem;
using testing_support::ProcessRun;
using testing_support::TempDir;
using Status = LoadResult::Status;

const fs::path kFind = VEDEDA_FIND_PATH;

// One line of 200 MB: 'q' repeated, ending in "Xyz", then CR+LF.
constexpr std::size_t kLongLineBytes = 200'000'000;
// Ten million lines of one letter each, a to z over and over, ended by LF and
// CR+LF in turn.
constexpr std::size_t kManyLines = 10'000'000;

char letterOfLine(std::size_t index)
{
    return static_cast<char>('a' + index % 26);
}

std::string tailOf(const fs::path& file, std::size_t bytes)
{
    std::ifstream in(file, std::ios::binary);
    in.seekg(-static_cast<std::streamoff>(bytes), std::ios::end);
    std::string tail(bytes, '\0');
    in.read(tail.data(), static_cast<std::streamsize>(bytes));
    return tail;
}

// The big files are made on first use and shared by the tests of one run
// (CTest runs each test in a process of its own, which then makes only the
// file it needs).
class LargeList : public testing::Test {
protected:
    static void TearDownTestSuite() { dir_.reset(); }

    static fs::path longLine()
    {
        const fs::path file = folder() / "long-line.txt";
        if (!fs::exists(file))
            writeLongLine(file);
        return file;
    }

    static fs::path manyLines()
    {
        const fs::path file = folder() / "many-lines.txt";
        if (!fs::exists(file))
            writeManyLines(file);
        return file;
    }

    static ProcessRun find(const std::string& mode, const std::string& query, const fs::path& list)
    {
        return ProcessRun(kFind, {mode, query, list.string()}, folder(), 300);
    }

    static void expectWithinBudget(const WordList& list, const fs::path& file)
    {
        EXPECT_LE(list.memoryBytes(), fs::file_size(file) + 4 * list.count());
    }

private:
    static const fs::path& folder()
    {
        if (!dir_)
            dir_ = std::make_unique<TempDir>();
        return dir_->path();
    }

    static void writeLongLine(const fs::path& file)
    {
        std::ofstream out(file, std::ios::binary);
        const std::string chunk(1 << 20, 'q');
        std::size_t left = kLongLineBytes - 3;
        while (left > 0) {
            const std::size_t piece = std::min(left, chunk.size());
            out.write(chunk.data(), static_cast<std::streamsize>(piece));
            left -= piece;
        }
        out << "Xyz\r\n";
    }

    static void writeManyLines(const fs::path& file)
    {
        std::string text;
        text.reserve(kManyLines * 5 / 2);
        for (std::size_t i = 0; i < kManyLines; ++i) {
            text += letterOfLine(i);
            text += i % 2 == 0 ? "\n" : "\r\n";
        }
        std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    }

    static inline std::unique_ptr<TempDir> dir_;
};

TEST_F(LargeList, OneLineOf200MegabytesIsOneEntry)
{
    const LoadResult result = loadWordListIfPresent(longLine());
    ASSERT_EQ(result.status, Status::Loaded);
    ASSERT_EQ(result.list.count(), 1u);
    const std::string_view entry = result.list.at(0);
    EXPECT_EQ(entry.size(), kLongLineBytes);
    EXPECT_EQ(entry.find_first_not_of('q'), kLongLineBytes - 3);
    EXPECT_EQ(entry.substr(kLongLineBytes - 3), "Xyz");
    expectWithinBudget(result.list, longLine());
}

TEST_F(LargeList, OneLineOf200MegabytesIsSearchedWhole)
{
    const ProcessRun found = find("contains", "xYZ", longLine());
    EXPECT_EQ(found.err(), "Total match found for: xYZ = 1\n");
    EXPECT_EQ(found.exitCode(), 0);
    EXPECT_EQ(found.outBytes(), kLongLineBytes + 1);
    EXPECT_EQ(tailOf(found.outFile(), 5), "qXyz\n");

    const ProcessRun nothing = find("endswith", "q", longLine());
    EXPECT_EQ(nothing.err(), "No match found for: q\n");
    EXPECT_EQ(nothing.exitCode(), 1);
}

TEST_F(LargeList, TenMillionOneLetterLinesAreTenMillionEntries)
{
    const LoadResult result = loadWordListIfPresent(manyLines());
    ASSERT_EQ(result.status, Status::Loaded);
    ASSERT_EQ(result.list.count(), kManyLines);
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < kManyLines; ++i) {
        const std::string_view entry = result.list.at(i);
        if (entry.size() != 1 || entry[0] != letterOfLine(i))
            ++wrong;
    }
    EXPECT_EQ(wrong, 0u);
    expectWithinBudget(result.list, manyLines());
}

TEST_F(LargeList, TenMillionOneLetterLinesAreSearchedWhole)
{
    // Fill In writes its status after every word of the query's length: here
    // after every one of the ten million.
    const ProcessRun all = find("fillin", "*", manyLines());
    EXPECT_EQ(all.err(), "Total match found for: * = 10000000\n");
    EXPECT_EQ(all.exitCode(), 0);
    EXPECT_EQ(all.outBytes(), 2 * kManyLines);

    std::size_t qLines = 0;
    for (std::size_t i = 0; i < kManyLines; ++i) {
        if (letterOfLine(i) == 'q')
            ++qLines;
    }
    const ProcessRun some = find("unscramble", "Q", manyLines());
    EXPECT_EQ(some.err(), "Total match found for: Q = " + std::to_string(qLines) + "\n");
    EXPECT_EQ(some.out(), [&] {
        std::string lines;
        for (std::size_t i = 0; i < qLines; ++i)
            lines += "q\n";
        return lines;
    }());
    EXPECT_EQ(some.exitCode(), 0);
}

// The entries' offsets are 32-bit, so a file over 4 GiB - 1 bytes is refused
// by its size, before any memory is taken, with a message naming the limit,
// whatever it holds. (This one holds only zero bytes, which would make an
// empty list: it is refused all the same, since the size is all the loader
// looks at before reading.)
TEST_F(LargeList, FileOverTheOffsetLimitIsRefusedNamingTheLimit)
{
    TempDir dir;
    const fs::path file = dir.path() / "wordlist.txt";
    std::ofstream(file).close();
    fs::resize_file(file, WordList::kMaxBytes + 1);
    ASSERT_FALSE(WordList::fitsOffsets(fs::file_size(file)));

    const LoadResult result = loadWordListIfPresent(file);
    EXPECT_EQ(result.status, Status::Unreadable);
    EXPECT_TRUE(result.list.empty());
    EXPECT_EQ(result.message,
              "Cannot open file \"" + file.string()
                  + "\". File too large: a word list may hold at most 4294967295 bytes.");

    const ProcessRun run(kFind, {"beginswith", " ", file.string()}, dir.path());
    EXPECT_EQ(run.err(), result.message + "\n");
    EXPECT_EQ(run.out(), "");
    EXPECT_EQ(run.exitCode(), 2);
}

// The same limit for a list read from a pipe, which tells no size: it is
// refused as soon as more than 4 GiB - 1 bytes have come, even past a zero
// byte (which ends the text, not the input), and nothing found before is
// listed, though 100 MB of matches came first and waited in the temporary
// file, which is gone.
TEST_F(LargeList, PipeOverTheOffsetLimitIsRefusedListingNothing)
{
    TempDir temporary;
    const ProcessRun run(testing_support::Command{
        "bash",
        {"-c", "(yes abc | head -c 100000000; head -c 4200000000 /dev/zero) | \"$0\" contains b -", kFind.string()},
        std::nullopt,
        {},
        {{"TMPDIR", temporary.path().string()}},
        std::chrono::seconds(300)});
    EXPECT_EQ(run.err(),
              "Cannot read standard input. File too large: a word list may hold at most 4294967295 bytes.\n");
    EXPECT_EQ(run.outBytes(), 0u);
    EXPECT_EQ(run.exitCode(), 2) << run.describe();
    EXPECT_TRUE(fs::is_empty(temporary.path()));
}

} // namespace
} // namespace vededa
