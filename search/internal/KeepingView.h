#pragma once

#include "search/SearchView.h"

#include <chrono>
#include <cstddef>
#include <string_view>
#include <utility>

namespace vededa {

// Stands between a pass and its view and passes on only the lines `keeps`
// keeps, counting them; everything else goes through as it is. How a pass
// narrows what another pass finds (a scan's candidates to a pattern's
// matches, a mode's matches to those keeping the letter rules) without that
// pass knowing.
template <class Keeps>
class KeepingView final : public SearchView {
public:
    KeepingView(Keeps keeps, SearchView& view) noexcept : keeps_(std::move(keeps)), view_(view) {}

    void clearResults() override { view_.clearResults(); }
    void addResult(std::string_view line) override
    {
        if (keeps_(line)) {
            view_.addResult(line);
            ++listed_;
        }
    }
    void setStatus(std::string_view text) override { view_.setStatus(text); }
    bool processEvents() override { return view_.processEvents(); }
    void pause(std::chrono::milliseconds duration) override { view_.pause(duration); }

    std::size_t listed() const noexcept { return listed_; }

private:
    Keeps keeps_;
    SearchView& view_;
    std::size_t listed_ = 0;
};

} // namespace vededa
