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
// each slot holding a part of an entry's hash and its index, so that a line
// found in it is compared with it at once; and before it a filter of their
// quickHash that nearly every line of the table, held by no entry, fails at
// the cost of one load and a bit test.
class EntrySet {
public:
    static constexpr std::size_t kNone = SIZE_MAX;

    // Takes the entries' places, not their bytes: `entries` must outlive it.
    explicit EntrySet(std::span<const std::string_view> entries) : entries_(entries.data())
    {
        // At most three quarters full.
        slots_.assign(roundUpToPowerOfTwo(entries.size() + entries.size() / 3 + 1), Slot{});
        words_.assign(roundUpToPowerOfTwo(std::clamp(entries.size() * kBitsPerEntry / 64, kLeastWords, kMostWords)), 0);
        const Probe probe = this->probe();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const std::string_view entry = entries[i];
            if (!canBeWord(entry))
                continue;
            const std::uint64_t hash = entryHash(entry);
            if (const std::size_t earlier = probe.find(hash, entry); earlier != kNone) {
                repeats_.push_back({i, earlier});
                continue;
            }
            std::size_t slot = hash & probe.slotMask;
            while (slots_[slot].entry != 0)
                slot = (slot + 1) & probe.slotMask;
            slots_[slot] = {tagOf(hash), static_cast<std::uint32_t>(i + 1)};
            const std::uint64_t quick = quickHash(entry);
            words_[wordOf(quick, words_.size() - 1)] |= std::uint64_t{1} << bitOf(quick);
        }
    }

private:
    struct Slot {
        std::uint32_t tag = 0; // tagOf the entry's hash
        std::uint32_t entry = 0; // index + 1; 0 for an empty slot
    };

    // The hash's top bits: the slot is chosen by its bottom ones.
    static std::uint32_t tagOf(std::uint64_t hash) noexcept { return static_cast<std::uint32_t>(hash >> 32); }

    // Where the filter keeps `quick`: a word chosen by bits 40 to 57 (by a
    // mask, so that the pass's one variable shift is the bit's) and in it the
    // bit the top six choose. A product's top bits depend on all of its
    // factors' bits; its low ones only on their low ones.
    static std::size_t wordOf(std::uint64_t quick, std::size_t wordMask) noexcept
    {
        return static_cast<std::size_t>(quick >> 40) & wordMask;
    }
    static unsigned bitOf(std::uint64_t quick) noexcept { return static_cast<unsigned>(quick >> 58); }

public:
    // What a pass needs to look a line up, copied into the pass: plain
    // values it keeps in registers, where members would be read again from
    // memory after every store of a level (a byte, which may alias anything).
    struct Probe {
        const std::uint64_t* words;
        std::size_t wordMask;
        const Slot* slots;
        std::size_t slotMask;
        const std::string_view* entries;

        // 0 for nearly every word no entry is (the filter's bit for its
        // quickHash is clear), else 1.
        std::size_t mayHold(std::uint64_t quick) const noexcept
        {
            return static_cast<std::size_t>(words[wordOf(quick, wordMask)] >> bitOf(quick) & 1);
        }

        const Slot* slotOf(std::uint64_t hash) const noexcept { return slots + (hash & slotMask); }

        // The index of the entry that is `word` (whose entryHash is `hash`),
        // or kNone.
        std::size_t find(std::uint64_t hash, std::string_view word) const noexcept
        {
            const std::uint32_t tag = tagOf(hash);
            for (std::size_t slot = hash & slotMask; slots[slot].entry != 0; slot = (slot + 1) & slotMask) {
                const Slot held = slots[slot];
                if (held.tag == tag && entries[held.entry - 1] == word)
                    return held.entry - 1;
            }
            return kNone;
        }
    };

    Probe probe() const noexcept
    {
        return {words_.data(), words_.size() - 1, slots_.data(), slots_.size() - 1, entries_};
    }

    // Entries that repeat an earlier one take its level.
    void copyToRepeats(std::vector<std::optional<WordLevel>>& levels) const
    {
        for (const Repeat& repeat : repeats_)
            levels[repeat.entry] = levels[repeat.earlier];
    }

private:
    // 64 to 128 bits for each entry (the sizes are powers of two), so that
    // about one line in 100 that no entry is goes on to the full test (at one
    // in 16 those tests took a third of the pass); 256 KiB for 17,000
    // entries, at most 2 MiB.
    static constexpr std::size_t kBitsPerEntry = 64;
    static constexpr std::size_t kLeastWords = 64;
    static constexpr std::size_t kMostWords = std::size_t{1} << 18;

    const std::string_view* entries_;
    std::vector<Slot> slots_;
    std::vector<std::uint64_t> words_; // the filter (wordOf, bitOf)
    struct Repeat {
        std::size_t entry;
        std::size_t earlier; // the first entry it repeats
    };
    std::vector<Repeat> repeats_; // few: a search lists each entry once
};

