#pragma once

#include "search/TextOps.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#if defined(__SSE2__)
#  include <emmintrin.h>
#endif

namespace vededa {

// Where the LFs are among the 64 bytes at `at`: bit i set when byte i is one.
// With `anyHigh`, also whether any of the bytes is above 0x7F, from the same
// loads.
inline std::uint64_t lineFeedsIn64(const char* at, bool* anyHigh = nullptr) noexcept
{
#if defined(__SSE2__)
    const __m128i lineFeed = _mm_set1_epi8('\n');
    std::uint64_t mask = 0;
    __m128i all = _mm_setzero_si128();
    for (int part = 0; part < 4; ++part) {
        __m128i bytes;
        std::memcpy(&bytes, at + 16 * part, sizeof bytes); // an unaligned load
        const auto bits = static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lineFeed)));
        mask |= std::uint64_t{bits} << (16 * part);
        if (anyHigh != nullptr)
            all = _mm_or_si128(all, bytes);
    }
    if (anyHigh != nullptr)
        *anyHigh = _mm_movemask_epi8(all) != 0;
    return mask;
#else
    std::uint64_t mask = 0;
    unsigned all = 0;
    for (int i = 0; i < 64; ++i) {
        mask |= std::uint64_t{at[i] == '\n'} << i;
        all |= static_cast<unsigned char>(at[i]);
    }
    if (anyHigh != nullptr)
        *anyHigh = (all & 0x80u) != 0;
    return mask;
#endif
}

// Where the bytes above 0x7F are among the 64 bytes at `at`.
inline std::uint64_t highBytesIn64(const char* at) noexcept
{
#if defined(__SSE2__)
    std::uint64_t mask = 0;
    for (int part = 0; part < 4; ++part) {
        __m128i bytes;
        std::memcpy(&bytes, at + 16 * part, sizeof bytes); // an unaligned load
        const auto bits = static_cast<std::uint16_t>(_mm_movemask_epi8(bytes));
        mask |= std::uint64_t{bits} << (16 * part);
    }
    return mask;
#else
    std::uint64_t mask = 0;
    for (int i = 0; i < 64; ++i)
        mask |= std::uint64_t{static_cast<unsigned char>(at[i]) >= 0x80} << i;
    return mask;
#endif
}

