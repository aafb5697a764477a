// A word list that changes while it is being read: it shrinks, grows, is
// removed or replaced after it was opened, or the reads are cut short,
// interrupted or fail. The loader opens the file once and reads from that one
// handle, so the list holds exactly the bytes that handle gave, or the load
// fails with the "Cannot open file" message and an empty list: never bytes
// that were not read.
//
// The same holds for a file that changes between the check that it exists
// and its opening: it gives the message for what is there by then.
//
// To make each change at an exact moment, this test program is linked with
// --wrap=read and --wrap=open: the loader's calls to read() and open() arrive
// at __wrap_read and __wrap_open below, which let the case act just before a
// given call on the file under test and then make the real call (or fail it
// the way the system would).

#include "search/ListPieces.h"
#include "search/Platform.h"
#include "search/SearchRun.h"
#include "search/WordListLoader.h"
#include "tests/support/CompiledQuery.h"
#include "tests/support/RecordingView.h"
#include "tests/support/TempDir.h"
#include "tests/support/WordListEntries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using vededa::testing_support::compiled;

extern "C" ssize_t __real_read(int fd, void* buffer, size_t bytes);
extern "C" int __real_open(const char* path, int flags, ...);

namespace {

// One read() of the file under test.
struct ReadCall {
    int index; // 0 for the first read of the file
    int fd;
    void* buffer;
    std::size_t bytes;

    ssize_t real() const { return __real_read(fd, buffer, bytes); }
    ssize_t realAtMost(std::size_t limit) const { return __real_read(fd, buffer, std::min(bytes, limit)); }
    static ssize_t fail(int error)
    {
        errno = error;
        return -1;
    }
};

// The file whose reads are handed to `onRead` (every other read, of any file,
// passes straight through).
struct WatchedFile {
    dev_t device = 0;
    ino_t inode = 0;
    int reads = 0;
    std::function<ssize_t(const ReadCall&)> onRead;
};
WatchedFile g_watched;

// Run once, just before the file at `path` is opened.
struct WatchedOpen {
    std::string path;
    int opens = 0;
    std::function<void()> beforeOpen;
};
WatchedOpen g_watchedOpen;

bool isWatched(int fd)
{
    struct stat info {};
    return g_watched.onRead && ::fstat(fd, &info) == 0 && info.st_dev == g_watched.device
        && info.st_ino == g_watched.inode;
}

} // namespace

extern "C" ssize_t __wrap_read(int fd, void* buffer, size_t bytes)
{
    if (!isWatched(fd))
        return __real_read(fd, buffer, bytes);
    return g_watched.onRead(ReadCall{g_watched.reads++, fd, buffer, bytes});
}

extern "C" int __wrap_open(const char* path, int flags, ...)
{
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list args;
        va_start(args, flags);
        mode = static_cast<mode_t>(va_arg(args, int));
        va_end(args);
    }
    if (g_watchedOpen.beforeOpen && g_watchedOpen.path == path) {
        ++g_watchedOpen.opens;
        std::exchange(g_watchedOpen.beforeOpen, nullptr)();
    }
    return __real_open(path, flags, mode);
}

