#pragma once

// Sixteen bytes at a time in the compiler's vector type (SSE2 on x86-64, which
// every such processor has; NEON on ARM): a block of a long scan costs about
// what eight bytes cost with 64-bit arithmetic (Swar.h). Comparing two such
// vectors gives all ones in each byte that is equal, zero elsewhere.

#include <cstdint>
#include <cstring>

namespace vededa::vector16 {

using Bytes16 = unsigned char __attribute__((vector_size(16)));

// The sixteen bytes at `at`, in memory order, whatever their alignment.
inline Bytes16 load16(const char* at) noexcept
{
    Bytes16 bytes;
    std::memcpy(&bytes, at, sizeof bytes);
    return bytes;
}

// `byte` in each of the sixteen bytes.
inline Bytes16 splat16(unsigned char byte) noexcept
{
    return Bytes16{} + byte;
}

// Whether any byte of `flags` is set.
inline bool anySet(Bytes16 flags) noexcept
{
    std::uint64_t halves[2];
    std::memcpy(halves, &flags, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

// The bit that, OR-ed into a byte, folds A-Z onto `lowered` when `lowered` is a
// lower-case letter; nothing for any other byte, which must match as it is.
constexpr unsigned char foldFor(char lowered) noexcept
{
    return lowered >= 'a' && lowered <= 'z' ? 0x20 : 0x00;
}

} // namespace vededa::vector16
