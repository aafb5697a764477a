#include "search/internal/FragmentScan.h"

#include "search/MatchSink.h"
#include "search/TextOps.h"
#include "search/WorkMeter.h"
#include "search/internal/EntryScan.h"
#include "search/internal/Swar.h"
#include "search/internal/Vector16.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

namespace vededa {

namespace {

using namespace swar;
using namespace vector16;

} // namespace

FoldedFinder::FoldedFinder(std::string_view lowered) : needle_(lowered)
{
    secondOffset_ = needle_.size() > 1 ? 1 : 0;
    lastOffset_ = needle_.size() > 2 ? needle_.size() - 1 : secondOffset_;
    firstFold_ = repeated(foldFor(needle_[0]));
    firstWanted_ = repeated(static_cast<unsigned char>(needle_[0]));
    secondFold_ = repeated(foldFor(needle_[secondOffset_]));
    secondWanted_ = repeated(static_cast<unsigned char>(needle_[secondOffset_]));
    lastFold_ = repeated(foldFor(needle_[lastOffset_]));
    lastWanted_ = repeated(static_cast<unsigned char>(needle_[lastOffset_]));
}

bool FoldedFinder::matchesAt(const char* at) const noexcept
{
    return equalsFolded(std::string_view(at, needle_.size()), needle_);
}

// This loop runs over the whole list for Contains, Begins With and Ends With,
// and how fast it ran depended by up to a tenth on where the linker happened
// to place it among the other code (seen between builds that changed only
// unrelated functions), so it starts on a 64-byte boundary.
#if defined(__GNUC__) || defined(__clang__)
#  define VEDEDA_ON_64_BYTE_BOUNDARY __attribute__((aligned(64)))
#else
#  define VEDEDA_ON_64_BYTE_BOUNDARY
#endif
// A piece's reach goes the needle's length - 1 bytes past its end, so that
// an occurrence starting in the piece and crossing its end is found in it.
std::size_t FoldedFinder::find(std::string_view text, std::size_t from) const
{
    if (meter_ == nullptr)
        return findWhole(text, from);
    const std::size_t length = needle_.size();
    while (from <= text.size() && text.size() - from >= length) {
        const std::size_t piece = std::min(WorkMeter::kBudget, text.size() - from);
        const std::size_t reach = std::min(text.size(), from + piece + length - 1);
        const std::size_t found = findWhole(text.substr(0, reach), from);
        if (found != std::string_view::npos)
            return found;
        if (!meter_->worked(piece))
            return std::string_view::npos;
        from += piece;
    }
    return std::string_view::npos;
}

VEDEDA_ON_64_BYTE_BOUNDARY std::size_t FoldedFinder::findWhole(std::string_view text, std::size_t from) const
{
    const std::size_t length = needle_.size();
    if (from > text.size() || text.size() - from < length)
        return std::string_view::npos;
    const char* base = text.data();
    const std::size_t lastStart = text.size() - length;

    // Blocks of sixteen candidate starts, then of eight; the loads for the
    // last byte reach lastOffset_ bytes further, so a block needs that much
    // more text.
    std::size_t at = from;
    const Bytes16 firstFold = splat16(static_cast<unsigned char>(firstFold_));
    const Bytes16 firstWanted = splat16(static_cast<unsigned char>(firstWanted_));
    const Bytes16 secondFold = splat16(static_cast<unsigned char>(secondFold_));
    const Bytes16 secondWanted = splat16(static_cast<unsigned char>(secondWanted_));
    const Bytes16 lastFold = splat16(static_cast<unsigned char>(lastFold_));
    const Bytes16 lastWanted = splat16(static_cast<unsigned char>(lastWanted_));
    for (; at + 16 + lastOffset_ <= text.size() && at <= lastStart; at += 16) {
        const Bytes16 same = ((load16(base + at) | firstFold) == firstWanted)
            & ((load16(base + at + secondOffset_) | secondFold) == secondWanted)
            & ((load16(base + at + lastOffset_) | lastFold) == lastWanted);
        std::uint64_t halves[2];
        std::memcpy(halves, &same, sizeof halves);
        if ((halves[0] | halves[1]) == 0)
            continue;
        for (std::size_t half = 0; half < 2; ++half) {
            // Each byte is all ones or zero: its top bit flags it.
            std::uint64_t candidates = halves[half] & repeated(0x80);
            while (candidates != 0) {
                const std::size_t offset = firstFlagged(candidates);
                const std::size_t start = at + 8 * half + offset;
                if (start > lastStart)
                    return std::string_view::npos;
                if (matchesAt(base + start))
                    return start;
                if (meter_ != nullptr && !meter_->worked(length))
                    return std::string_view::npos;
                candidates = withoutFirst(candidates, offset);
            }
        }
    }
    for (; at + 8 + lastOffset_ <= text.size() && at <= lastStart; at += 8) {
        const std::uint64_t differs = ((load(base + at) | firstFold_) ^ firstWanted_)
            | ((load(base + at + secondOffset_) | secondFold_) ^ secondWanted_)
            | ((load(base + at + lastOffset_) | lastFold_) ^ lastWanted_);
        std::uint64_t candidates = zeroBytes(differs);
        while (candidates != 0) {
            const std::size_t offset = firstFlagged(candidates);
            const std::size_t start = at + offset;
            if (start > lastStart)
                return std::string_view::npos;
            if (matchesAt(base + start))
                return start;
            if (meter_ != nullptr && !meter_->worked(length))
                return std::string_view::npos;
            candidates = withoutFirst(candidates, offset);
        }
    }
    return findTail(text, at);
}

// The last few starts, byte by byte.
std::size_t FoldedFinder::findTail(std::string_view text, std::size_t from) const
{
    const std::size_t lastStart = text.size() - needle_.size();
    for (std::size_t start = from; start <= lastStart; ++start) {
        if (matchesAt(text.data() + start))
            return start;
        if (meter_ != nullptr && !meter_->worked(needle_.size()))
            return std::string_view::npos;
    }
    return std::string_view::npos;
}

namespace {
constexpr auto npos = std::string_view::npos;
}

bool FragmentScan::applies(std::string_view lowered) noexcept
{
    return !lowered.empty() && lowered.find('\n') == npos;
}

std::size_t FragmentScan::entryBegin(std::size_t inside) const
{
    if (meter_ == nullptr)
        return entryBeginFrom(inside, 0);
    for (;;) {
        const std::size_t lowest = inside > WorkMeter::kBudget ? inside - WorkMeter::kBudget : 0;
        const std::size_t begin = entryBeginFrom(inside, lowest);
        if (begin > lowest || lowest == 0 || (text_[lowest - 1] == '\n'))
            return begin;
        if (!meter_->worked(inside - lowest))
            return 0;
        inside = lowest;
    }
}

std::size_t FragmentScan::entryEnd(std::size_t inside) const
{
    const std::size_t size = text_.size();
    if (meter_ == nullptr)
        return entryEndFrom(inside, size);
    for (;;) {
        const std::size_t highest = size - inside > WorkMeter::kBudget ? inside + WorkMeter::kBudget : size;
        const std::size_t end = entryEndFrom(inside, highest);
        if (end < highest || highest == size)
            return end;
        if (!meter_->worked(highest - inside))
            return size;
        inside = highest;
    }
}

// Where the entry holding text position `inside` begins: after the LF before
// it, or at `lowest` if there is none after that (the start of the text, or
// of a piece of it). Entries are short, so eight bytes at a time from there
// costs less than a call into the library.
std::size_t FragmentScan::entryBeginFrom(std::size_t inside, std::size_t lowest) const noexcept
{
    const char* const data = text_.data();
    std::size_t at = inside; // no LF from here to `inside`
    for (; at >= lowest + 8; at -= 8) {
        const std::uint64_t flags = zeroBytes(load(data + at - 8) ^ repeated('\n'));
        if (flags != 0)
            return at - 8 + lastFlagged(flags) + 1;
    }
    for (; at > lowest; --at) {
        if (data[at - 1] == '\n')
            return at;
    }
    return lowest;
}

// Where the entry holding text position `inside` ends: at the LF after it, or
// at `highest` if there is none before that (the end of the text, or of a
// piece of it).
std::size_t FragmentScan::entryEndFrom(std::size_t inside, std::size_t highest) const noexcept
{
    const char* const data = text_.data();
    std::size_t at = inside;
    for (; at + 8 <= highest; at += 8) {
        const std::uint64_t flags = zeroBytes(load(data + at) ^ repeated('\n'));
        if (flags != 0)
            return at + firstFlagged(flags);
    }
    for (; at < highest; ++at) {
        if (data[at] == '\n')
            return at;
    }
    return highest;
}

bool FragmentScan::listEntry(std::size_t begin, std::size_t end, MatchSink& sink, std::size_t& listed) const
{
    const std::string_view entry = text_.substr(begin, end - begin);
    if (!lengths_.admitsEntry(entry))
        return true;
    ++listed;
    return sink.matched(Match::of(entry));
}

std::size_t FragmentScan::listContaining(std::string_view lowered, MatchSink& sink) const
{
    const FoldedFinder finder = finderOf(lowered);
    std::size_t listed = 0;
    for (std::size_t hit = finder.find(text_, 0); hit != npos;) {
        const std::size_t end = entryEnd(hit);
        if (!listEntry(entryBegin(hit), end, sink, listed))
            break;
        // The rest of this entry need not be searched: it is listed once.
        hit = end == text_.size() ? npos : finder.find(text_, end + 1);
    }
    return listed;
}

namespace {

// Where `byte` is next at or after `from` in `text`, or npos. With a meter,
// in pieces of a budget each, every one's bytes told; npos once it says to
// stop.
std::size_t nextByte(std::string_view text, char byte, std::size_t from, WorkMeter* meter)
{
    for (; meter != nullptr && from < text.size() && text.size() - from > WorkMeter::kBudget;
         from += WorkMeter::kBudget) {
        const void* found = std::memchr(text.data() + from, byte, WorkMeter::kBudget);
        if (found != nullptr)
            return static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
        if (!meter->worked(WorkMeter::kBudget))
            return npos;
    }
    if (from >= text.size())
        return npos;
    const void* found = std::memchr(text.data() + from, byte, text.size() - from);
    return found == nullptr ? npos : static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
}

// A byte to look for in either case: byte b is it when (b | fold) == byte.
struct HeldByte {
    std::uint64_t fold;
    std::uint64_t wanted;

