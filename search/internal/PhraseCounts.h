#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vededa::phrase {

// A count for each kind of letter in the query, one byte each, eight to a
// 64-bit lane: at most 39 letters make at most five lanes, and no count
// reaches 0x80, so whether one set of counts holds another, and their
// difference, take one subtraction per lane with no borrow between bytes.
constexpr std::size_t kMaxLanes = 5;

constexpr std::size_t lanesFor(std::size_t letterKinds) noexcept
{
    return letterKinds == 0 ? 1 : (letterKinds + 7) / 8;
}

// Each byte's high bit, set in every lane: subtracting from counts with it
// set leaves it set exactly where the count was at least as large.
constexpr std::uint64_t kHighBits = 0x8080808080808080u;

// Whether `counts` holds `part` (`lanes` lanes each), every count at least
// as large: the same test as Counts::holds, for a number of lanes known only
// at run time.
inline bool holdsCounts(const std::uint64_t* counts, const std::uint64_t* part, std::size_t lanes) noexcept
{
    for (std::size_t i = 0; i < lanes; ++i) {
        if ((((counts[i] | kHighBits) - part[i]) & kHighBits) != kHighBits)
            return false;
    }
    return true;
}

template <std::size_t Lanes>
struct Counts {
    std::array<std::uint64_t, Lanes> lane{};

    static Counts from(const std::uint64_t* lanes) noexcept
    {
        Counts counts;
        std::memcpy(counts.lane.data(), lanes, sizeof counts.lane);
        return counts;
    }

    unsigned at(std::size_t letter) const noexcept
    {
        return static_cast<unsigned>(lane[letter / 8] >> (8 * (letter % 8))) & 0xFFu;
    }

    // Whether every count is at least `part`'s.
    bool holds(const Counts& part) const noexcept
    {
        std::uint64_t all = kHighBits;
        for (std::size_t i = 0; i < Lanes; ++i)
            all &= (lane[i] | kHighBits) - part.lane[i];
        return all == kHighBits;
    }

    // Only for a `part` this holds.
    Counts minus(const Counts& part) const noexcept
    {
        Counts left;
        for (std::size_t i = 0; i < Lanes; ++i)
            left.lane[i] = lane[i] - part.lane[i];
        return left;
    }

    bool operator==(const Counts&) const = default;
};

// The same hash for the same counts, whatever the lanes are held in.
inline std::uint64_t countsHash(const std::uint64_t* lanes, std::size_t count) noexcept
{
    std::uint64_t hash = 0x9E3779B97F4A7C15u;
    for (std::size_t i = 0; i < count; ++i) {
        hash ^= lanes[i];
        hash *= 0xFF51AFD7ED558CCDu;
        hash ^= hash >> 32;
    }
    return hash;
}

} // namespace vededa::phrase