namespace entry_scan {

// Calls `onBlock(at, bytes, lineFeeds, anyHigh)` for each block of 64 bytes
// of `text` in order, `at` being the block's offset, `bytes` its 64 bytes,
// `lineFeeds` its LFs as lineFeedsIn64 gives them and `anyHigh` (with
// `FindHigh`, else false) whether it holds a byte above 0x7F; then once more
// for the rest (fewer than 64 bytes, maybe none, followed by zero bytes) with
// an LF assumed just past the end of the text, where the last entry ends. So
// every entry, the last one included, ends at a set bit of some block, and a
// scan needs no special case for it.
template <bool FindHigh = false, class OnBlock>
void forEachBlock(std::string_view text, OnBlock&& onBlock)
{
    const char* data = text.data();
    const std::size_t size = text.size();
    char tail[64];
    // One call of `onBlock`, so that the compiler puts it inline.
    for (std::size_t at = 0;; at += 64) {
        const bool whole = at + 64 <= size;
        const char* bytes = data + at;
        std::uint64_t lineFeeds = 0;
        bool anyHigh = false;
        if (whole) {
            lineFeeds = lineFeedsIn64(bytes, FindHigh ? &anyHigh : nullptr);
        } else {
            const std::size_t rest = size - at;
            std::memset(tail, 0, sizeof tail);
            if (rest > 0)
                std::memcpy(tail, bytes, rest);
            bytes = tail;
            lineFeeds = (lineFeedsIn64(tail, FindHigh ? &anyHigh : nullptr) & ((std::uint64_t{1} << rest) - 1))
                | std::uint64_t{1} << rest;
        }
        onBlock(at, bytes, lineFeeds, anyHigh);
        if (!whole)
            return;
    }
}

// `hi` with each set bit of the 128 bits `hi`:`lo` (bit 0 of `hi` follows
// bit 63 of `lo`) copied to the `count` bits above it, for count <= 63.
inline std::uint64_t widened(std::uint64_t hi, std::uint64_t lo, unsigned count) noexcept
{
    return hi | hi << count | (lo >> 1) >> (63 - count);
}

// Which bits of `high` have a set bit among the `nearReach` bits just below
// them, and which among the `farReach` bits, in the 128 bits `high`:`low`;
// for 0 <= nearReach <= farReach and 1 <= farReach <= 64. Each step doubles
// how far set bits are spread, so the cost grows with the logarithm of the
// reach, and the two share the steps up to the nearer one.
struct Within {
    std::uint64_t nearBits;
    std::uint64_t farBits;
};

inline Within setBitsWithin(std::uint64_t high, std::uint64_t low, unsigned nearReach, unsigned farReach) noexcept
{
    // Bit p of hi:lo set when one of the `span` bits below p is.
    std::uint64_t hi = high << 1 | low >> 63;
    std::uint64_t lo = low << 1;
    std::uint64_t nearBits = 0;
    for (unsigned span = 1;; span *= 2) {
        if (nearReach >= span && nearReach < 2 * span)
            nearBits = widened(hi, lo, nearReach - span);
        if (farReach < 2 * span)
            return {nearBits, widened(hi, lo, farReach - span)};
        hi = widened(hi, lo, span);
        lo |= lo << span;
    }
}

// Bit p set at the LFs of `lineFeeds` whose entry holds more than `most` of
// the bytes flagged in `flagged` (never an LF), in a scan that goes block by
// block: `carries` (one for each of 0 to `most`, zero at the start of the
// text) carries what the entry still open at the end of one block holds into
// the next. Adding the flagged bits to the run of ones between two LFs
// carries into the LF that ends the run when there is one or more of them,
// and leaves set exactly the flagged bits after the first; doing that again
// to those tells whether there are two or more, and so on.
inline std::uint64_t holdingMoreThan(std::uint64_t lineFeeds, std::uint64_t flagged, std::size_t most,
                                     std::uint64_t* carries) noexcept
{
    const std::uint64_t inEntries = ~lineFeeds;
    std::uint64_t atLeast = 0; // LFs ending an entry with at least level + 1 flagged bytes
    for (std::size_t level = 0; level <= most; ++level) {
        const std::uint64_t added = inEntries + flagged;
        const std::uint64_t carried = added + carries[level];
        carries[level] = (added < inEntries ? 1 : 0) | (carried < added ? 1 : 0);
        atLeast = carried & lineFeeds;
        flagged &= carried;
    }
    return atLeast;
}

} // namespace entry_scan

// A few bytes an entry may hold, the letters A-Z standing for their lower
// case as well, and how many others it may hold besides: what Unscramble and
// Words know of an entry before they look at it (the query's bytes, and a
// byte of any value for each blank). A scan with it passes over the other
// entries unseen, 64 bytes at a time.
class EntryBytes {
public:
    // Each kind adds to the test of every byte; past this many the test is
    // left out. Each other byte allowed adds a step for every block.
    static constexpr std::size_t kMostKinds = 8;
    static constexpr std::size_t kMostOthers = 3;

