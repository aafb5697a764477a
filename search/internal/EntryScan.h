#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#  include <emmintrin.h>
#endif

namespace vededa {

// Where the LFs are among the 64 bytes at `at`: bit i set when byte i is one.
inline std::uint64_t lineFeedsIn64(const char* at) noexcept
{
#if defined(__SSE2__)
    const __m128i lineFeed = _mm_set1_epi8('\n');
    std::uint64_t mask = 0;
    for (int part = 0; part < 4; ++part) {
        __m128i bytes;
        std::memcpy(&bytes, at + 16 * part, sizeof bytes); // an unaligned load
        const auto bits = static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lineFeed)));
        mask |= std::uint64_t{bits} << (16 * part);
    }
    return mask;
#else
    std::uint64_t mask = 0;
    for (int i = 0; i < 64; ++i)
        mask |= std::uint64_t{at[i] == '\n'} << i;
    return mask;
#endif
}

namespace entry_scan {

// Calls `onBlock(at, lineFeeds)` for each block of 64 bytes of `text` in
// order, `at` being the block's offset and `lineFeeds` its LFs as
// lineFeedsIn64 gives them; then once more for the rest (fewer than 64 bytes,
// maybe none) with an LF assumed just past the end of the text, where the
// last entry ends. So every entry, the last one included, ends at a set bit
// of some block, and a scan needs no special case for it.
template <class OnBlock>
void forEachBlock(std::string_view text, OnBlock&& onBlock)
{
    const char* data = text.data();
    const std::size_t size = text.size();
    std::size_t at = 0;
    for (; at + 64 <= size; at += 64)
        onBlock(at, lineFeedsIn64(data + at));
    const std::size_t rest = size - at;
    char tail[64] = {};
    if (rest > 0)
        std::memcpy(tail, data + at, rest);
    const std::uint64_t inText = (std::uint64_t{1} << rest) - 1;
    onBlock(at, (lineFeedsIn64(tail) & inText) | std::uint64_t{1} << rest);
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

} // namespace entry_scan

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
    entry_scan::forEachBlock(text, [&](std::size_t at, std::uint64_t lineFeeds) {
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

// The same as forEachEntryIn for the entries of `minLength` to `maxLength`
// bytes (both inclusive); the others are passed over unseen. An entry of
// length n ends at an LF whose nearest LF before it (or the start of the text,
// taken as an LF just before it) is n + 1 bytes back. Shifting each block's
// LF bits over those of the block before finds which LFs end an entry of an
// admitted length, so that only those are visited. Where a few lengths are
// admitted this takes little more than half as long as visiting every LF only
// to reject most of the entries, a branch the processor cannot predict.
template <class Visit>
void forEachEntryOfLengthIn(std::string_view text, std::size_t minLength, std::size_t maxLength, Visit&& visit)
{
    if (minLength > maxLength)
        return;
    // The LF before an entry of at most 63 bytes is at most 64 bytes back:
    // in the same block or the one before, which is all a block looks at.
    if (maxLength > 63 || maxLength - minLength > kWidestPickedBand) {
        forEachEntryIn(text, [&](std::string_view entry) {
            if (entry.size() >= minLength && entry.size() <= maxLength)
                visit(entry);
        });
        return;
    }
    const auto longestReach = static_cast<unsigned>(maxLength + 1);
    const auto shortestReach = static_cast<unsigned>(minLength);
    const char* data = text.data();
    std::uint64_t before = std::uint64_t{1} << 63; // the start of the text
    entry_scan::forEachBlock(text, [&](std::size_t at, std::uint64_t lineFeeds) {
        const entry_scan::Within within = entry_scan::setBitsWithin(lineFeeds, before, shortestReach, longestReach);
        std::uint64_t ends = lineFeeds & within.farBits & ~within.nearBits;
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

} // namespace vededa
