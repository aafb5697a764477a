#pragma once

#include "search/SearchView.h"

#include <cstddef>
#include <string>

namespace vededa::testing_support {

// A view that throws the results away but counts them, and keeps the last
// status: for benchmarks, which must measure the pass itself (the counts keep
// the compiler from dropping the work), and for whoever needs only a pass's
// summary.
class CountingView final : public SearchView {
public:
    void clearResults() override
    {
        lines = 0;
        bytes = 0;
    }
    void addResult(std::string_view line) override
    {
        ++lines;
        bytes += line.size();
    }
    void setStatus(std::string_view text) override
    {
        ++statusWrites;
        status.assign(text);
    }
    void processEvents() override { ++eventPoints; }
    void pause(std::chrono::milliseconds) override {}

    std::size_t lines = 0;
    std::size_t bytes = 0;
    std::size_t statusWrites = 0;
    std::size_t eventPoints = 0;
    std::string status;
};

} // namespace vededa::testing_support
