#include "search/WordLevels.h"

#include "search/WordListFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#ifndef _WIN32
#  include <sys/stat.h>
#endif

namespace vededa {
namespace {

using testing_support::TempDir;
using Status = LevelTableLoad::Status;

LevelTable tableOf(std::string_view text)
{
    LevelTableParse parsed = LevelTable::fromText(text);
    if (auto* error = std::get_if<LevelTableError>(&parsed)) {
        ADD_FAILURE() << "line " << error->line << ": " << error->what;
        return {};
    }
    return std::move(std::get<LevelTable>(parsed));
}

// The level of each entry both ways: one pass for all, and the index one at a
// time. The two must agree.
std::vector<std::optional<WordLevel>> levelsBothWays(const LevelTable& table, const LevelIndex& index,
                                                     const std::vector<std::string_view>& entries)
{
    const std::vector<std::optional<WordLevel>> levels = table.levelsOf(entries);
    EXPECT_EQ(levels.size(), entries.size());
    for (std::size_t i = 0; i < entries.size() && i < levels.size(); ++i)
        EXPECT_EQ(index.levelOf(entries[i]), levels[i]) << '"' << entries[i] << "\": the index and the pass differ";
    return levels;
}

// Words of several bytes (UTF-8 for e acute, sharp s, a CJK character and an
// emoji), words that differ only in case, only in their last byte or only in
// the middle of a long word, a word under two levels, and a short last line
// (read near the end of the text).
constexpr std::string_view kTable = "# Levels for the lookup tests.\n"
                                    "[10]\n"
                                    "cart\n"
                                    "Stra\xC3\x9F"
                                    "e\n"
                                    "[35]\n"
                                    "Cart\n"
                                    "caf\xC3\xA9\n"
                                    "\xE6\x97\xA5\xE6\x9C\xAC\n"
                                    "abcdefghijklmnopqrstuvwxyz\n"
                                    "# a comment among the words\n"
                                    "[80]\n"
                                    "cart\n"
                                    "abcdefghijklmnopqrstuvwxyZ\n"
                                    "abcdefghijKlmnopqrstuvwxyz\n"
                                    "\xF0\x9F\x98\x80\n"
                                    "[95]\n"
                                    "z\n";

TEST(WordLevels, LookupIsExactAndCaseSensitive)
{
    const LevelTable table = tableOf(kTable);
    EXPECT_EQ(table.count(), 11u); // "cart" twice
    const LevelIndex index(tableOf(kTable));
    struct Case {
        std::string_view entry;
        std::optional<WordLevel> level;
    };
    const std::vector<Case> cases = {
        {"cart", 10}, // under [10] and [80]: the smaller
        {"Cart", 35},
        {"CART", std::nullopt},
        {"car", std::nullopt}, // the start of a word
        {"carts", std::nullopt}, // a word and more
        {"art", std::nullopt}, // the end of a word
        {" cart", std::nullopt},
        {"Stra\xC3\x9F"
         "e",
         10},
        {"Strasse", std::nullopt},
        {"caf\xC3\xA9", 35},
        {"cafe\xCC\x81", std::nullopt}, // the same letters decomposed: other bytes
        {"caf\xE9", std::nullopt}, // Windows-1252
        {"caf\xC3", std::nullopt}, // cut inside a character
        {"\xE6\x97\xA5\xE6\x9C\xAC", 35},
        {"\xE6\x97\xA5", std::nullopt},
        {"\xF0\x9F\x98\x80", 80},
        {"abcdefghijklmnopqrstuvwxyz", 35},
        {"abcdefghijklmnopqrstuvwxyZ", 80},
        {"abcdefghijKlmnopqrstuvwxyz", 80},
        {"abcdefghijklmnopqrstuvwxy", std::nullopt},
        {"abcdefghijklmnopqrstuvwxyzz", std::nullopt},
        {"z", 95}, // the last line
        {"", std::nullopt},
        {"[10]", std::nullopt}, // a level line is no word
        {"# a comment among the words", std::nullopt},
        {"# Levels for the lookup tests.", std::nullopt},
    };
    std::vector<std::string_view> entries;
    for (const Case& c : cases)
        entries.push_back(c.entry);
    const auto levels = levelsBothWays(table, index, entries);
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(levels[i], cases[i].level) << '"' << cases[i].entry << '"';
}

TEST(WordLevels, EntriesThatRepeatEachGetTheLevel)
{
    const LevelTable table = tableOf(kTable);
    const std::vector<std::string_view> entries = {"Cart", "nope", "Cart", "cart", "nope", "Cart"};
    const std::vector<std::optional<WordLevel>> expected = {35, std::nullopt, 35, 10, std::nullopt, 35};
    EXPECT_EQ(table.levelsOf(entries), expected);
}

TEST(WordLevels, AnEmptyTableHoldsNothing)
{
    for (const std::string_view text : {"[10]\n", "# nothing yet\n[50]\n[95]\n"}) {
        const LevelTable table = tableOf(text);
        EXPECT_TRUE(table.empty()) << text;
        const std::vector<std::string_view> entries = {"cart"};
        EXPECT_EQ(table.levelsOf(entries), std::vector<std::optional<WordLevel>>{std::nullopt});
        EXPECT_EQ(LevelIndex(tableOf(text)).levelOf("cart"), std::nullopt);
    }
    EXPECT_EQ(LevelIndex().levelOf("cart"), std::nullopt);
    EXPECT_TRUE(LevelTable().levelsOf(std::vector<std::string_view>{}).empty());
}

// Tables of a word or a few: the index keeps a slot free, so that a lookup of
// a word it does not hold ends.
TEST(WordLevels, ATableOfAFewWordsAnswersForWordsItLacks)
{
    for (const std::string_view text : {"[10]\ndog\n", "[10]\ndog\n[20]\ncat\n", "[10]\ndog\ncat\nemu\n"}) {
        const LevelTable table = tableOf(text);
        const LevelIndex index(tableOf(text));
        const std::vector<std::string_view> entries = {"dog", "ant", "bee", "yak", "gnu", "dogs", "do"};
        const auto levels = levelsBothWays(table, index, entries);
        EXPECT_EQ(levels[0], WordLevel{10}) << text;
        for (std::size_t i = 1; i < entries.size(); ++i)
            EXPECT_EQ(levels[i], std::nullopt) << text << ": " << entries[i];
    }
}

// A table of a few megabytes, so that its pass is cut into parts for
// threads and every line end falls somewhere among the 64-byte blocks: words
// of 1 to 40 bytes (some of several-byte characters), each checked, and
// words one byte off, against a plain map.
struct LargeTable {
    std::string text;
    std::map<std::string, WordLevel> levels;
};

LargeTable makeLargeTable()
{
    const std::vector<std::string> pieces
        = {"a", "b", "e", "n", "r", "s", "t", "Q", "Z", "'", "\xC3\xA9", "\xC3\x9F", "\xE6\x97\xA5"};
    std::uint64_t state = 12345;
    const auto next = [&](std::uint64_t below) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return (state >> 33) % below;
    };
    LargeTable table;
    table.text = "# generated\n";
    for (const WordLevel level : kWordLevels) {
        table.text += '[';
        table.text += std::to_string(level);
        table.text += "]\n";
        for (int i = 0; i < 25000; ++i) {
            std::string word;
            const std::uint64_t bytes = 1 + next(40);
            while (word.size() < bytes)
                word += pieces[next(pieces.size())];
            table.levels.emplace(word, level); // a word met again keeps its first, smaller level
            table.text += word + "\n";
        }
    }
    return table;
}

TEST(WordLevels, EveryWordOfALargeTableIsFoundAndNothingElse)
{
    const LargeTable large = makeLargeTable();
    ASSERT_GT(large.text.size(), std::size_t{2} << 20);
    const LevelTable table = tableOf(large.text);
    EXPECT_EQ(table.count(), 250000u);
    const LevelIndex index(tableOf(large.text));

    std::vector<std::string> probes;
    for (const auto& [word, level] : large.levels) {
        probes.push_back(word);
        probes.push_back(word + "s");
        probes.push_back(word.substr(0, word.size() - 1));
        probes.push_back(word.substr(1));
    }
    const std::vector<std::string_view> entries(probes.begin(), probes.end());
    const auto levels = levelsBothWays(table, index, entries);
    std::size_t found = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto known = large.levels.find(probes[i]);
        const std::optional<WordLevel> expected
            = known == large.levels.end() ? std::nullopt : std::optional<WordLevel>(known->second);
        ASSERT_EQ(levels[i], expected) << '"' << probes[i] << '"';
        found += levels[i].has_value();
    }
    EXPECT_GE(found, large.levels.size());
}

