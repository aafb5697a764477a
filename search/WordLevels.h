#pragma once

// How common a word is: SCOWL's size level of each word, read from the level
// table that ships beside the word list (data/wordlevels.txt, made from
// Debian's scowl package by scripts/make-level-table.sh; where it lies and
// what is said when it cannot be had: WordListFile.h). The programs read only
// the table, never SCOWL's own files.
//
// The table is text, one thing a line, each line ended by LF:
//   # a comment                 (a line beginning with '#': anything after it)
//   [10]                        (a level line: one of kWordLevels in brackets)
//   cart                        (a word: every other line)
// Each word stands under the level line above it, and is the entry it matches
// byte for byte (case counts: "Cart" and "cart" are two words; no folding and
// no change of encoding). The level lines come in rising order, each level
// once, and the first comes before any word. A word that stands under more
// than one level has the smallest: the first. No line is empty, and no line
// holds a byte below 0x20 (so neither CR nor tab). An entry that begins with
// '[' or '#', or is empty, never has a level.
//
// A table that breaks any of these rules is refused whole, with the first line
// that breaks one: nothing is guessed.
//
// Two ways to look up, for the two ways a program searches (figures for
// Debian's table, 675,586 words, on the machine of docs/performance.md):
//   - LevelTable::levelsOf(entries): the levels of many entries at once, in
//     one pass over the table by up to four threads, with no index (1.1 ms for
//     17,635 entries on three). For the command line, which looks up each of one
//     search's matches once: the table is ready as soon as it is read and
//     checked (loadLevelTable, 1.0 ms).
//   - LevelIndex::levelOf(entry): one entry at a time, through an index made
//     once (10 ms, so off the user-interface thread; 21 ns a lookup). For the
//     window, which searches again and again.

#include "search/LargeBuffer.h"
#include "search/Platform.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

namespace vededa {

// SCOWL's size levels: 10 holds the commonest words, 95 the rarest. A smaller
// level is a commoner word.
using WordLevel = std::uint8_t;
inline constexpr std::array<WordLevel, 10> kWordLevels = {10, 20, 35, 40, 50, 55, 60, 70, 80, 95};

// Where a table breaks the format: its line (counted from 1) and what is
// wrong there, as a phrase ("a word before the first level line").
struct LevelTableError {
    std::size_t line = 0;
    std::string what;
};

class LevelTable;
using LevelTableParse = std::variant<LevelTable, LevelTableError>;

// The table as read and checked: its text, kept as it came, and where each
// level's words begin.
class LevelTable {
public:
    // Words are found through 28-bit offsets (LevelIndex), so a table holds at
    // most this many bytes.
    static constexpr std::uint64_t kMaxBytes = (std::uint64_t{1} << 28) - 1;

    // No words: every entry has no level.
    LevelTable() = default;

    // Checks every line of `bytes`, sixteen bytes at a time (0.4 ms for
    // Debian's table): the table, or the first line that breaks the format.
    // Throws std::bad_alloc when memory runs out.
    static LevelTableParse parse(ByteBuffer bytes);
    static LevelTableParse parse(platform::FileView bytes);
    // The same for a copy of `text`.
    static LevelTableParse fromText(std::string_view text);

    // How many words the table holds.
    std::size_t count() const noexcept { return words_; }
    bool empty() const noexcept { return words_ == 0; }

    // The level of each of `entries`, in their order (nothing for an entry the
    // table does not hold), found in one pass over the table: its cost is
    // about that of a search over a list of the table's size, and grows only a
    // little with the number of entries (bench/LevelBench.cpp). The entries
    // may repeat. Threads of its own take parts of the pass, and are done
    // when it returns. Throws std::bad_alloc when memory runs out.
    std::vector<std::optional<WordLevel>> levelsOf(std::span<const std::string_view> entries) const;
    // What levelsOf takes beside the entries themselves, at most: this many
    // bytes for each entry (its set of the entries, each thread's levels, the
    // answer), so that a caller can bound its batches.
    static constexpr std::size_t kLookupBytesPerEntry = 72;

    // Bytes held: the text and the levels' bounds.
    std::size_t memoryBytes() const noexcept;

private:
    friend class LevelIndex;

