// What only a POSIX system can put where the word list should be: a link to
// nothing, a named pipe, a link to an endless device. Each must be refused
// for what it is, before any read that could block or never end.

#include "tests/cli/HostileCase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>

namespace vededa {
namespace {

namespace fs = std::filesystem;
using Status = LoadResult::Status;

const HostileCase kPosixCases[] = {
    {"DanglingLink", [](const fs::path& file) { fs::create_symlink(file.parent_path() / "gone.txt", file); },
     Status::Missing},
    // Something that is there but is no regular file: refused from its type,
    // before any read that could block (a pipe) or never end (a device).
    {"Fifo",
     [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
     Status::Unreadable,
     {},
     "Not a regular file"},
    {"LinkToEndlessDevice",
     [](const fs::path& file) { fs::create_symlink("/dev/zero", file); },
     Status::Unreadable,
     {},
     "Not a regular file"},
};

INSTANTIATE_TEST_SUITE_P(Files, HostileListLoad, testing::ValuesIn(kPosixCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });
INSTANTIATE_TEST_SUITE_P(Files, HostileListFind, testing::ValuesIn(kPosixCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace vededa
