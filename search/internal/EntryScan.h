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

// Calls `visit` with every entry of a list's text (WordList::text(): the
// entries in order, each but the last followed by one LF) of `count` entries.
// The same entries as WordList::forEachEntry, found by looking for the LFs
// 64 bytes at a time as the scan goes, so a pass that reads each entry once
// needs no table of where entries start: making that table costs more than
// the whole pass of a mode that rejects most entries by their length alone.
template <class Visit>
void forEachEntryIn(std::string_view text, std::size_t count, Visit&& visit)
{
    if (count == 0)
        return;
    const char* data = text.data();
    const std::size_t size = text.size();
    std::size_t begin = 0;
    std::size_t at = 0;
    for (; at + 64 <= size; at += 64) {
        for (std::uint64_t lineFeeds = lineFeedsIn64(data + at); lineFeeds != 0; lineFeeds &= lineFeeds - 1) {
            const std::size_t end = at + static_cast<std::size_t>(std::countr_zero(lineFeeds));
            visit(std::string_view(data + begin, end - begin));
            begin = end + 1;
        }
    }
    for (; at < size; ++at) {
        if (data[at] == '\n') {
            visit(std::string_view(data + begin, at - begin));
            begin = at + 1;
        }
    }
    visit(std::string_view(data + begin, size - begin));
}

} // namespace vededa

namespace vededa {

// The same as forEachEntryIn for the entries of at most `maxLength` bytes;
// the others are skipped unseen.
template <class Visit>
void forEachShortEntryIn(std::string_view text, std::size_t count, std::size_t maxLength, Visit&& visit)
{
    forEachEntryIn(text, count, [&](std::string_view entry) {
        if (entry.size() <= maxLength)
            visit(entry);
    });
}

} // namespace vededa
