#include "search/WordLevels.h"

#include "search/Platform.h"
#include "search/WordListFile.h"
#include "search/internal/LevelScan.h"
#include "search/internal/LevelTableCheck.h"

#include <atomic>
#include <cstring>
#include <new>
#include <system_error>

namespace vededa {

namespace {

using namespace levelscan;

// The entries to look for in one levelsOf pass: open addressing over them,
// each slot holding where an entry's bytes are, so that a line found in it is
// compared with them at once; and before it a bitmap of their quickHash that
// nearly every line of the table, held by no entry, fails at the cost of one
// bit test.
class EntrySet {
public:
    static constexpr std::size_t kNone = SIZE_MAX;

    // Takes the entries' places, not their bytes: `entries` must outlive it.
    explicit EntrySet(std::span<const std::string_view> entries)
    {
        // At most three quarters full.
        slots_.assign(roundUpToPowerOfTwo(entries.size() + entries.size() / 3 + 1), Slot{});
        const std::size_t bits = roundUpToPowerOfTwo(std::clamp(entries.size() * kBitsPerEntry, kLeastBits, kMostBits));
        bitShift_ = 64 - static_cast<unsigned>(std::countr_zero(bits));
        bits_.assign(bits / 64, 0);
        repeats_.assign(entries.size(), 0);
        const Probe probe = this->probe();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const std::string_view entry = entries[i];
            if (!canBeWord(entry))
                continue;
            const std::uint64_t hash = entryHash(entry);
            if (const std::size_t earlier = probe.find(hash, entry); earlier != kNone) {
                repeats_[i] = static_cast<std::uint32_t>(earlier + 1);
                continue;
            }
            std::size_t slot = hash & probe.slotMask;
            while (slots_[slot].entry != 0)
                slot = (slot + 1) & probe.slotMask;
            slots_[slot] = {entry.data(), static_cast<std::uint32_t>(entry.size()), static_cast<std::uint32_t>(i + 1)};
            const std::size_t bit = static_cast<std::size_t>(quickHash(entry) >> bitShift_);
            bits_[bit / 64] |= std::uint64_t{1} << (bit % 64);
        }
    }

private:
    struct Slot {
        const char* data = nullptr;
        std::uint32_t size = 0;
        std::uint32_t entry = 0; // index + 1; 0 for an empty slot
    };

public:
    // What a pass needs to look a line up, copied into the pass: plain
    // values it keeps in registers, where members would be read again from
    // memory after every store of a level (a byte, which may alias anything).
    struct Probe {
        const std::uint64_t* bits;
        unsigned bitShift;
        const Slot* slots;
        std::size_t slotMask;

        // False for nearly every word no entry is: the bitmap's bit for its
        // quickHash is clear.
        bool mayHold(std::uint64_t quick) const noexcept
        {
            const auto bit = static_cast<std::size_t>(quick >> bitShift);
            return (bits[bit / 64] >> (bit % 64) & 1) != 0;
        }

        const Slot* slotOf(std::uint64_t hash) const noexcept { return slots + (hash & slotMask); }

        // The index of the entry that is `word` (whose entryHash is `hash`),
        // or kNone.
        std::size_t find(std::uint64_t hash, std::string_view word) const noexcept
        {
            for (std::size_t slot = hash & slotMask; slots[slot].entry != 0; slot = (slot + 1) & slotMask) {
                const Slot& held = slots[slot];
                if (held.size == word.size() && std::memcmp(held.data, word.data(), word.size()) == 0)
                    return held.entry - 1;
            }
            return kNone;
        }
    };

    Probe probe() const noexcept { return {bits_.data(), bitShift_, slots_.data(), slots_.size() - 1}; }

    // Entries that repeat an earlier one take its level.
    void copyToRepeats(std::vector<std::optional<WordLevel>>& levels) const
    {
        for (std::size_t i = 0; i < repeats_.size(); ++i)
            if (repeats_[i] != 0)
                levels[i] = levels[repeats_[i] - 1];
    }

private:
    // One bit in 64 set for each entry, so that about one line in 64 that no
    // entry is goes on to the full test (at one in 16 those tests took a
    // third of the pass); at most 2 MiB.
    static constexpr std::size_t kBitsPerEntry = 64;
    static constexpr std::size_t kLeastBits = 4096;
    static constexpr std::size_t kMostBits = std::size_t{1} << 24;