namespace vededa {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;
using Status = LoadResult::Status;
using V = std::vector<std::string>;

const std::string kContent = "alpha\r\nbeta\r\ngamma\r\n";
const V kAllEntries = {"alpha", "beta", "gamma"};

struct ChangeCase {
    const char* name;
    // Called for each read of the file; `file` is its path.
    std::function<ssize_t(const fs::path& file, const ReadCall& call)> onRead;
    Status status;
    V entries = {};
    std::string reason = {}; // when Unreadable
};

void PrintTo(const ChangeCase& c, std::ostream* os)
{
    *os << c.name;
}

void append(const fs::path& file, std::string_view bytes)
{
    std::ofstream(file, std::ios::binary | std::ios::app)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

const ChangeCase kCases[] = {
    {"ShrinksBeforeTheFirstRead",
     [](const fs::path& file, const ReadCall& call) {
         if (call.index == 0)
             fs::resize_file(file, 9); // "alpha\r\nbe"
         return call.real();
     },
     Status::Loaded, V{"alpha", "be"}},
    {"ShrinksBetweenReads",
     [](const fs::path& file, const ReadCall& call) {
         if (call.index == 1)
             fs::resize_file(file, 2); // the 4 bytes already read stay, nothing follows
         return call.realAtMost(4);
     },
     Status::Loaded, V{"alph"}},
    {"EmptiedBeforeTheFirstRead",
     [](const fs::path& file, const ReadCall& call) {
         if (call.index == 0)
             fs::resize_file(file, 0);
         return call.real();
     },
     Status::Loaded, V{}},
    {"GrowsAfterOpening", // read up to the size it had when opened
     [](const fs::path& file, const ReadCall& call) {
         if (call.index == 0)
             append(file, "delta\r\n");
         return call.real();
     },
     Status::Loaded, kAllEntries},
    {"RemovedAfterOpening", // the open handle still reads the removed file
     [](const fs::path& file, const ReadCall& call) {
         if (call.index == 0)
             fs::remove(file);
         return call.real();
     },
     Status::Loaded, kAllEntries},
    {"ReplacedAfterOpening", // a new file under the same name is not mixed in
     [](const fs::path& file, const ReadCall& call) {
         if (call.index == 0) {
             fs::remove(file);
             std::ofstream(file, std::ios::binary) << "other\nwords\nentirely\n";
         }
         return call.real();
     },
     Status::Loaded, kAllEntries},
    {"ShortReads", [](const fs::path&, const ReadCall& call) { return call.realAtMost(3); }, Status::Loaded,
     kAllEntries},
    {"InterruptedBySignal",
     [](const fs::path&, const ReadCall& call) { return call.index == 0 ? ReadCall::fail(EINTR) : call.real(); },
     Status::Loaded, kAllEntries},
    {"ReadFailsAtOnce", [](const fs::path&, const ReadCall&) { return ReadCall::fail(EIO); }, Status::Unreadable, V{},
     "Input/output error"},
    {"ReadFailsPartWay", // what was read before the failure is dropped too
     [](const fs::path&, const ReadCall& call) { return call.index == 2 ? ReadCall::fail(EIO) : call.realAtMost(4); },
     Status::Unreadable, V{}, "Input/output error"},
};

class FileChangesWhileRead : public testing::TestWithParam<ChangeCase> {
protected:
    void TearDown() override { g_watched = WatchedFile(); }

    // Writes the list and routes every read of that very file through the
    // case's stand-in.
    void watchList(const ChangeCase& c)
    {
        file_ = dir_.write("wordlist.txt", kContent);
        struct stat info {};
        ASSERT_EQ(::stat(file_.c_str(), &info), 0);
        g_watched.device = info.st_dev;
        g_watched.inode = info.st_ino;
        g_watched.onRead = [&c, this](const ReadCall& call) { return c.onRead(file_, call); };
    }

    TempDir dir_;
    fs::path file_;
};

TEST_P(FileChangesWhileRead, ListHoldsOnlyBytesReadFromTheOneHandle)
{
    const ChangeCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(watchList(c));
    const fs::path& file = file_;

    const LoadResult result = loadWordListIfPresent(file);
    ASSERT_GT(g_watched.reads, 0) << "the loader's reads did not come through the stand-in";
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(testing_support::entriesOf(result.list), c.entries);
    if (c.status == Status::Unreadable)
        EXPECT_EQ(result.message, "Cannot open file \"" + file.string() + "\". " + c.reason + ".");
    else
        EXPECT_EQ(result.message, "");
}

// The command line reads its list in pieces, a few bytes at a time here, and
// searches each as it comes: it lists exactly the entries of the bytes read,
// or, when a read fails, nothing at all.
TEST_P(FileChangesWhileRead, SearchInPiecesListsOnlyBytesReadFromTheOneHandle)
{
    const ChangeCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(watchList(c));
    const fs::path& file = file_;

    platform::ByteSource source = platform::ByteSource::openFile(file, WordList::kMaxBytes);
    ASSERT_EQ(source.error(), "");
    ListPieces pieces([&](char* into, std::size_t room) { return source.read(into, room); }, 4);
    testing_support::RecordingView view;
    const std::optional<PiecesOutcome> outcome = searchPieces(pieces, view, compiled(SearchMode::BeginsWith, ""));
    ASSERT_GT(g_watched.reads, 0) << "the reads did not come through the stand-in";
    if (c.status == Status::Unreadable) {
        EXPECT_EQ(outcome, std::nullopt);
        EXPECT_EQ(pieces.failure(), ListPieces::Failure::Read);
        EXPECT_EQ(source.error(), c.reason);
        EXPECT_TRUE(view.calls.empty());
    } else {
        ASSERT_TRUE(outcome.has_value());
        EXPECT_EQ(outcome->listed, c.entries.size());
        EXPECT_EQ(view.results, c.entries);
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, FileChangesWhileRead, testing::ValuesIn(kCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// A file that reports a size of 0 yet has content (a /proc file, some FUSE
// and pipe-like files): here an empty file whose reads give `served`, three
// bytes at a time. Read to its end, within the size limit, both whole (the
// window) and in pieces (the command line).
class SizeZeroWithContent : public testing::Test {
protected:
    void TearDown() override { g_watched = WatchedFile(); }

    fs::path serving(std::string served)
    {
        const fs::path file = dir_.write("wordlist-" + std::to_string(++files_) + ".txt", "");
        struct stat info {};
        EXPECT_EQ(::stat(file.c_str(), &info), 0);
        EXPECT_EQ(info.st_size, 0);
        g_watched = WatchedFile();
        g_watched.device = info.st_dev;
        g_watched.inode = info.st_ino;
        g_watched.onRead = [served = std::move(served), at = std::size_t{0}](const ReadCall& call) mutable {
            const std::size_t bytes = std::min({call.bytes, served.size() - at, std::size_t{3}});
            std::memcpy(call.buffer, served.data() + at, bytes);
            at += bytes;
            return static_cast<ssize_t>(bytes);
        };
        return file;
    }

    TempDir dir_;
    int files_ = 0;
};

TEST_F(SizeZeroWithContent, IsLoadedWhole)
{
    const fs::path file = serving(kContent);
    const LoadResult result = loadWordListIfPresent(file);
    ASSERT_GT(g_watched.reads, 0) << "the loader's reads did not come through the stand-in";
    EXPECT_EQ(result.status, Status::Loaded) << result.message;
    EXPECT_EQ(testing_support::entriesOf(result.list), kAllEntries);
}

TEST_F(SizeZeroWithContent, IsSearchedInPieces)
{
    const fs::path file = serving(kContent);
    platform::ByteSource source = platform::ByteSource::openFile(file, WordList::kMaxBytes);
    ASSERT_EQ(source.error(), "");
    ListPieces pieces([&](char* into, std::size_t room) { return source.read(into, room); }, 4);
    testing_support::RecordingView view;
    const std::optional<PiecesOutcome> outcome = searchPieces(pieces, view, compiled(SearchMode::BeginsWith, ""));
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->listed, kAllEntries.size());
    EXPECT_EQ(view.results, kAllEntries);
}

TEST_F(SizeZeroWithContent, IsReadUpToTheLimitAndRefusedBeyondIt)
{
    constexpr std::uint64_t kLimit = 12;
    const std::string tooLarge = "File too large: a word list may hold at most 12 bytes";
    for (const std::uint64_t size : {kLimit - 1, kLimit, kLimit + 1, std::uint64_t{kContent.size()}}) {
        const std::string served = kContent.substr(0, size);
        platform::FileBytes whole = platform::readWholeFile(serving(served), kLimit);
        platform::ByteSource source = platform::ByteSource::openFile(serving(served), kLimit);
        ASSERT_EQ(source.error(), "");
        std::string pieces;
        char piece[5];
        std::ptrdiff_t got = 0;
        while ((got = source.read(piece, sizeof piece)) > 0)
            pieces.append(piece, static_cast<std::size_t>(got));
        if (size <= kLimit) {
            EXPECT_EQ(whole.error, "") << size;
            EXPECT_EQ(std::string(whole.bytes.data(), whole.bytes.size()), served);
            EXPECT_EQ(got, 0) << size << ": " << source.error();
            EXPECT_EQ(pieces, served);
        } else {
            EXPECT_EQ(whole.error, tooLarge) << size;
            EXPECT_EQ(whole.bytes.size(), 0u);
            EXPECT_EQ(got, -1) << size;
            EXPECT_EQ(source.error(), tooLarge);
        }
    }
}

struct BeforeOpenCase {
    const char* name;
    std::function<void(const fs::path& file)> change;
    std::string reason;
};

void PrintTo(const BeforeOpenCase& c, std::ostream* os)
{
    *os << c.name;
}

class FileChangesBeforeOpen : public testing::TestWithParam<BeforeOpenCase> {
protected:
    void TearDown() override { g_watchedOpen = WatchedOpen(); }
};

TEST_P(FileChangesBeforeOpen, GivesTheMessageForWhatIsThereThen)
{
    const BeforeOpenCase& c = GetParam();
    TempDir dir;
    const fs::path file = dir.write("wordlist.txt", kContent);
    g_watchedOpen.path = file.string();
    g_watchedOpen.beforeOpen = [&] { c.change(file); };

    const LoadResult result = loadWordListIfPresent(file);
    ASSERT_EQ(g_watchedOpen.opens, 1) << "the loader's open did not come through the stand-in";
    EXPECT_EQ(result.status, Status::Unreadable);
    EXPECT_TRUE(result.list.empty());
    EXPECT_EQ(result.message, "Cannot open file \"" + file.string() + "\". " + c.reason + ".");
}

INSTANTIATE_TEST_SUITE_P(Changes, FileChangesBeforeOpen,
                         testing::Values(BeforeOpenCase{"Removed", [](const fs::path& file) { fs::remove(file); },
                                                        "No such file or directory"},
                                         BeforeOpenCase{"ReplacedByAFolder",
                                                        [](const fs::path& file) {
                                                            fs::remove(file);
                                                            fs::create_directory(file);
                                                        },
                                                        "Is a directory"},
                                         BeforeOpenCase{
                                             "ReplacedByAPipe", // refused from its type: no wait for a writer
                                             [](const fs::path& file) {
                                                 fs::remove(file);
                                                 ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
                                             },
                                             "Not a regular file"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace vededa