    // Nothing when `kinds` (lower-cased bytes, any order, repeats allowed)
    // holds more than kMostKinds different bytes, or `others` is over
    // kMostOthers: then a scan had better look at every entry.
    static std::optional<EntryBytes> of(std::string_view kinds, std::size_t others)
    {
        if (others > kMostOthers)
            return std::nullopt;
        EntryBytes bytes;
        bytes.others_ = others;
        for (const char kind : kinds) {
            const bool letter = kind >= 'a' && kind <= 'z';
            char* list = letter ? bytes.letters_ : bytes.exact_;
            std::size_t& count = letter ? bytes.letterCount_ : bytes.exactCount_;
            if (std::find(list, list + count, kind) != list + count)
                continue;
            if (bytes.letterCount_ + bytes.exactCount_ == kMostKinds)
                return std::nullopt;
            list[count++] = kind;
        }
#if defined(__SSE2__)
        for (std::size_t i = 0; i < bytes.letterCount_; ++i)
            bytes.letterVectors_[i] = _mm_set1_epi8(bytes.letters_[i]);
        for (std::size_t i = 0; i < bytes.exactCount_; ++i)
            bytes.exactVectors_[i] = _mm_set1_epi8(bytes.exact_[i]);
#endif
        return bytes;
    }

    std::size_t others() const noexcept
    {
        return others_;
    }

    // Bit i set when byte i of the 64 at `at` is none of the kinds and no LF.
    std::uint64_t othersIn64(const char* at) const noexcept
    {
#if defined(__SSE2__)
        // Each kind tested against the four parts at once, so that the
        // loops over the kinds run once per block.
        const __m128i lineFeed = _mm_set1_epi8('\n');
        const __m128i lowerCaseBit = _mm_set1_epi8(0x20);
        __m128i bytes[4];
        __m128i folded[4];
        __m128i known[4];
        for (int part = 0; part < 4; ++part) {
            std::memcpy(&bytes[part], at + 16 * part, sizeof bytes[part]); // an unaligned load
            // A letter's byte with 0x20 set is the lower-case letter for
            // both cases, and for no other byte.
            folded[part] = _mm_or_si128(bytes[part], lowerCaseBit);
            known[part] = _mm_cmpeq_epi8(bytes[part], lineFeed);
        }
        for (std::size_t i = 0; i < letterCount_; ++i) {
            for (int part = 0; part < 4; ++part)
                known[part] = _mm_or_si128(known[part], _mm_cmpeq_epi8(folded[part], letterVectors_[i]));
        }
        for (std::size_t i = 0; i < exactCount_; ++i) {
            for (int part = 0; part < 4; ++part)
                known[part] = _mm_or_si128(known[part], _mm_cmpeq_epi8(bytes[part], exactVectors_[i]));
        }
        std::uint64_t mask = 0;
        for (int part = 0; part < 4; ++part) {
            const auto bits = static_cast<std::uint16_t>(~_mm_movemask_epi8(known[part]));
            mask |= std::uint64_t{bits} << (16 * part);
        }
        return mask;
#else
        std::uint64_t mask = 0;
        for (int i = 0; i < 64; ++i) {
            const char byte = at[i];
            const char folded = byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte + ('a' - 'A')) : byte;
            const bool known = byte == '\n'
                || std::find(letters_, letters_ + letterCount_, folded) != letters_ + letterCount_
                || std::find(exact_, exact_ + exactCount_, byte) != exact_ + exactCount_;
            mask |= std::uint64_t{!known} << i;
        }
        return mask;
#endif
    }

private:
#if defined(__SSE2__)
    __m128i letterVectors_[kMostKinds] = {};
    __m128i exactVectors_[kMostKinds] = {};
#endif
    char letters_[kMostKinds] = {};
    char exact_[kMostKinds] = {};
    std::size_t letterCount_ = 0;
    std::size_t exactCount_ = 0;
    std::size_t others_ = 0;
};