    std::vector<Slot> slots_;
    std::vector<std::uint64_t> bits_; // by the top bits of quickHash
    unsigned bitShift_ = 0;
    std::vector<std::uint32_t> repeats_; // index + 1 of the earlier entry this one repeats, or 0
};

constexpr WordLevel kNoLevel = 0xFF;

// One part of a levelsOf pass: each line of `base[from, to)` hashed and looked
// up, `found(entry, start)` called for each that is an entry. Lines that are
// not words (comments, level lines) are hashed too: no entry that can be a
// word equals one of them. Everything the loop reads is a parameter, so that
// it stays in registers.
//
// The lines that pass the bitmap are looked up in batches, each one's slot
// asked for several lines ahead: the slots lie anywhere in a table larger
// than the cache, and looking each up as it came cost a wait for memory per
// match, half the pass for a search of 17,000 matches.
template <class Found>
void findLines(const char* base, std::size_t size, std::size_t from, std::size_t to, const EntrySet::Probe probe,
               Found found)
{
    struct Candidate {
        std::uint64_t hash;
        std::size_t start;
        std::size_t length;
    };
    constexpr std::size_t kBatch = 64;
    constexpr std::size_t kAhead = 8;
    Candidate batch[kBatch];
    std::size_t count = 0;
    const auto lookUp = [&] {
        for (std::size_t i = 0; i < count + kAhead; ++i) {
            if (i < count)
                prefetch(probe.slotOf(batch[i].hash));
            if (i >= kAhead) {
                const Candidate& line = batch[i - kAhead];
                const std::string_view word(base + line.start, line.length);
                if (const std::size_t entry = probe.find(line.hash, word); entry != EntrySet::kNone)
                    found(entry, line.start);
            }
        }
        count = 0;
    };
    forEachLine(base, from, to, [&](std::size_t start, std::size_t length) {
        std::uint64_t hash = 0;
        if (start + 8 <= size) {
            const std::uint64_t first = firstEightAt(base + start, length);
            if (!probe.mayHold(quickHash(first, length)))
                return;
            hash = wordHash(base + start, length, first);
        } else { // the last few lines of the table: too near its end for an eight-byte load
            const std::string_view word(base + start, length);
            if (!probe.mayHold(quickHash(word)))
                return;
            hash = entryHash(word);
        }
        batch[count++] = {hash, start, length};
        if (count == kBatch)
            lookUp();
    });
    lookUp();
}

} // namespace

LevelTableParse LevelTable::parse(ByteBuffer bytes)
{
    return parse(platform::FileView(std::move(bytes)));
}

LevelTableParse LevelTable::parse(platform::FileView bytes)
{
    const std::string_view text(bytes.data(), bytes.size());
    if (text.size() > kMaxBytes)
        return LevelTableError{lineNumberAt(text, kMaxBytes),
                               "the table goes on past " + std::to_string(kMaxBytes) + " bytes"};
    LevelTableCheck check = checkLevelTable(text);
    if (check.error)
        return std::move(*check.error);
    LevelTable table;
    for (const LevelTableCheck::Section& section : check.sections)
        table.sections_.push_back({section.start, section.level});
    table.words_ = check.words;
    table.text_ = std::move(bytes);
    return table;
}

LevelTableParse LevelTable::fromText(std::string_view text)
{
    ByteBuffer bytes(text.size());
    if (!text.empty()) // an empty buffer has no memory to copy to
        std::memcpy(bytes.data(), text.data(), text.size());
    return parse(std::move(bytes));
}

WordLevel LevelTable::levelAt(std::size_t offset) const noexcept
{
    const auto after = std::upper_bound(sections_.begin(), sections_.end(), offset,
                                        [](std::size_t at, const Section& section) { return at < section.start; });
    return after == sections_.begin() ? sections_.front().level : std::prev(after)->level;
}

