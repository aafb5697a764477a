#pragma once

#include "search/internal/PhraseWork.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace vededa::phrase {

// Sorts `items` by `less` in steps, spending work between them, so that a
// long sort keeps reaching event points: runs of a few thousand sorted one
// by one, then merged pairwise, a few thousand items a step. Takes a second
// vector as large. False when stopped, the items then in no particular
// order.
template <class T, class Less>
bool sortInSteps(std::vector<T>& items, Less less, PhraseWork& work)
{
    constexpr std::size_t kRun = 2048;
    constexpr std::uint32_t kRunUnits = 11 * kRun; // about its compares
    constexpr std::size_t kMergeStep = 4096;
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
            std::size_t left = at;
            const std::size_t middle = std::min(at + width, count);
            std::size_t right = middle;
            const std::size_t end = std::min(at + 2 * width, count);
            for (std::size_t out = at; out < end;) {
                const std::size_t stepEnd = std::min(end, out + kMergeStep);
                for (; out < stepEnd; ++out) {
                    // The left run's first on ties, which keeps the order of equals.
                    if (right == end || (left < middle && !less(items[right], items[left])))
                        merged[out] = items[left++];
                    else
                        merged[out] = items[right++];
                }
                if (!work.spend(kMergeStep))
                    return false;
            }
        }
        items.swap(merged);
    }
    return true;
}

} // namespace vededa::phrase
