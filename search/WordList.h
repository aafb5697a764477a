#pragma once

#include "search/LargeBuffer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vededa {

// The word list: one byte buffer holding the file's text plus the offset at
// which each entry starts. There is no allocation per entry, so a list costs
// its file size plus four bytes per line.
//
// The offsets are worked out when first needed, not at load, and so is the
// number of entries: a Contains pass looks for its fragment in the text as a
// whole and never needs them, and in a one-off search from the command line
// making them was as much work as all the rest of the run.
//
// Line rules: CR, LF and CR+LF each end an entry; LF followed by CR is two
// breaks (an empty entry between); a zero byte ends the text; a break at the
// very end adds no empty entry. Bytes are kept as they are, a byte-order mark
// included.
class WordList {
public:
    // Offsets are 32-bit, so the text before the first zero byte must fit in
    // this many bytes.
    static constexpr std::uint64_t kMaxBytes = UINT32_MAX;

    WordList() = default;

    // Takes the file's bytes as the list. The buffer is rewritten in place
    // so that every entry is followed by a single LF. Returns an empty list
    // when the text is over kMaxBytes.
    static WordList fromBuffer(ByteBuffer bytes);
    static WordList fromText(std::string_view text);
    // The list fromBuffer makes of `text` when that already follows its line
    // rules' outcome: no CR and no zero byte. Nothing is copied: the list
    // reads `text` where it is, so `text` must outlive it.
    static WordList borrowing(std::string_view text);

    static bool fitsOffsets(std::uint64_t textBytes) noexcept { return textBytes <= kMaxBytes; }

    // Counted on first use: one pass over the text.
    std::size_t count() const noexcept
    {
        if (count_ == kNotCounted)
            count_ = countEntries();
        return count_;
    }
    // Whether the table of where entries start has been made (by a pass or
    // by at()); a pass that would otherwise find the entries itself may
    // take the table instead.
    bool entriesLocated() const noexcept { return empty_ || starts_.size() != 0; }
    // A text that is not empty holds at least one entry, so this needs no
    // count.
    bool empty() const noexcept { return empty_; }

    // The entry at `index` (0-based). Valid as long as the list lives.
    std::string_view at(std::size_t index) const
    {
        const std::uint32_t* starts = entryStarts(); // counts the entries too
        const std::uint32_t begin = starts[index];
        const std::size_t end = index + 1 < count_ ? starts[index + 1] - 1 : lastEnd_;
        return {data_ + begin, end - begin};
    }

    // The number of the entry that starts at `offset` in text() (or, for an
    // offset inside an entry, of that entry), looked for from entry `hint`
    // onwards for a few entries, then by a binary search over the table of
    // where entries start (made here if not yet made). For callers that ask
    // about entries in list order and keep the last number as the hint: each
    // such call costs a few nanoseconds. `offset` must lie within text().
    std::size_t indexOfEntryAt(std::size_t offset, std::size_t hint) const
    {
        constexpr std::size_t kWalk = 8;
        const std::uint32_t* starts = entryStarts(); // counts the entries too
        const std::size_t entries = count_;
        if (hint < entries && starts[hint] <= offset) {
            const std::size_t stop = std::min(entries, hint + kWalk);
            for (std::size_t i = hint; i < stop; ++i) {
                if (i + 1 == entries || starts[i + 1] > offset)
                    return i;
            }
        }
        return static_cast<std::size_t>(std::upper_bound(starts, starts + entries, offset) - starts) - 1;
    }

    // Calls `visit` with every entry in list order; the fast way through the
    // whole list. Entries a few dozen ahead are announced to the processor,
    // so that on a list far larger than its caches their bytes are already
    // on the way when a rule looks at them (without this, a pass over ten
    // times the list took up to twenty times as long, not ten).
    template <class Visit>
    void forEachEntry(Visit&& visit) const
    {
        forEachEntryIn(0, count(), visit);
    }

    // The same for the entries from index `first` up to, not including,
    // `last` (at most count()).
    template <class Visit>
    void forEachEntryIn(std::size_t first, std::size_t last, Visit&& visit) const
    {
        constexpr std::size_t kAhead = 64;
        if (empty_ || first >= last)
            return;
        const char* text = data_;
        const std::uint32_t* starts = entryStarts(); // counts the entries too
        const std::size_t entries = count_;
        const std::size_t announced = std::min(last, entries > kAhead ? entries - kAhead : 0);
        std::size_t i = first;
        for (; i < announced; ++i) {
            prefetch(text + starts[i + kAhead]);
            visit(std::string_view(text + starts[i], starts[i + 1] - 1 - starts[i]));
        }
        for (; i < last && i + 1 < entries; ++i)
            visit(std::string_view(text + starts[i], starts[i + 1] - 1 - starts[i]));
        if (i < last)
            visit(std::string_view(text + starts[entries - 1], lastEnd_ - starts[entries - 1]));
    }

    // Every entry in list order, each but the last followed by one LF: the
    // whole list in one piece, for scans that look at all entries at once.
    std::string_view text() const noexcept { return {data_, lastEnd_}; }

    // The entries that hold a byte above 0x7F, in order: the index of each
    // and how many characters it has (TextOps.h), followed by one of no
    // characters at count(). Found on first use (with the table of where
    // entries start), in one pass over the text: the plain passes, which
    // count characters, run through the entries between these (plain ASCII,
    // nearly all of most lists) byte by byte as fast as ever, and need not
    // count these again on every search.
    struct HighByteEntry {
        std::uint32_t index;
        std::uint32_t characters;
    };
    const HighByteEntry* highByteEntries() const;

    // Bytes held: the text buffer and, once made, the offset tables.
    std::size_t memoryBytes() const noexcept;

private:
    static constexpr std::size_t kNotCounted = SIZE_MAX;

    const std::uint32_t* entryStarts() const
    {
        if (starts_.size() == 0 && !empty_)
            findEntryStarts();
        return starts_.data();
    }
    void findEntryStarts() const;
    std::size_t countEntries() const noexcept;

    // A hint that `at` will be read soon; no effect on what the program does.
    static void prefetch(const char* at) noexcept
    {
#if defined(__GNUC__) || defined(__clang__)
        __builtin_prefetch(at);
#else
        (void)at;
#endif
    }

    // The text: in text_ when the list holds it, elsewhere when it borrows it.
    ByteBuffer text_;
    const char* data_ = nullptr;
    std::size_t lastEnd_ = 0;
    bool empty_ = true;
    // kNotCounted until first needed.
    mutable std::size_t count_ = 0;
    // Empty until first needed, then where each of the count_ entries starts.
    mutable LargeBuffer<std::uint32_t> starts_;
    // Empty until first needed, then highByteEntries().
    mutable std::vector<HighByteEntry> highByteEntries_;
};

} // namespace vededa
