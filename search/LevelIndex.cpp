#include "search/WordLevels.h"

#include "search/internal/LevelScan.h"

#include <algorithm>

namespace vededa {

using namespace levelscan;

// Each slot holds a word's offset in its low 28 bits and four more bits of its
// hash in the top ones, so that a slot held by another word is passed over
// without reading that word's bytes fifteen times in sixteen. Offset 0 is never
// a word's (a level line comes first), so 0 marks an empty slot.
namespace {

constexpr std::uint32_t kOffsetBits = 28;
constexpr std::uint32_t kOffsetMask = (std::uint32_t{1} << kOffsetBits) - 1;

std::uint32_t slotTag(std::uint64_t hash) noexcept
{
    return static_cast<std::uint32_t>(hash >> 60) << kOffsetBits;
}

} // namespace

LevelIndex::LevelIndex(LevelTable table) : table_(std::move(table))
{
    if (table_.empty())
        return;
    // At most two thirds full, so that a lookup of an entry the table does not
    // hold ends after a few slots, and never full (a lookup ends at an empty
    // slot).
    slots_ = LargeBuffer<std::uint32_t>(roundUpToPowerOfTwo(table_.count() + table_.count() / 2 + 1));
    std::fill(slots_.data(), slots_.data() + slots_.size(), 0u);
    std::uint32_t* slots = slots_.data();
    const std::size_t mask = slots_.size() - 1;
    const std::string_view all = table_.text();
    const char* base = all.data();
    forEachLine(base, table_.sections_.front().start, all.size(), [&](std::size_t start, std::size_t size) {
        const std::string_view word = all.substr(start, size);
        if (!canBeWord(word))
            return;
        const std::uint64_t hash = start + 8 <= all.size() ? wordHash(base + start, size) : entryHash(word);
        const std::uint32_t tag = slotTag(hash);
        std::size_t slot = hash & mask;
        for (; slots[slot] != 0; slot = (slot + 1) & mask) {
            const std::uint32_t held = slots[slot];
            if ((held & ~kOffsetMask) == tag && all.compare(held & kOffsetMask, size + 1, base + start, size + 1) == 0)
                return; // a word met again, under a larger level
        }
        slots[slot] = tag | static_cast<std::uint32_t>(start);
    });
}

std::optional<WordLevel> LevelIndex::levelOf(std::string_view entry) const noexcept
{
    if (slots_.size() == 0 || !canBeWord(entry))
        return std::nullopt;
    const std::string_view all = table_.text();
    const std::uint64_t hash = entryHash(entry);
    const std::uint32_t tag = slotTag(hash);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t held = slots_.data()[slot];
        if (held == 0)
            return std::nullopt;
        if ((held & ~kOffsetMask) != tag)
            continue;
        const std::size_t at = held & kOffsetMask;
        // The word is followed by its line end: a longer word that begins
        // with the entry is not it.
        if (all.size() - at > entry.size() && all[at + entry.size()] == kLineEnd
            && all.compare(at, entry.size(), entry) == 0)
            return table_.levelAt(at);
    }
}

std::size_t LevelIndex::memoryBytes() const noexcept
{
    return table_.memoryBytes() + slots_.capacity() * sizeof(std::uint32_t);
}

} // namespace vededa
