#include "search/WordListLoader.h"

#include "search/Platform.h"
#include "search/WordListSource.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#ifndef _WIN32
#  include <fcntl.h>
#  include <sys/stat.h>
#  include <unistd.h>
#endif

namespace vededa {
namespace {

using testing_support::TempDir;
using Status = LoadResult::Status;

TEST(WordListLoader, LoadsAFileThatIsThere)
{
    TempDir dir;
    const auto file = dir.write("wordlist.txt", "act\r\nCat\r\n");
    const LoadResult result = loadWordListIfPresent(file);
    ASSERT_EQ(result.status, Status::Loaded);
    ASSERT_EQ(result.list.count(), 2u);
    EXPECT_EQ(result.list.at(1), "Cat");
}

TEST(WordListLoader, EmptyFileLoadsEmptyListWithoutMessage)
{
    TempDir dir;
    const LoadResult result = loadWordListIfPresent(dir.write("wordlist.txt", ""));
    EXPECT_EQ(result.status, Status::Loaded);
    EXPECT_TRUE(result.list.empty());
    EXPECT_EQ(result.message, "");
}

// Links and FIFOs the POSIX way; tests/windows-platform/ has the Windows cases.
#ifndef _WIN32
TEST(WordListLoader, NothingThereIsMissing)
{
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "folder");
    std::filesystem::create_symlink(dir.path() / "gone", dir.path() / "dangling");
    for (const char* name : {"absent.txt", "folder", "dangling"}) {
        const LoadResult result = loadWordListIfPresent(dir.path() / name);
        EXPECT_EQ(result.status, Status::Missing) << name;
        EXPECT_EQ(result.message, "File wordlist.txt does not exist. Exiting.") << name;
    }
}

TEST(WordListLoader, UnreadableGivesTheSystemsReason)
{
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "folder");
    ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);

    struct Case {
        std::filesystem::path path;
        std::string reason;
    };
    for (const Case& c :
         {Case{dir.path() / "absent.txt", "No such file or directory"}, Case{dir.path() / "folder", "Is a directory"},
          Case{dir.path() / "fifo", "Not a regular file"}}) {
        const LoadResult result = loadWordList(c.path);
        EXPECT_EQ(result.status, Status::Unreadable) << c.path;
        EXPECT_EQ(result.message, "Cannot open file \"" + c.path.string() + "\". " + c.reason + ".");
        EXPECT_TRUE(result.list.empty());
    }
}

#endif

// The loader reads through this reader with WordList::kMaxBytes as the
// limit; a small limit shows the boundary itself: a file of exactly the
// limit is read whole, one byte more is refused by its size, before any read.
TEST(ReadWholeFile, ReadsAFileOfExactlyTheLimitAndRefusesOneByteMore)
{
    TempDir dir;
    constexpr std::uint64_t kLimit = 12;
    const std::string text = "ab\ncd\r\nefgh\nij"; // each file is the first N bytes of it
    for (const std::uint64_t size : {kLimit - 1, kLimit, kLimit + 1}) {
        const std::string bytes = text.substr(0, size);
        const auto file = dir.write("list-" + std::to_string(size) + ".txt", bytes);
        const platform::FileBytes read = platform::readWholeFile(file, kLimit);
        if (size <= kLimit) {
            EXPECT_TRUE(read.ok()) << size << " bytes: " << read.error;
            EXPECT_EQ(std::string(read.bytes.data(), read.bytes.size()), bytes);
        } else {
            EXPECT_EQ(read.error, "File too large: a word list may hold at most 12 bytes");
            EXPECT_EQ(read.bytes.size(), 0u);
        }
    }
}

// Everything a source gives, read a few bytes at a time; its error if a read
// fails.
std::string readAllOf(platform::ByteSource& source)
{
    std::string bytes;
    char piece[5];
    for (;;) {
        const std::ptrdiff_t got = source.read(piece, sizeof piece);
        if (got < 0)
            return "failed: " + source.error();
        if (got == 0)
            return bytes;
        bytes.append(piece, static_cast<std::size_t>(got));
    }
}