    // A level's words: from `start` (the line after its level line) up to the
    // next level's `start`.
    struct Section {
        std::uint32_t start;
        WordLevel level;
    };

    std::string_view text() const noexcept { return {text_.data(), text_.size()}; }
    // The level of the word at `offset` (which lies after the first level line).
    WordLevel levelAt(std::size_t offset) const noexcept;

    platform::FileView text_;
    std::vector<Section> sections_;
    std::size_t words_ = 0;
};

// The table with an index for looking entries up one at a time: open
// addressing over the offsets of the words in the table's own text, four bytes
// a slot, so Debian's table (7 MB of text) takes about 11 MB in all.
class LevelIndex {
public:
    LevelIndex() = default;
    // Makes the index: one pass over the table. Throws std::bad_alloc when
    // memory runs out.
    explicit LevelIndex(LevelTable table);

    // The level of `entry`, matched byte for byte; nothing when the table does
    // not hold it.
    std::optional<WordLevel> levelOf(std::string_view entry) const noexcept;

    std::size_t count() const noexcept { return table_.count(); }
    // Bytes held: the table and the index.
    std::size_t memoryBytes() const noexcept;

private:
    LevelTable table_;
    LargeBuffer<std::uint32_t> slots_;
};

class ListLevels;
class PendingLevelTable;

// Where a search looks its entries' levels up (Query::levels): the window's
// index, made once for many searches, or the command line's table, which a
// search over pieces looks its matches up in many at a time (and the phrase
// search, which asks one word at a time, then needs the index). Shared, so a
// compiled query may outlive the front end's handle on them.
struct LevelSource {
    std::shared_ptr<const LevelIndex> index;
    std::shared_ptr<const PendingLevelTable> table;
    // Beside the index, the levels of every entry of one list (ListLevels.h),
    // read instead of the index by a search over that very list; any other
    // list is looked up in the index.
    std::shared_ptr<const ListLevels> listLevels = nullptr;

    bool empty() const noexcept { return !index && !table; }
};

// A level as --show-level lists it: its number, or "-" for none.
std::string levelText(std::optional<WordLevel> level);

// The table file as the programs meet it.
struct LevelTableLoad {
    enum class Status { Loaded, Missing, Unreadable, Malformed };
    Status status = Status::Loaded;
    LevelTable table; // empty unless Loaded
    // Empty when Loaded. For Missing, missingFileMessage's 'File "PATH" does
    // not exist.'; for Unreadable, cannotOpenMessage's 'Cannot open file
    // "PATH". REASON.'; for Malformed, malformedLevelTableMessage's line and
    // what is wrong there.
    std::string message;
};

// How the table's bytes are had: read into memory of its own, or mapped
// (platform::FileView: for a program that ends soon after).
enum class LevelTableBytes { Read, Mapped };

// Reads and checks the table at `path`. Nothing there (or a folder, or a
// dangling link) is Missing, without touching it.
LevelTableLoad loadLevelTable(const std::filesystem::path& path, LevelTableBytes how = LevelTableBytes::Read);

// Thrown where a search needs the levels of a table that could not be had;
// what() is the load's message.
class LevelTableUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The command line's table, mapped and checked on a thread of its own from
// the moment it is made, so that the search, which needs no level until it holds
// its matches, runs meanwhile: the table costs about a search to read and
// check in a new process, and a search over Debian's largest list about a
// millisecond. Where no thread can be had, it is read when first waited for.
class PendingLevelTable {
public:
    explicit PendingLevelTable(const std::filesystem::path& path);
    // A table already at hand.
    explicit PendingLevelTable(LevelTable table);

    // Waits for the read to end: the load as it ended.
    const LevelTableLoad& wait() const;
    // The table, once read and checked. Throws LevelTableUnavailable when it
    // could not be had.
    const LevelTable& table() const;

    ~PendingLevelTable();
    PendingLevelTable(const PendingLevelTable&) = delete;
    PendingLevelTable& operator=(const PendingLevelTable&) = delete;

private:
    std::shared_future<LevelTableLoad> load_;
    std::thread reader_; // joined when done with
};

} // namespace vededa