std::vector<std::optional<WordLevel>> LevelTable::levelsOf(std::span<const std::string_view> entries) const
{
    std::vector<std::optional<WordLevel>> levels(entries.size());
    if (empty() || entries.empty())
        return levels;
    const EntrySet wanted(entries);
    const std::string_view all = text();
    const char* base = all.data();
    // Each worker keeps its smallest level for each entry, kNoLevel where it
    // found none (a word may stand under two levels, in two stretches).
    const std::vector<std::size_t> bounds = stretchBounds(all, sections_.front().start);
    const std::size_t workers = workerCount(all.size());
    std::vector<std::vector<WordLevel>> found(workers, std::vector<WordLevel>(entries.size(), kNoLevel));
    const EntrySet::Probe probe = wanted.probe();
    std::atomic<std::size_t> next{0};
    inParallel(workers, [&, base, size = all.size()](std::size_t worker) noexcept {
        WordLevel* levelOfEntry = found[worker].data();
        for (std::size_t stretch; (stretch = next.fetch_add(1, std::memory_order_relaxed)) + 1 < bounds.size();)
            findLines(base, size, bounds[stretch], bounds[stretch + 1], probe,
                      [&](std::size_t entry, std::size_t start) {
                          levelOfEntry[entry] = std::min(levelOfEntry[entry], levelAt(start));
                      });
    });
    for (std::size_t i = 0; i < entries.size(); ++i) {
        WordLevel smallest = kNoLevel;
        for (const std::vector<WordLevel>& part : found)
            smallest = std::min(smallest, part[i]);
        if (smallest != kNoLevel)
            levels[i] = smallest;
    }
    wanted.copyToRepeats(levels);
    return levels;
}

std::size_t LevelTable::memoryBytes() const noexcept
{
    return text_.memoryBytes() + sections_.capacity() * sizeof(Section);
}

std::string levelText(std::optional<WordLevel> level)
{
    return level ? std::to_string(*level) : std::string("-");
}

LevelTableLoad loadLevelTable(const std::filesystem::path& path, LevelTableBytes how)
{
    LevelTableLoad result;
    if (!platform::fileExists(path)) {
        result.status = LevelTableLoad::Status::Missing;
        result.message = missingFileMessage(path);
        return result;
    }
    try {
        platform::FileViewResult bytes;
        if (how == LevelTableBytes::Mapped) {
            bytes = platform::viewWholeFile(path, LevelTable::kMaxBytes);
        } else {
            platform::FileBytes read = platform::readWholeFile(path, LevelTable::kMaxBytes);
            bytes.error = std::move(read.error);
            bytes.bytes = platform::FileView(std::move(read.bytes));
        }
        if (!bytes.ok()) {
            result.status = LevelTableLoad::Status::Unreadable;
            result.message = cannotOpenMessage(path, bytes.error);
            return result;
        }
        LevelTableParse parsed = LevelTable::parse(std::move(bytes.bytes));
        if (auto* error = std::get_if<LevelTableError>(&parsed)) {
            result.status = LevelTableLoad::Status::Malformed;
            result.message = malformedLevelTableMessage(path, error->line, error->what);
            return result;
        }
        result.table = std::move(std::get<LevelTable>(parsed));
    } catch (const std::bad_alloc&) {
        result.status = LevelTableLoad::Status::Unreadable;
        result.message = cannotOpenMessage(path, "Out of memory");
    }
    return result;
}

PendingLevelTable::PendingLevelTable(const std::filesystem::path& path)
{
    try {
        load_ = std::async(std::launch::async, loadLevelTable, path, LevelTableBytes::Mapped).share();
    } catch (const std::system_error&) {
        load_ = std::async(std::launch::deferred, loadLevelTable, path, LevelTableBytes::Mapped).share();
    }
}

PendingLevelTable::PendingLevelTable(LevelTable table)
{
    std::promise<LevelTableLoad> had;
    LevelTableLoad load;
    load.table = std::move(table);
    had.set_value(std::move(load));
    load_ = had.get_future().share();
}

const LevelTableLoad& PendingLevelTable::wait() const
{
    return load_.get();
}

const LevelTable& PendingLevelTable::table() const
{
    const LevelTableLoad& load = wait();
    if (load.status != LevelTableLoad::Status::Loaded)
        throw LevelTableUnavailable(load.message);
    return load.table;
}

} // namespace vededa