// The first line that breaks a rule, as line number and what: each case a
// small table, and the same faults deep in a large one, where the check runs
// sixteen bytes at a time, in parts.
struct Malformed {
    std::string text;
    std::size_t line;
    std::string what;
};

const std::vector<Malformed> kMalformed = {
    {"", 1, "the table ends before its first level line"},
    {"# only a comment\n", 1, "the table ends before its first level line"},
    {"cart\n[10]\n", 1, "a word before the first level line"},
    {"# c\n\n[10]\n", 2, "an empty line"},
    {"[10]\ncart", 2, "no line end after the last line (is the table cut short?)"},
    {"[10]", 1, "no line end after the last line (is the table cut short?)"},
    {"# c\ncart", 2, "no line end after the last line (is the table cut short?)"},
    // A fault in a line before the last is told first.
    {"cart\n[10]\ncar", 1, "a word before the first level line"},
    {"[10]\n\ncar", 2, "an empty line"},
    {"[10]\ncart\n\ncar\n", 3, "an empty line"},
    {"[10]\ncart\r\n", 2, "a control character (byte 0x0D, a CR: lines end in LF alone)"},
    {"[10]\r\ncart\n", 1, "a control character (byte 0x0D, a CR: lines end in LF alone)"},
    {"# c\r\n[10]\n", 1, "a control character (byte 0x0D, a CR: lines end in LF alone)"},
    {"[10]\nca\trt\n", 2, "a control character (byte 0x09)"},
    {std::string("[10]\nca\0rt\n", 11), 2, "a control character (byte 0x00)"},
    {"[15]\ncart\n", 1, "\"[15]\" is not a level line (one of [10] [20] [35] [40] [50] [55] [60] [70] [80] [95])"},
    {"[10]\ncart\n[10] \n", 3,
     "\"[10] \" is not a level line (one of [10] [20] [35] [40] [50] [55] [60] [70] [80] [95])"},
    {"[10]\ncart\n[" + std::string(40, '9') + "]\n", 3,
     "a line beginning with [ is not a level line (one of [10] [20] [35] [40] [50] [55] [60] [70] [80] [95])"},
    {"[35]\ncart\n[20]\ndog\n", 3, "level 20 after level 35 (the levels rise, each once, the commonest first)"},
    {"[10]\ncart\n[10]\ndog\n", 3, "level 10 after level 10 (the levels rise, each once, the commonest first)"},
};

