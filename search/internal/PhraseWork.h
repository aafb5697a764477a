#pragma once

#include "search/PhraseSearch.h"

#include <cstdint>

namespace vededa::phrase {

// The search's one line to its sink: phrases handed on, and an event point
// after every so many units of work. A unit is one small bounded step (an
// entry looked at, a group tried against the letters left, a record sorted
// or merged), a few nanoseconds to a few tens, so the points come within a
// millisecond of each other for everyday queries (bench/PhraseBench.cpp
// measures the longest gap; docs/performance.md has the figures). Once the
// sink answers no, every call answers no.
class PhraseWork {
public:
    static constexpr std::uint32_t kUnitsPerEventPoint = 1u << 15;

    explicit PhraseWork(PhraseSink& sink, std::uint32_t unitsPerEventPoint = kUnitsPerEventPoint) noexcept
        : sink_(sink), unitsPerEventPoint_(unitsPerEventPoint)
    {
    }

    // Whether to go on after `units` more units of work.
    bool spend(std::uint32_t units) noexcept
    {
        units_ += units;
        if (units_ >= unitsPerEventPoint_) {
            units_ = 0;
            if (!stopped_ && !sink_.eventPoint())
                stopped_ = true;
        }
        return !stopped_;
    }

    // Hands the phrase on (it counts as listed even when the sink then
    // asks to stop), unless the search has stopped already.
    bool offer(const Phrase& phrase)
    {
        if (stopped_)
            return false;
        ++listed_;
        stopped_ = !sink_.take(phrase);
        return !stopped_;
    }

    bool stopped() const noexcept { return stopped_; }
    std::uint64_t listed() const noexcept { return listed_; }

private:
    PhraseSink& sink_;
    std::uint32_t unitsPerEventPoint_;
    std::uint32_t units_ = 0;
    std::uint64_t listed_ = 0;
    bool stopped_ = false;
};

} // namespace vededa::phrase
