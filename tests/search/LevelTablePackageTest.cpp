// The committed level table, data/wordlevels.txt, held to Debian's scowl
// package where it is installed (with wamerican-insane and wbritish-insane,
// which name the SCOWL files they are made from): every word at the smallest
// level among the SCOWL files that hold it, worked out here independently of
// the script that made the table; every entry of Debian's English lists with
// a level; and the script making exactly the committed bytes. Without the
// packages the tests are skipped (scripts/install-deps.sh --only scowl
// wamerican-insane wbritish-insane installs them).

#include "search/WordLevels.h"

#include "search/WordListLoader.h"
#include "tests/support/ProcessRun.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace vededa {
namespace {

namespace fs = std::filesystem;

const fs::path kScowl = "/usr/share/dict/scowl";
const std::vector<std::string> kPackages = {"wamerican-insane", "wbritish-insane"};

fs::path usedFilesOf(const std::string& package)
{
    return fs::path("/usr/share/doc") / package / (package + ".scowl-word-lists-used");
}

bool packagesInstalled()
{
    return fs::is_directory(kScowl) && std::all_of(kPackages.begin(), kPackages.end(), [](const std::string& p) {
               return fs::exists(usedFilesOf(p));
           });
}

fs::path committedTable()
{
    return fs::path(VEDEDA_SOURCE_DIR) / "data" / "wordlevels.txt";
}

std::vector<std::string> linesOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The SCOWL files both packages are made from: each named on a line of its
// own, after two spaces.
std::set<std::string> scowlFilesUsed()
{
    std::set<std::string> files;
    for (const std::string& package : kPackages)
        for (const std::string& line : linesOf(usedFilesOf(package)))
            if (line.size() > 2 && line.rfind("  ", 0) == 0 && line.find(' ', 2) == std::string::npos)
                files.insert(line.substr(2));
    return files;
}

LevelTable loadCommitted()
{
    LevelTableLoad load = loadLevelTable(committedTable());
    EXPECT_EQ(load.status, LevelTableLoad::Status::Loaded) << load.message;
    return std::move(load.table);
}

TEST(LevelTablePackage, EveryWordHasTheSmallestLevelOfTheScowlFilesThatHoldIt)
{
    if (!packagesInstalled())
        GTEST_SKIP() << "Debian's scowl, wamerican-insane and wbritish-insane are not all installed";
    const std::set<std::string> files = scowlFilesUsed();
    ASSERT_GT(files.size(), 100u);
    std::unordered_map<std::string, WordLevel> expected;
    for (const std::string& file : files) {
        const auto level = static_cast<WordLevel>(std::stoi(file.substr(file.rfind('.') + 1)));
        ASSERT_NE(std::find(kWordLevels.begin(), kWordLevels.end(), level), kWordLevels.end()) << file;
        for (const std::string& word : linesOf(kScowl / file)) {
            auto [at, added] = expected.emplace(word, level);
            if (!added)
                at->second = std::min(at->second, level);
        }
    }
    const LevelIndex index(loadCommitted());
    EXPECT_EQ(index.count(), expected.size());
    std::size_t wrong = 0;
    for (const auto& [word, level] : expected) {
        const std::optional<WordLevel> got = index.levelOf(word);
        if (got != level && ++wrong <= 10)
            ADD_FAILURE() << '"' << word << "\": SCOWL's level " << int(level) << ", the table's "
                          << (got ? std::to_string(*got) : "none");
    }
    EXPECT_EQ(wrong, 0u);
    // What the window holds for the table.
    EXPECT_LE(index.memoryBytes(), std::size_t{16} << 20);
}

// Every entry of each of Debian's English lists that is installed, and of the
// list the programs come with, has a level: through one pass, and through the
// index.
TEST(LevelTablePackage, EveryEntryOfDebiansListsHasALevel)
{
    if (!packagesInstalled())
        GTEST_SKIP() << "Debian's scowl, wamerican-insane and wbritish-insane are not all installed";
    const LevelTable table = loadCommitted();
    const LevelIndex index(loadCommitted());
    std::vector<fs::path> lists = {fs::path(VEDEDA_SOURCE_DIR) / "data" / "wordlist.txt"};
    for (const char* language : {"american", "british"})
        for (const char* size : {"", "-large", "-huge", "-insane"}) {
            const fs::path list = fs::path("/usr/share/dict") / (std::string(language) + "-english" + size);
            if (fs::exists(list))
                lists.push_back(list);
        }
    for (const fs::path& path : lists) {
        const LoadResult list = loadWordList(path);
        ASSERT_EQ(list.status, LoadResult::Status::Loaded) << list.message;
        std::vector<std::string_view> entries;
        list.list.forEachEntry([&](std::string_view entry) { entries.push_back(entry); });
        const std::vector<std::optional<WordLevel>> levels = table.levelsOf(entries);
        std::size_t without = 0;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (!levels[i] && ++without <= 5)
                ADD_FAILURE() << path << ": \"" << entries[i] << "\" has no level";
            if (index.levelOf(entries[i]) != levels[i] && ++without <= 5)
                ADD_FAILURE() << path << ": \"" << entries[i] << "\": the index and the pass differ";
        }
        EXPECT_EQ(without, 0u) << path << " (" << entries.size() << " entries)";
    }
}

#ifndef _WIN32
TEST(LevelTablePackage, TheScriptMakesTheCommittedTable)
{
    if (!packagesInstalled())
        GTEST_SKIP() << "Debian's scowl, wamerican-insane and wbritish-insane are not all installed";
    const testing_support::TempDir dir;
    const fs::path made = dir.path() / "wordlevels.txt";
    const testing_support::ProcessRun run(
        "bash", {(fs::path(VEDEDA_SOURCE_DIR) / "scripts" / "make-level-table.sh").string(), made.string()}, {}, 300);
    ASSERT_EQ(run.exitCode(), 0) << run.describe();
    const std::vector<std::string> ours = linesOf(committedTable());
    const std::vector<std::string> theirs = linesOf(made);
    const auto differ = std::mismatch(ours.begin(), ours.end(), theirs.begin(), theirs.end());
    EXPECT_TRUE(differ.first == ours.end() && differ.second == theirs.end())
        << "the committed table and the script's differ from line " << (differ.first - ours.begin()) + 1
        << " (run scripts/make-level-table.sh to make it again)";
    EXPECT_TRUE(testing_support::readWholeFile(committedTable()) == testing_support::readWholeFile(made))
        << "the same lines, other bytes";
}
#endif

} // namespace
} // namespace vededa