constexpr WordLevel kNoLevel = 0xFF;

constexpr std::size_t kCandidateBatch = 64;

// A line of the table that passed the filter.
struct Candidate {
    std::uint32_t start;
    std::uint32_t length;
};

// The `count` candidates of `batch` looked up, `found(entry, start)` called
// for each that is an entry. Apart from the loop that fills the batch, and
// given all it needs as values: a lambda that took them by reference kept
// them, and the loop's count, in memory, which made each line wait for the
// store of the one before it.
template <class Found>
[[gnu::noinline]] void lookUpCandidates(const char* base, std::size_t size, const EntrySet::Probe probe,
                                        const Candidate* batch, std::size_t count, Found& found)
{
    constexpr std::size_t kAhead = 8;
    std::uint64_t hashes[kCandidateBatch];
    for (std::size_t i = 0; i < count; ++i) {
        const Candidate line = batch[i];
        hashes[i] = line.start + 8 <= size ? wordHash(base + line.start, line.length)
                                           : entryHash({base + line.start, line.length});
    }
    for (std::size_t i = 0; i < count + kAhead; ++i) {
        if (i < count)
            prefetch(probe.slotOf(hashes[i]));
        if (i >= kAhead) {
            const Candidate& line = batch[i - kAhead];
            const std::string_view word(base + line.start, line.length);
            if (const std::size_t entry = probe.find(hashes[i - kAhead], word); entry != EntrySet::kNone)
                found(entry, line.start);
        }
    }
}

// One part of a levelsOf pass: each line of `base[from, to)` hashed and looked
// up, `found(entry, start)` called for each that is an entry. Lines that are
// not words (comments, level lines) are hashed too: no entry that can be a
// word equals one of them. Everything the loop reads is a local value, so
// that it stays in registers.
//
// The lines that pass the filter are kept without a branch (each line is
// written down, and the count moves on only for those that pass) and looked
// up in batches, each one's slot asked for several lines ahead: the slots lie
// anywhere in a table larger than the cache, and looking each up as it came
// cost a wait for memory per match, half the pass for a search of 17,000
// matches.
template <class Found>
void findLines(const char* base, std::size_t size, std::size_t from, std::size_t to, const EntrySet::Probe probe,
               Found found)
{
    Candidate batch[kCandidateBatch + 1];
    std::size_t count = 0;
    std::size_t lineStart = from;
    std::size_t at = from;
    // Blocks whose every line leaves eight bytes to load at its start before
    // the text ends: one load for each line's first eight bytes.
    for (; at + 64 <= to && at + 72 <= size; at += 64) {
        for (std::uint64_t ends = lineEndBits(base + at); ends != 0; ends &= ends - 1) {
            const std::size_t end = at + static_cast<std::size_t>(std::countr_zero(ends));
            const std::size_t length = end - lineStart;
            batch[count] = {static_cast<std::uint32_t>(lineStart), static_cast<std::uint32_t>(length)};
            count += probe.mayHold(quickHash(firstEightAt(base + lineStart, length), length));
            lineStart = end + 1;
            if (count == kCandidateBatch) {
                lookUpCandidates(base, size, probe, batch, count, found);
                count = 0;
            }
        }
    }
    // The rest, the last few lines of the table among them (too near its end
    // for an eight-byte load).
    for (; at < to; ++at) {
        if (base[at] == kLineEnd) {
            const std::string_view word(base + lineStart, at - lineStart);
            batch[count] = {static_cast<std::uint32_t>(lineStart), static_cast<std::uint32_t>(word.size())};
            count += probe.mayHold(quickHash(word));
            lineStart = at + 1;
            if (count == kCandidateBatch) {
                lookUpCandidates(base, size, probe, batch, count, found);
                count = 0;
            }
        }
    }
    lookUpCandidates(base, size, probe, batch, count, found);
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
    std::promise<LevelTableLoad> loaded;
    std::shared_future<LevelTableLoad> load = loaded.get_future().share();
    try {
        reader_ = std::thread(
            [path](std::promise<LevelTableLoad> into) {
                try {
                    into.set_value(loadLevelTable(path, LevelTableBytes::Mapped));
                } catch (...) { // told where it is waited for, as std::async would
                    into.set_exception(std::current_exception());
                }
            },
            std::move(loaded));
        platform::startElsewhere(reader_);
        load_ = std::move(load);
    } catch (const std::system_error&) { // no thread to be had: read when first waited for
        load_ = std::async(std::launch::deferred, loadLevelTable, path, LevelTableBytes::Mapped).share();
    }
}

PendingLevelTable::~PendingLevelTable()
{
    if (reader_.joinable())
        reader_.join();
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