void expectRefused(const std::string& text, std::size_t line, const std::string& what, const std::string& label)
{
    const LevelTableParse parsed = LevelTable::fromText(text);
    const auto* error = std::get_if<LevelTableError>(&parsed);
    ASSERT_NE(error, nullptr) << label << ": taken";
    EXPECT_EQ(error->line, line) << label;
    EXPECT_EQ(error->what, what) << label;
}

TEST(WordLevels, AMalformedTableIsRefusedWithItsFirstBadLine)
{
    for (const Malformed& m : kMalformed)
        expectRefused(m.text, m.line, m.what, "\"" + m.text + "\"");
}

// The lines of the large table, a fault put in at line `line` (from 1).
std::string withLineReplaced(const std::string& text, std::size_t line, const std::string& replacement)
{
    std::size_t start = 0;
    for (std::size_t i = 1; i < line; ++i)
        start = text.find('\n', start) + 1;
    const std::size_t end = text.find('\n', start);
    return text.substr(0, start) + replacement + text.substr(end);
}

TEST(WordLevels, AFaultDeepInALargeTableIsFoundAtItsLine)
{
    const std::string text = makeLargeTable().text;
    const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    const std::size_t late = lines - 1000; // in the last part
    const std::size_t middle = lines / 2;
    struct Case {
        std::string text;
        std::size_t line;
        std::string what;
    };
    const std::vector<Case> cases = {
        {withLineReplaced(text, late, "car\rt"), late, "a control character (byte 0x0D, a CR: lines end in LF alone)"},
        {withLineReplaced(text, late, ""), late, "an empty line"},
        {withLineReplaced(text, late, "[12]"), late,
         "\"[12]\" is not a level line (one of [10] [20] [35] [40] [50] [55] [60] [70] [80] [95])"},
        // A level that does not rise, far from the level line before it.
        {withLineReplaced(text, late, "[20]"), late,
         "level 20 after level 95 (the levels rise, each once, the commonest first)"},
        // Two faults in different parts: the first is the one told.
        {withLineReplaced(withLineReplaced(text, late, ""), middle, "x\ty"), middle, "a control character (byte 0x09)"},
        {withLineReplaced(withLineReplaced(text, late, "[20]"), middle, ""), middle, "an empty line"},
    };
    for (const Case& c : cases)
        expectRefused(c.text, c.line, c.what, "line " + std::to_string(c.line));
    // And the table itself is taken.
    EXPECT_TRUE(std::holds_alternative<LevelTable>(LevelTable::fromText(text)));
}