// The command line reads its list through a source in pieces, with the same
// limit: a file over it is refused when opened, standard input as soon as
// more than the limit has come.
TEST(ByteSource, ReadsExactlyTheLimitAndRefusesOneByteMore)
{
    TempDir dir;
    constexpr std::uint64_t kLimit = 12;
    const std::string text = "ab\ncd\r\nefgh\nij";
    for (const std::uint64_t size : {kLimit - 1, kLimit, kLimit + 1}) {
        const std::string bytes = text.substr(0, size);
        const auto file = dir.write("list-" + std::to_string(size) + ".txt", bytes);
        platform::ByteSource source = platform::ByteSource::openFile(file, kLimit);
        if (size <= kLimit) {
            EXPECT_EQ(source.error(), "") << size << " bytes";
            EXPECT_EQ(readAllOf(source), bytes);
        } else {
            EXPECT_EQ(source.error(), "File too large: a word list may hold at most 12 bytes");
            EXPECT_EQ(source.read(nullptr, 0), -1);
        }
#ifndef _WIN32
        // The same bytes as standard input.
        const int savedInput = ::dup(0);
        const int fileInput = ::open(file.c_str(), O_RDONLY);
        ASSERT_GE(fileInput, 0);
        ASSERT_EQ(::dup2(fileInput, 0), 0);
        ::close(fileInput);
        platform::ByteSource input = platform::ByteSource::standardInput(kLimit);
        const std::string got = readAllOf(input);
        ::dup2(savedInput, 0);
        ::close(savedInput);
        EXPECT_EQ(got, size <= kLimit ? bytes : "failed: File too large: a word list may hold at most 12 bytes");
#endif
    }
}

// vededa-find's list, opened to be read in pieces: where it comes from and
// what it says when it cannot be had.
TEST(WordListSource, AFileThatIsThereOpensAndGivesItsBytes)
{
    TempDir dir;
    const auto file = dir.write("words.txt", "act\r\nCat\r\n");
    const auto expectOpened = [&](SourceResult result) {
        ASSERT_EQ(result.status, SourceResult::Status::Opened) << result.message;
        EXPECT_EQ(result.message, "");
        EXPECT_EQ(result.shownPath, file);
        ASSERT_TRUE(result.source.has_value());
        EXPECT_EQ(readAllOf(*result.source), "act\r\nCat\r\n");
    };
    expectOpened(openWordListSource(file));
    expectOpened(openWordListSourceIfPresent(file));
}

TEST(WordListSource, NoDefaultListIsMissing)
{
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "folder");
    for (const char* name : {"wordlist.txt", "folder"}) {
        const SourceResult result = openWordListSourceIfPresent(dir.path() / name);
        EXPECT_EQ(result.status, SourceResult::Status::Missing) << name;
        // The command line names the path it looked at (the window keeps its
        // own message, which names only the file).
        EXPECT_EQ(result.message, "File \"" + (dir.path() / name).string() + "\" does not exist.") << name;
        EXPECT_FALSE(result.source.has_value()) << name;
    }
}

// A list the user names is opened without looking first, so a missing one
// gets the system's reason, as any other that cannot be opened.
TEST(WordListSource, ANamedListThatCannotBeOpenedGivesTheSystemsReason)
{
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "folder");
    for (const char* name : {"absent.txt", "folder"}) {
        const auto path = dir.path() / name;
        const SourceResult result = openWordListSource(path);
        EXPECT_EQ(result.status, SourceResult::Status::Unreadable) << name;
        EXPECT_FALSE(result.source.has_value()) << name;
        EXPECT_EQ(result.shownPath, path);
        const std::string prefix = "Cannot open file \"" + path.string() + "\". ";
        EXPECT_EQ(result.message.substr(0, prefix.size()), prefix);
#ifndef _WIN32
        EXPECT_EQ(result.message.substr(prefix.size()),
                  std::string(name) == "folder" ? "Is a directory." : "No such file or directory.");
#endif
    }
}

TEST(WordListSource, DashIsStandardInput)
{
#ifndef _WIN32
    TempDir dir;
    const auto file = dir.write("input.txt", "listen\nsilent\n");
    const int savedInput = ::dup(0);
    const int fileInput = ::open(file.c_str(), O_RDONLY);
    ASSERT_GE(fileInput, 0);
    ASSERT_EQ(::dup2(fileInput, 0), 0);
    ::close(fileInput);
#endif
    SourceResult result = openWordListSource(std::filesystem::path("-"));
#ifndef _WIN32
    const std::string got = result.source ? readAllOf(*result.source) : "not opened";
    ::dup2(savedInput, 0);
    ::close(savedInput);
    EXPECT_EQ(got, "listen\nsilent\n");
#endif
    EXPECT_EQ(result.status, SourceResult::Status::Opened) << result.message;
    EXPECT_EQ(result.shownPath, "-");
}

// Without a path, the list beside this test program, looked for first.
TEST(WordListSource, NoPathIsTheDefaultList)
{
    const SourceResult result = openWordListSource(std::nullopt);
    EXPECT_EQ(result.shownPath, defaultWordListPath());
    EXPECT_EQ(result.status,
              platform::fileExists(defaultWordListPath()) ? SourceResult::Status::Opened
                                                          : SourceResult::Status::Missing);
}

TEST(WordListLoader, DefaultPathIsWordlistTxt)
{
    EXPECT_EQ(defaultWordListPath().filename(), "wordlist.txt");
    EXPECT_TRUE(defaultWordListPath().is_absolute());
}

} // namespace
} // namespace vededa
