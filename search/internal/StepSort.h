#pragma once

#include "search/internal/PhraseWork.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace vededa::phrase {

// Sorts `items` by `less` in steps, spending work between them, so that a
// long sort keeps reaching event points: runs of a few thousand sorted one
// by one, then merged pairwise. The widest merge is one step over all the
// items, a compare each (a few milliseconds for the largest sorts the phrase
// search makes). Takes a second vector as large. False when stopped, the
// items then in no particular order.
template <class T, class Less>
bool sortInSteps(std::vector<T>& items, Less less, PhraseWork& work)
{
    constexpr std::size_t kRun = 2048;
    constexpr std::uint32_t kRunUnits = 11 * kRun; // about its compares
    const std::size_t count = items.size();
    for (std::size_t at = 0; at < count; at += kRun) {
        const auto first = items.begin() + static_cast<std::ptrdiff_t>(at);
        std::sort(first, items.begin() + static_cast<std::ptrdiff_t>(std::min(at + kRun, count)), less);
        if (!work.spend(kRunUnits))
            return false;
    }
    if (count <= kRun)
        return true;
    std::vector<T> merged(count);
    for (std::size_t width = kRun; width < count; width *= 2) {
        for (std::size_t at = 0; at < count; at += 2 * width) {
            const auto begin = items.begin();
            const auto first = begin + static_cast<std::ptrdiff_t>(at);
            const auto middle = begin + static_cast<std::ptrdiff_t>(std::min(at + width, count));
            const auto last = begin + static_cast<std::ptrdiff_t>(std::min(at + 2 * width, count));
            std::merge(first, middle, middle, last, merged.begin() + static_cast<std::ptrdiff_t>(at), less);
            if (!work.spend(static_cast<std::uint32_t>(last - first)))
                return false;
        }
        items.swap(merged);
    }
    return true;
}

} // namespace vededa::phrase
