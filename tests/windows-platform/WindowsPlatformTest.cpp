// What only Windows does, checked where it happens (cross-built by
// scripts/build-windows.sh, run under Wine by scripts/test-windows.sh): a
// list another program holds open for writing, folders and devices in place
// of a list, paths outside the ANSI code page, the program's own folder.

#include "search/Platform.h"
#include "search/WordListLoader.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#  define NOMINMAX
#endif
#include <windows.h>

namespace vededa {
namespace {

using Status = LoadResult::Status;
using testing_support::TempDir;

std::string utf8(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// A reason from the system: one sentence, its final period and line break
// taken off (the message adds the period).
void expectCannotOpen(const LoadResult& result, const std::filesystem::path& path)
{
    EXPECT_EQ(result.status, Status::Unreadable);
    EXPECT_TRUE(result.list.empty());
    const std::string prefix = "Cannot open file \"" + utf8(path) + "\". ";
    ASSERT_EQ(result.message.substr(0, prefix.size()), prefix) << result.message;
    const std::string reason = result.message.substr(prefix.size());
    EXPECT_GT(reason.size(), 1u) << result.message;
    EXPECT_EQ(reason.back(), '.') << result.message;
    EXPECT_NE(reason.substr(reason.size() - 2), "..") << result.message;
    EXPECT_EQ(reason.find_first_of("\r\n"), std::string::npos) << result.message;
}

const std::filesystem::path kWoerter = std::filesystem::path(u8"w\u00f6rter \u0416\u20ac");

TEST(WindowsPlatform, ListInAFolderOutsideTheAnsiCodePageLoads)
{
    TempDir dir;
    const auto folder = dir.path() / kWoerter;
    std::filesystem::create_directory(folder);
    std::ofstream(folder / "wordlist.txt", std::ios::binary) << "listen\r\nsilent\r\n";
    const LoadResult result = loadWordListIfPresent(folder / "wordlist.txt");
    ASSERT_EQ(result.status, Status::Loaded) << result.message;
    ASSERT_EQ(result.list.count(), 2u);
    EXPECT_EQ(result.list.at(0), "listen");
    EXPECT_EQ(result.list.at(1), "silent");
}

TEST(WindowsPlatform, MessageShowsTheWholePathInUtf8)
{
    TempDir dir;
    const auto path = dir.path() / kWoerter / "absent.txt";
    const LoadResult result = loadWordList(path);
    expectCannotOpen(result, path);
    EXPECT_NE(result.message.find("w\xc3\xb6rter \xd0\x96\xe2\x82\xac"), std::string::npos) << result.message;
}

TEST(WindowsPlatform, ListHeldOpenForWritingIsRefusedUntilReleased)
{
    TempDir dir;
    const auto path = dir.path() / "wordlist.txt";
    std::ofstream(path, std::ios::binary) << "listen\nsilent\n";
    const HANDLE writer = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    const LoadResult refused = loadWordList(path);
    CloseHandle(writer);
    expectCannotOpen(refused, path);

    const LoadResult loaded = loadWordList(path);
    ASSERT_EQ(loaded.status, Status::Loaded) << loaded.message;
    EXPECT_EQ(loaded.list.count(), 2u);
}

TEST(WindowsPlatform, NobodyOpensTheListForWritingWhileItIsRead)
{
    // The share mode the loader opens with: reading only. A writer asking
    // afterwards is turned away by the system, so a read is always whole.
    TempDir dir;
    const auto path = dir.path() / "wordlist.txt";
    std::ofstream(path, std::ios::binary) << "listen\n";
    const HANDLE reader = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    const HANDLE writer = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    const DWORD error = GetLastError();
    CloseHandle(reader);
    EXPECT_EQ(writer, INVALID_HANDLE_VALUE);
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    if (writer != INVALID_HANDLE_VALUE)
        CloseHandle(writer);
}

TEST(WindowsPlatform, FolderAndDeviceAreRefused)
{
    TempDir dir;
    // A folder cannot be opened as a file: the system's reason.
    expectCannotOpen(loadWordList(dir.path()), dir.path());
    // A device is no regular file, whatever its name.
    const LoadResult device = loadWordList("NUL");
    EXPECT_EQ(device.status, Status::Unreadable);
    EXPECT_EQ(device.message, "Cannot open file \"NUL\". Not a regular file.");
}

TEST(WindowsPlatform, MissingListIsMissing)
{
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "folder");
    for (const char* name : {"absent.txt", "folder"}) {
        const LoadResult result = loadWordListIfPresent(dir.path() / name);
        EXPECT_EQ(result.status, Status::Missing) << name;
        EXPECT_EQ(result.message, "File wordlist.txt does not exist. Exiting.") << name;
    }
}

TEST(WindowsPlatform, ProgramFolderIsWhereThisProgramIs)
{
    wchar_t self[32768];
    const DWORD length = GetModuleFileNameW(nullptr, self, 32768);
    ASSERT_GT(length, 0u);
    EXPECT_EQ(platform::executableDirectory(), std::filesystem::path(std::wstring(self, length)).parent_path());
    EXPECT_EQ(defaultWordListPath(), platform::executableDirectory() / "wordlist.txt");
}

TEST(WindowsPlatform, ArgumentsAreUtf8AndPathsFromThemWide)
{
    EXPECT_EQ(platform::pathFromArgument("w\xc3\xb6rter\\list.txt").wstring(), L"w\u00f6rter\\list.txt");
    char* argv[] = {const_cast<char*>("ignored")};
    const std::vector<std::string> args = platform::commandLineArguments(1, argv);
    ASSERT_FALSE(args.empty());
    EXPECT_NE(args[0].find("search_tests"), std::string::npos) << args[0];
}

} // namespace
} // namespace vededa
