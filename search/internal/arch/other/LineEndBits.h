#pragma once

// lineEndBits for every processor but x86-64 (whose header is
// arch/x86_64/LineEndBits.h; search/CMakeLists.txt picks one): the compiler's
// sixteen-byte vectors, their compares gathered into bits by multiplication.

#include "search/internal/Swar.h"
#include "search/internal/Vector16.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace vededa::levelscan {

// Eight bytes of all ones or zero as eight bits, bit i for the byte at offset
// i in memory: one multiplication gathers the bytes' top bits into the top
// byte.
inline std::uint64_t gatherBits(std::uint64_t flags) noexcept
{
    if constexpr (std::endian::native == std::endian::big) {
        std::uint64_t reversed = 0;
        for (int i = 0; i < 8; ++i)
            reversed |= ((flags >> (8 * i)) & 0xFF) << (8 * (7 - i));
        flags = reversed;
    }
    return (((flags & swar::repeated(0x80)) >> 7) * 0x0102040810204080ull) >> 56;
}

// Bit i set when the byte at `at + i` (of 64) is a line end.
inline std::uint64_t lineEndBits(const char* at) noexcept
{
    const vector16::Bytes16 lineEnds = vector16::splat16('\n');
    std::uint64_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        const vector16::Bytes16 same = vector16::load16(at + 16 * i) == lineEnds;
        std::uint64_t halves[2];
        std::memcpy(halves, &same, sizeof halves);
        bits |= (gatherBits(halves[0]) | gatherBits(halves[1]) << 8) << (16 * i);
    }
    return bits;
}

} // namespace vededa::levelscan
