#pragma once

#include "search/SearchView.h"

#include <cstddef>
#include <string>

namespace vededa::bench {

// A view that throws the results away but counts them, so that a benchmark
// measures the pass itself and the compiler cannot drop the work.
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
        bytes += text.size();
    }
    void processEvents() override { ++eventPoints; }
    void pause(std::chrono::milliseconds) override {}

    std::size_t lines = 0;
    std::size_t bytes = 0;
    std::size_t statusWrites = 0;
    std::size_t eventPoints = 0;
};

} // namespace vededa::bench
