#pragma once

// Eight bytes at a time with plain 64-bit arithmetic: the tools the long scans
// over the whole list (splitting it into lines, looking for a fragment) share.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vededa::swar {

inline constexpr std::uint64_t kOnes = 0x0101010101010101ull;

// `byte` in each of the eight bytes.
constexpr std::uint64_t repeated(unsigned char byte) noexcept
{
    return kOnes * byte;
}

// The eight bytes at `at`, in memory order, whatever their alignment.
inline std::uint64_t load(const char* at) noexcept
{
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// 0x80 in every byte of `word` that is zero and nothing elsewhere. Exact: no
// false flags from borrows running into the next byte.
constexpr std::uint64_t zeroBytes(std::uint64_t word) noexcept
{
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
    return ~(((word & low7) + low7) | word | low7);
}

// How many bytes `flags` (as made by zeroBytes) flags: the flags become ones,
// and one multiplication adds all eight bytes into the top one. No popcount
// instruction needed (baseline x86-64 has none).
constexpr std::size_t countFlagged(std::uint64_t flags) noexcept
{
    return static_cast<std::size_t>(((flags >> 7) * kOnes) >> 56);
}

// Offset in memory of the first byte flagged in `flags` (not zero).
inline std::size_t firstFlagged(std::uint64_t flags) noexcept
{
    if constexpr (std::endian::native == std::endian::little)
        return static_cast<std::size_t>(std::countr_zero(flags)) / 8;
    else
        return static_cast<std::size_t>(std::countl_zero(flags)) / 8;
}

// Offset in memory of the last byte flagged in `flags` (not zero).
inline std::size_t lastFlagged(std::uint64_t flags) noexcept
{
    if constexpr (std::endian::native == std::endian::little)
        return static_cast<std::size_t>(63 - std::countl_zero(flags)) / 8;
    else
        return static_cast<std::size_t>(63 - std::countr_zero(flags)) / 8;
}

// All ones in the first `count` bytes in memory (count <= 8), zero after.
inline std::uint64_t firstBytes(std::size_t count) noexcept
{
    if (count >= 8)
        return ~std::uint64_t{0};
    if constexpr (std::endian::native == std::endian::little)
        return (std::uint64_t{1} << (8 * count)) - 1;
    else
        return ~(~std::uint64_t{0} >> (8 * count));
}

// `flags` without the flag of its first byte, which is at `offset`.
inline std::uint64_t withoutFirst(std::uint64_t flags, std::size_t offset) noexcept
{
    if constexpr (std::endian::native == std::endian::little)
        return flags & (flags - 1);
    else
        return flags & ~(std::uint64_t{0x80} << (8 * (7 - offset)));
}

// How many LF bytes `text` holds, eight bytes at a time.
inline std::size_t countLineFeeds(const char* text, std::size_t size) noexcept
{
    constexpr std::uint64_t lineFeeds = repeated('\n');
    std::size_t count = 0;
    std::size_t at = 0;
    for (; at + 8 <= size; at += 8)
        count += countFlagged(zeroBytes(load(text + at) ^ lineFeeds));
    for (; at < size; ++at)
        count += text[at] == '\n' ? 1 : 0;
    return count;
}

} // namespace vededa::swar
