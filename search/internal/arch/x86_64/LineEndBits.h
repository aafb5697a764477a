#pragma once

// lineEndBits for x86-64, whose every processor has SSE2 (the header of the
// other kinds is arch/other/LineEndBits.h; search/CMakeLists.txt picks one).

#include <cstdint>
#include <cstring>
#include <emmintrin.h>

namespace vededa::levelscan {

// Bit i set when the byte at `at + i` (of 64) is a line end. One instruction
// gathers sixteen compares into bits: the multiplications that do it
// elsewhere were most of the work of a pass over the level table.
inline std::uint64_t lineEndBits(const char* at) noexcept
{
    const __m128i lineEnds = _mm_set1_epi8('\n');
    std::uint64_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        __m128i bytes;
        std::memcpy(&bytes, at + 16 * i, sizeof bytes); // an unaligned load
        const auto found = static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lineEnds)));
        bits |= std::uint64_t{found} << (16 * i);
    }
    return bits;
}

} // namespace vededa::levelscan
