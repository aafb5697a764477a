#pragma once

#include "search/MatchSink.h"

#include <cstddef>
#include <utility>

namespace vededa {

// A stage between a pass and the next sink that passes on only the matches
// `keeps` keeps, counting them. How a pass narrows what another pass finds (a
// scan's candidates to a pattern's matches, a mode's matches to those keeping
// the letter rules) without that pass knowing.
template <class Keeps>
class KeepingSink final : public MatchSink {
public:
    KeepingSink(Keeps keeps, MatchSink& next) noexcept : keeps_(std::move(keeps)), next_(next) {}

    bool matched(const Match& match) override
    {
        if (!keeps_(match))
            return true;
        ++listed_;
        return next_.matched(match);
    }

    std::size_t listed() const noexcept { return listed_; }

private:
    Keeps keeps_;
    MatchSink& next_;
    std::size_t listed_ = 0;
};

} // namespace vededa
