#pragma once

#include "search/SearchOptions.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vededa {

class WorkMeter;

// Finds a lower-cased needle in a long text with A-Z folded, sixteen bytes at
// a time: each step tests sixteen positions at once for the needle's first,
// second and last bytes (in either case) and compares the whole needle only
// where all three agree. The compiler's generic vectors, then plain 64-bit
// arithmetic for the last stretch; no processor-specific instructions.
class FoldedFinder {
public:
    // `lowered` must be lower-cased already and not empty.
    explicit FoldedFinder(std::string_view lowered);

    // Where a long needle's compares are told (each one that fails, by the
    // needle's length): a needle of 100,000 bytes over an entry of as many
    // like bytes fails that often at every start. Null: told nowhere.
    void countIn(WorkMeter* meter) noexcept { meter_ = meter; }

    // Position of the first occurrence at or after `from`, or npos (also
    // once the meter says to stop). With a meter, the text goes in pieces of
    // a budget each, every piece's bytes told: one huge entry without a find
    // is no stretch without event points.
    std::size_t find(std::string_view text, std::size_t from) const;

private:
    std::size_t findWhole(std::string_view text, std::size_t from) const;
    bool matchesAt(const char* at) const noexcept;
    std::size_t findTail(std::string_view text, std::size_t from) const;

    std::string needle_;
    // Byte b stands for needle byte q when (b | fold) == q: the fold sets the
    // case bit only where q is a letter a-z, so 'A' and 'a' both give 'a'
    // while '@' stays apart from '`'. Each value repeats over eight bytes.
    std::uint64_t firstFold_ = 0;
    std::uint64_t firstWanted_ = 0;
    std::uint64_t secondFold_ = 0;
    std::uint64_t secondWanted_ = 0;
    std::uint64_t lastFold_ = 0;
    std::uint64_t lastWanted_ = 0;
    // Offsets of the second and last bytes tested (0 when the needle is too
    // short to have them: testing the first byte again changes nothing).
    std::size_t secondOffset_ = 0;
    std::size_t lastOffset_ = 0;
    WorkMeter* meter_ = nullptr;
};

class MatchSink;

// Contains, Begins With and Ends With as searches of the whole list at once.
// The list's text holds every entry followed by a single LF (the last one by
// the end of the text), so for a fragment without LF:
//   - an entry contains it exactly when an occurrence in the text lies in
//     that entry, since no occurrence can span an LF;
//   - an entry begins with it exactly when it follows the start of the text
//     or an LF;
//   - an entry ends with it exactly when an LF or the end of the text follows.
// Finding those occurrences with FoldedFinder skips the entries that cannot
// match sixteen bytes at a time, needs no table of where entries start, and
// lists the same strings in the same order as testing entry by entry. An
// entry found is listed only when its length is within the bounds.
class FragmentScan {
public:
    // Whether `lowered` (the lower-cased query) can be searched this way: not
    // empty (the empty query has rules of its own) and without LF.
    static bool applies(std::string_view lowered) noexcept;

    // With `meter`, the finders' failed compares are told to it (the scan's
    // own bytes are told by whoever hands it its text, in slices).
    FragmentScan(std::string_view text, const LengthBounds& lengths, WorkMeter* meter = nullptr) noexcept
        : text_(text), lengths_(lengths), meter_(meter)
    {
    }

    // Each hands the matching entries to `sink` in list order, until it says
    // to stop, and returns how many it listed.
    std::size_t listContaining(std::string_view lowered, MatchSink& sink) const;
    std::size_t listBeginningWith(std::string_view lowered, MatchSink& sink) const;
    std::size_t listEndingWith(std::string_view lowered, MatchSink& sink) const;
    // The entries holding every byte of `lowered` (lower-cased bytes, none
    // an LF, at most kMostHeldBytes; not empty), each in either case for a
    // letter. The first is looked for with the library's memchr, faster than
    // any run is found, which pays where that byte is rare in the list; the
    // others are looked for in each entry found, in the same reads that find
    // where it begins and ends.
    static constexpr std::size_t kMostHeldBytes = 3;
    std::size_t listHoldingBytes(std::string_view lowered, MatchSink& sink) const;

    // How many entries each of the three would list with every length
    // admitted, handing none on. Begins With and Ends With count their
    // finds alone (each is a break that starts or ends one entry). Contains
    // takes sixteen possible starts at a time and counts, 64 bytes at a
    // time, the entries holding one, with no step per entry: where most
    // entries hold the fragment (a common letter), that is what costs.
    std::size_t countContaining(std::string_view lowered) const noexcept;
    std::size_t countBeginningWith(std::string_view lowered) const noexcept;
    std::size_t countEndingWith(std::string_view lowered) const noexcept;
    // The entries of the text (the empty query's matches): its LFs, and one.
    std::size_t countEntries() const noexcept;

private:
    // Where the entry holding `inside` begins and ends. With a meter, a huge
    // entry is crossed in pieces, each one's bytes told; once the meter says
    // to stop, the text's start or end is answered (the run's sink then
    // lists nothing more).
    std::size_t entryBegin(std::size_t inside) const;
    std::size_t entryEnd(std::size_t inside) const;
    std::size_t entryBeginFrom(std::size_t inside, std::size_t lowest) const noexcept;
    std::size_t entryEndFrom(std::size_t inside, std::size_t highest) const noexcept;
    // Lists the entry from `begin` to `end` when its length is admitted,
    // counting it in `listed`; returns whether the sink goes on.
    bool listEntry(std::size_t begin, std::size_t end, MatchSink& sink, std::size_t& listed) const;

    FoldedFinder finderOf(std::string_view lowered) const
    {
        FoldedFinder finder(lowered);
        finder.countIn(meter_);
        return finder;
    }

    std::string_view text_;
    LengthBounds lengths_;
    WorkMeter* meter_;
};

} // namespace vededa