    explicit HeldByte(char lowered) noexcept
        : fold(repeated(foldFor(lowered))), wanted(repeated(static_cast<unsigned char>(lowered)))
    {
    }
    std::uint64_t in(std::uint64_t word) const noexcept { return zeroBytes((word | fold) ^ wanted); }
    bool is(char byte) const noexcept
    {
        return static_cast<unsigned char>(byte | static_cast<char>(fold)) == static_cast<unsigned char>(wanted);
    }
};

} // namespace

// The first byte, a letter in each case on its own, one memchr after the
// other in turn, each resumed where the last entry found ends: the two scans
// are merged by taking the nearer hit (npos is the largest position). From a
// hit the entry's bounds are found eight bytes at a time, and the same words
// tell whether it holds the other bytes.
std::size_t FragmentScan::listHoldingBytes(std::string_view lowered, MatchSink& sink) const
{
    const char first = lowered[0];
    const bool letter = first >= 'a' && first <= 'z';
    const char upper = letter ? static_cast<char>(first - ('a' - 'A')) : first;
    const std::size_t others = std::min(lowered.size(), kMostHeldBytes) - 1;
    const HeldByte held[kMostHeldBytes - 1]
        = {HeldByte(others > 0 ? lowered[1] : first), HeldByte(others > 1 ? lowered[2] : first)};
    const std::uint64_t lineFeeds = repeated('\n');
    const char* const data = text_.data();
    const std::size_t size = text_.size();

    std::size_t lowerHit = nextByte(text_, first, 0, meter_);
    std::size_t upperHit = letter ? nextByte(text_, upper, 0, meter_) : npos;
    std::size_t listed = 0;
    while (lowerHit != npos || upperHit != npos) {
        const std::size_t hit = std::min(lowerHit, upperHit);
        // Which of the other bytes are met between the entry's bounds.
        std::uint64_t seen[kMostHeldBytes - 1] = {0, 0};
        const auto note = [&](std::uint64_t word, std::uint64_t within) {
            for (std::size_t i = 0; i < others; ++i)
                seen[i] |= held[i].in(word)&within;
        };
        const auto noteByte = [&](char byte) {
            for (std::size_t i = 0; i < others; ++i)
                seen[i] |= held[i].is(byte) ? 1u : 0u;
        };
        // With a meter, a huge entry is crossed in pieces, each one's bytes
        // told: bounds the reads stop at until that is done.
        std::size_t lowest = meter_ != nullptr && hit > WorkMeter::kBudget ? hit - WorkMeter::kBudget : 0;
        std::size_t begin = hit; // no LF from here to the hit
        for (;;) {
            if (begin >= lowest + 8) {
                const std::uint64_t word = load(data + begin - 8);
                const std::uint64_t breaks = zeroBytes(word ^ lineFeeds);
                if (breaks == 0) {
                    note(word, ~std::uint64_t{0});
                    begin -= 8;
                    continue;
                }
                const std::size_t lineFeed = lastFlagged(breaks);
                note(word, ~firstBytes(lineFeed + 1));
                begin = begin - 8 + lineFeed + 1;
                break;
            }
            if (begin > lowest) {
                if (data[begin - 1] == '\n')
                    break;
                noteByte(data[--begin]);
                continue;
            }
            if (begin == 0 || data[begin - 1] == '\n')
                break;
            if (!meter_->worked(WorkMeter::kBudget))
                return listed;
            lowest = begin > WorkMeter::kBudget ? begin - WorkMeter::kBudget : 0;
        }
        std::size_t highest = meter_ != nullptr && size - hit > WorkMeter::kBudget ? hit + WorkMeter::kBudget : size;
        std::size_t end = hit + 1;
        for (;;) {
            if (end + 8 <= highest) {
                const std::uint64_t word = load(data + end);
                const std::uint64_t breaks = zeroBytes(word ^ lineFeeds);
                if (breaks == 0) {
                    note(word, ~std::uint64_t{0});
                    end += 8;
                    continue;
                }
                const std::size_t lineFeed = firstFlagged(breaks);
                note(word, firstBytes(lineFeed));
                end += lineFeed;
                break;
            }
            if (end < highest) {
                if (data[end] == '\n')
                    break;
                noteByte(data[end++]);
                continue;
            }
            if (end == size)
                break;
            if (!meter_->worked(WorkMeter::kBudget))
                return listed;
            highest = size - end > WorkMeter::kBudget ? end + WorkMeter::kBudget : size;
        }
        bool holdsAll = true;
        for (std::size_t i = 0; i < others; ++i)
            holdsAll = holdsAll && seen[i] != 0;
        if (holdsAll && !listEntry(begin, end, sink, listed))
            break;
        if (end == size)
            break;
        if (lowerHit < end)
            lowerHit = nextByte(text_, first, end + 1, meter_);
        if (upperHit < end)
            upperHit = nextByte(text_, upper, end + 1, meter_);
    }
    return listed;
}

std::size_t FragmentScan::listBeginningWith(std::string_view lowered, MatchSink& sink) const
{
    std::size_t listed = 0;
    if (text_.size() >= lowered.size() && equalsFolded(text_.substr(0, lowered.size()), lowered)) {
        if (!listEntry(0, entryEnd(0), sink, listed))
            return listed;
    }
    // Appended rather than "\n" + lowered, which GCC 12 at -O3 flags with a
    // false -Wrestrict inside std::string.
    std::string needle(1, '\n');
    needle += lowered;
    const FoldedFinder finder = finderOf(needle);
    for (std::size_t hit = finder.find(text_, 0); hit != npos;) {
        const std::size_t end = entryEnd(hit + 1);
        if (!listEntry(hit + 1, end, sink, listed))
            break;
        // The LF that ends this entry may start the next match.
        hit = finder.find(text_, end);
    }
    return listed;
}

std::size_t FragmentScan::listEndingWith(std::string_view lowered, MatchSink& sink) const
{
    std::size_t listed = 0;
    const FoldedFinder finder = finderOf(std::string(lowered) + "\n");
    for (std::size_t hit = finder.find(text_, 0); hit != npos;) {
        const std::size_t end = hit + lowered.size();
        if (!listEntry(entryBegin(hit), end, sink, listed))
            return listed;
        hit = finder.find(text_, end + 1);
    }
    // The last entry has no LF after it in the text.
    const std::size_t lastBegin = entryBegin(text_.size());
    const std::string_view last = text_.substr(lastBegin);
    if (last.size() >= lowered.size() && equalsFolded(last.substr(last.size() - lowered.size()), lowered)) {
        listEntry(lastBegin, text_.size(), sink, listed);
    }
    return listed;
}

std::size_t FragmentScan::countBeginningWith(std::string_view lowered) const noexcept
{
    std::size_t counted = text_.size() >= lowered.size() && equalsFolded(text_.substr(0, lowered.size()), lowered);
    std::string needle(1, '\n');
    needle += lowered;
    const FoldedFinder finder(needle);
    for (std::size_t hit = finder.find(text_, 0); hit != npos; hit = finder.find(text_, hit + 1))
        ++counted;
    return counted;
}

std::size_t FragmentScan::countEndingWith(std::string_view lowered) const noexcept
{
    const FoldedFinder finder(std::string(lowered) + "\n");
    std::size_t counted = 0;
    for (std::size_t hit = finder.find(text_, 0); hit != npos; hit = finder.find(text_, hit + 1))
        ++counted;
    const std::string_view last = text_.substr(entryBegin(text_.size()));
    return counted
        + (last.size() >= lowered.size() && equalsFolded(last.substr(last.size() - lowered.size()), lowered));
}

std::size_t FragmentScan::countEntries() const noexcept
{
    std::size_t breaks = 0;
    entry_scan::forEachBlock(text_, [&](std::size_t, const char*, std::uint64_t lineFeeds, bool) {
        breaks += static_cast<std::size_t>(std::popcount(lineFeeds));
    });
    return breaks; // the LF assumed past the end counts the last entry
}

namespace {

// Bit i set where the fragment (`lowered`, its first, second and last bytes
// tested as FoldedFinder tests them) starts at byte i of the 64 at `at`,
// all of whose possible starts have the whole fragment inside the text.
std::uint64_t fragmentStartsIn64(const char* at, std::string_view lowered, const Bytes16 (&fold)[3],
                                 const Bytes16 (&wanted)[3], const std::size_t (&offsets)[3]) noexcept
{
    std::uint64_t starts = 0;
    for (std::size_t part = 0; part < 4; ++part) {
        const char* const from = at + 16 * part;
        const Bytes16 same = ((load16(from + offsets[0]) | fold[0]) == wanted[0])
            & ((load16(from + offsets[1]) | fold[1]) == wanted[1])
            & ((load16(from + offsets[2]) | fold[2]) == wanted[2]);
        std::uint64_t halves[2];
        std::memcpy(halves, &same, sizeof halves);
        for (std::size_t half = 0; half < 2; ++half) {
            // One bit per byte: the top bits of the flags gathered.
            const std::uint64_t flags = (halves[half] & repeated(0x80)) >> 7;
            starts |= ((flags * 0x0102040810204080ull) >> 56) << (16 * part + 8 * half);
        }
    }
    // Three bytes tested are all of a fragment that short.
    if (lowered.size() > 3) {
        for (std::uint64_t left = starts; left != 0; left &= left - 1) {
            const auto bit = static_cast<unsigned>(std::countr_zero(left));
            if (!equalsFolded(std::string_view(at + bit, lowered.size()), lowered))
                starts &= ~(std::uint64_t{1} << bit);
        }
    }
    return starts;
}

} // namespace

std::size_t FragmentScan::countContaining(std::string_view lowered) const noexcept
{
    const char* const data = text_.data();
    const std::size_t size = text_.size();
    const std::size_t length = lowered.size();
    const std::size_t offsets[3] = {0, length > 1 ? 1u : 0u, length > 2 ? length - 1 : (length > 1 ? 1u : 0u)};
    Bytes16 fold[3];
    Bytes16 wanted[3];
    for (std::size_t i = 0; i < 3; ++i) {
        fold[i] = splat16(foldFor(lowered[offsets[i]]));
        wanted[i] = splat16(static_cast<unsigned char>(lowered[offsets[i]]));
    }
    std::uint64_t carry = 0;
    std::size_t counted = 0;
    std::size_t at = 0;
    // Whole blocks whose every possible start has the fragment inside the
    // text (the loads reach the last byte tested past the block).
    for (; at + 64 + offsets[2] <= size && at + 63 + length <= size; at += 64) {
        const std::uint64_t lineFeeds = lineFeedsIn64(data + at);
        const std::uint64_t starts = fragmentStartsIn64(data + at, lowered, fold, wanted, offsets);
        counted += static_cast<std::size_t>(std::popcount(entry_scan::holdingMoreThan(lineFeeds, starts, 0, &carry)));
    }
    // The rest byte by byte, with an LF taken to follow the text.
    for (;; at += 64) {
        const std::size_t rest = std::min<std::size_t>(64, size - at);
        std::uint64_t lineFeeds = rest < 64 ? std::uint64_t{1} << rest : 0;
        std::uint64_t starts = 0;
        for (std::size_t i = 0; i < rest; ++i) {
            if (data[at + i] == '\n')
                lineFeeds |= std::uint64_t{1} << i;
            else if (at + i + length <= size && equalsFolded(text_.substr(at + i, length), lowered))
                starts |= std::uint64_t{1} << i;
        }
        counted += static_cast<std::size_t>(std::popcount(entry_scan::holdingMoreThan(lineFeeds, starts, 0, &carry)));
        if (rest < 64)
            return counted;
    }
}

} // namespace vededa