// Read into memory (the window's) or mapped (the command line's): the same
// table, the same refusals.
TEST(WordLevels, LoadsAFileThatIsThere)
{
    TempDir dir;
    const auto path = dir.write("wordlevels.txt", kTable);
    for (const LevelTableBytes how : {LevelTableBytes::Read, LevelTableBytes::Mapped}) {
        const LevelTableLoad load = loadLevelTable(path, how);
        ASSERT_EQ(load.status, Status::Loaded) << load.message;
        EXPECT_EQ(load.message, "");
        EXPECT_EQ(load.table.count(), 11u);
        const std::vector<std::string_view> entries = {"Cart"};
        EXPECT_EQ(load.table.levelsOf(entries), std::vector<std::optional<WordLevel>>{35});
    }
}

TEST(WordLevels, AMalformedFileIsRefusedNamingItAndTheLine)
{
    TempDir dir;
    const auto path = dir.write("wordlevels.txt", "[10]\ncart\n[35]\ncar\r\n");
    const auto empty = dir.write("empty.txt", "");
    for (const LevelTableBytes how : {LevelTableBytes::Read, LevelTableBytes::Mapped}) {
        const LevelTableLoad load = loadLevelTable(path, how);
        EXPECT_EQ(load.status, Status::Malformed);
        EXPECT_TRUE(load.table.empty());
        EXPECT_EQ(load.message,
                  "Cannot read the levels in \"" + path.string()
                      + "\". Line 4: a control character (byte 0x0D, a CR: lines end in LF alone).");
        // Nothing to map: read.
        const LevelTableLoad none = loadLevelTable(empty, how);
        EXPECT_EQ(none.status, Status::Malformed);
        EXPECT_NE(none.message.find("Line 1: the table ends before its first level line"), std::string::npos)
            << none.message;
    }
}

// The command line's table is read on a thread of its own; whether it could
// be had is known when it is waited for, and a table that could not be had
// throws where its levels are needed, with its load's message.
TEST(WordLevels, APendingTableIsTheLoadOnceWaitedFor)
{
    TempDir dir;
    const PendingLevelTable good(dir.write("wordlevels.txt", kTable));
    EXPECT_EQ(good.wait().status, Status::Loaded);
    const std::vector<std::string_view> entries = {"cart", "Cart", "nowhere"};
    EXPECT_EQ(good.table().levelsOf(entries), (std::vector<std::optional<WordLevel>>{10, 35, std::nullopt}));

    const auto malformed = dir.write("bad.txt", "[10]\ncart\n[10]\ndog\n");
    for (const std::filesystem::path& path : {malformed, dir.path() / "missing.txt"}) {
        const PendingLevelTable pending(path);
        const LevelTableLoad& load = pending.wait();
        EXPECT_NE(load.status, Status::Loaded) << path;
        try {
            pending.table();
            ADD_FAILURE() << "no throw for " << path;
        } catch (const LevelTableUnavailable& error) {
            EXPECT_EQ(error.what(), load.message);
        }
    }
}

// Links and FIFOs the POSIX way.
#ifndef _WIN32
TEST(WordLevels, NothingThereIsMissing)
{
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "folder");
    std::filesystem::create_symlink(dir.path() / "gone", dir.path() / "dangling");
    for (const char* name : {"wordlevels.txt", "folder", "dangling"}) {
        const auto path = dir.path() / name;
        const LevelTableLoad load = loadLevelTable(path);
        EXPECT_EQ(load.status, Status::Missing) << name;
        EXPECT_EQ(load.message, "File \"" + path.string() + "\" does not exist.") << name;
        EXPECT_TRUE(load.table.empty()) << name;
    }
}

TEST(WordLevels, UnreadableGivesTheSystemsReason)
{
    TempDir dir;
    const auto fifo = dir.path() / "wordlevels.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const LevelTableLoad load = loadLevelTable(fifo);
    EXPECT_EQ(load.status, Status::Unreadable);
    EXPECT_EQ(load.message, "Cannot open file \"" + fifo.string() + "\". Not a regular file.");
    EXPECT_TRUE(load.table.empty());
}
#endif

TEST(WordLevels, TheDefaultTableLiesBesideTheProgram)
{
    EXPECT_EQ(defaultLevelTablePath().filename(), "wordlevels.txt");
    EXPECT_EQ(defaultLevelTablePath().parent_path(), defaultWordListPath().parent_path());
}

} // namespace
} // namespace vededa