// Calls `visit` with every entry of a list's text (WordList::text(): the
// entries in order, each but the last followed by one LF), for a list that
// has at least one entry. The same entries as WordList::forEachEntry, found
// by looking for the LFs 64 bytes at a time as the scan goes, so a pass that
// reads each entry once needs no table of where entries start: making that
// table costs more than the whole pass of a mode that rejects most entries by
// their length alone.
template <class Visit>
void forEachEntryIn(std::string_view text, Visit&& visit)
{
    const char* data = text.data();
    std::size_t begin = 0;
    entry_scan::forEachBlock(text, [&](std::size_t at, const char*, std::uint64_t lineFeeds, bool) {
        for (; lineFeeds != 0; lineFeeds &= lineFeeds - 1) {
            const std::size_t end = at + static_cast<std::size_t>(std::countr_zero(lineFeeds));
            visit(std::string_view(data + begin, end - begin));
            begin = end + 1;
        }
    });
}

// Bands of lengths up to this wide are picked out of each block's LFs at
// once. A wider band lets through nearly every entry of a real list, and then
// walking from LF to LF is as fast.
inline constexpr std::size_t kWidestPickedBand = 10;

// Where the bytes of entries are tested too: bands of at least this many
// lengths, the longest at least this long. Measured on the 663,000-line
// English list: an exact length, or a band of short ones only, lets through
// too few entries for the test to pay.
inline constexpr std::size_t kNarrowestTestedBand = 3;
inline constexpr std::size_t kShortestTestedLongest = 6;

// Entries of a band of lengths in bytes, both ends included.
struct ByteBand {
    std::size_t min;
    std::size_t max;

    bool holds(std::size_t length) const noexcept { return length >= min && length <= max; }
};

namespace entry_scan {

// forEachEntryInBands over bands it picks out, with or without testing the
// bytes and with or without the band of entries holding bytes above 0x7F:
// four loops, so that each pays nothing for what it leaves out.
template <bool TestBytes, bool HighBand, class Visit>
void pickEntries(std::string_view text, ByteBand band, ByteBand highBand, const EntryBytes* bytes, Visit& visit)
{
    const auto longestReach = static_cast<unsigned>(band.max + 1);
    const auto shortestReach = static_cast<unsigned>(band.min);
    const auto highLongestReach = static_cast<unsigned>(highBand.max + 1);
    const auto highShortestReach = static_cast<unsigned>(highBand.min);
    const char* data = text.data();
    std::uint64_t before = std::uint64_t{1} << 63; // the start of the text
    std::uint64_t carries[EntryBytes::kMostOthers + 1] = {};
    std::uint64_t highCarry = 0; // whether the entry open at the end of a block holds a high byte
    forEachBlock<HighBand>(text, [&](std::size_t at, const char* blockBytes, std::uint64_t lineFeeds, bool anyHigh) {
        const Within within = setBitsWithin(lineFeeds, before, shortestReach, longestReach);
        std::uint64_t ends = lineFeeds & within.farBits & ~within.nearBits;
        std::uint64_t tooMany = 0;
        if constexpr (TestBytes) {
            const std::uint64_t others = bytes->othersIn64(blockBytes) & ~lineFeeds; // not at the LF after the text
            tooMany = holdingMoreThan(lineFeeds, others, bytes->others(), carries);
            ends &= ~tooMany;
        }
        if constexpr (HighBand) {
            // Most blocks of most lists hold no such byte, and no entry open
            // from the block before holds one: then nothing is added.
            if (highCarry != 0 || anyHigh) {
                const std::uint64_t high = highBytesIn64(blockBytes);
                const Within highWithin = setBitsWithin(lineFeeds, before, highShortestReach, highLongestReach);
                std::uint64_t highEnds = lineFeeds & highWithin.farBits & ~highWithin.nearBits
                    & holdingMoreThan(lineFeeds, high, 0, &highCarry);
                // Where no other byte is allowed, none is in these either.
                if constexpr (TestBytes) {
                    if (bytes->others() == 0)
                        highEnds &= ~tooMany;
                }
                ends |= highEnds;
            }
        }
        for (; ends != 0; ends &= ends - 1) {
            const auto end = static_cast<unsigned>(std::countr_zero(ends));
            // The 64 bits of both blocks just below `end`; bit 63 is end - 1.
            // One of them is set: the LF (or start) the entry follows.
            const std::uint64_t below = (lineFeeds << 1) << (63 - end) | before >> end;
            const auto last = static_cast<unsigned>(63 - std::countl_zero(below));
            const std::size_t begin = at + end + last + 1 - 64;
            visit(std::string_view(data + begin, at + end - begin));
        }
        before = lineFeeds;
    });
}

template <bool TestBytes, class Visit>
void pickEntries(std::string_view text, ByteBand band, std::optional<ByteBand> highBand, const EntryBytes* bytes,
                 Visit& visit)
{
    if (highBand)
        pickEntries<TestBytes, true>(text, band, *highBand, bytes, visit);
    else
        pickEntries<TestBytes, false>(text, band, band, bytes, visit);
}

} // namespace entry_scan

// Calls `visit`, in list order, with the entries of the list's text that are
// `band.min` to `band.max` bytes long, and with those that hold a byte above
// 0x7F and are in `highBand`; the others are passed over unseen. An entry of
// length n ends at an LF whose nearest LF before it (or the start of the
// text, taken as an LF just before it) is n + 1 bytes back. Shifting each
// block's LF bits over those of the block before finds which LFs end an entry
// of an admitted length, so that only those are visited. Where a few lengths
// are admitted this takes little more than half as long as visiting every LF
// only to reject most of the entries, a branch the processor cannot predict.
// The entries holding bytes above 0x7F are found the same way, among the
// blocks that hold such bytes, which in most lists are few.
//
// With `bytes`, the entries of `band` holding more than bytes->others()
// bytes other than its kinds may be passed over too: testing every byte costs
// about as much as picking out the lengths, so it is done only where the band
// lets through many entries (several lengths, up to the common ones), and a
// scan that walks from LF to LF leaves them all to `visit`. The entries of
// `highBand` that hold a byte above 0x7F are visited whatever their bytes,
// unless `bytes` allows no other byte at all (and it is tested): then they
// may not hold one either.
template <class Visit>
void forEachEntryInBands(std::string_view text, ByteBand band, ByteBand highBand, const EntryBytes* bytes,
                         Visit&& visit)
{
    if (band.min > band.max && highBand.min > highBand.max)
        return;
    const bool testBytes = bytes != nullptr && band.min <= band.max && band.max - band.min >= kNarrowestTestedBand - 1
        && band.max >= kShortestTestedLongest;
    // Without the test, a high band inside the other one adds nothing.
    std::optional<ByteBand> picked;
    if (highBand.min <= highBand.max && (testBytes || highBand.min < band.min || highBand.max > band.max))
        picked = highBand;
    // The LF before an entry of at most 63 bytes is at most 64 bytes back:
    // in the same block or the one before, which is all a block looks at.
    const bool bandPicked = band.min > band.max || (band.max <= 63 && band.max - band.min <= kWidestPickedBand);
    if (!bandPicked || (picked && picked->max > 63)) {
        forEachEntryIn(text, [&](std::string_view entry) {
            if (band.holds(entry.size()) || (highBand.holds(entry.size()) && holdsHighByte(entry)))
                visit(entry);
        });
        return;
    }
    if (band.min > band.max)
        band = ByteBand{64, 63}; // no LF is that far back and near at once
    if (testBytes)
        entry_scan::pickEntries<true>(text, band, picked, bytes, visit);
    else
        entry_scan::pickEntries<false>(text, band, picked, nullptr, visit);
}

// The entries of `minLength` to `maxLength` bytes (both inclusive), as
// forEachEntryInBands visits them.
template <class Visit>
void forEachEntryOfLengthIn(std::string_view text, std::size_t minLength, std::size_t maxLength,
                            const EntryBytes* bytes, Visit&& visit)
{
    forEachEntryInBands(text, ByteBand{minLength, maxLength}, ByteBand{1, 0}, bytes, visit);
}

} // namespace vededa
