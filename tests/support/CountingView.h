#pragma once

#include "search/Pacer.h"

#include <cstddef>
#include <string>

namespace vededa::testing_support {

// A view that throws the results away but counts them: for benchmarks, which
// must measure the pass itself (the counts keep the compiler from dropping the
// work). With keepStatus it also keeps the last status, for whoever needs a
// pass's summary; off by default, since copying the text on every write would
// be most of what a Fill In pass costs such a view.
class CountingView final : public SearchView {
public:
    void clearResults() override
    {
        lines = 0;
        bytes = 0;
    }
    bool matched(const Match& match) override
    {
        ++lines;
        bytes += match.listed.size();
        return true;
    }
    void setStatus(std::string_view text) override
    {
        ++statusWrites;
        bytes += text.size();
        if (keepStatus)
            status.assign(text);
    }
    bool processEvents() override
    {
        ++eventPoints;
        return true;
    }
    void pause(std::chrono::milliseconds) override {}

    std::size_t lines = 0;
    std::size_t bytes = 0;
    std::size_t statusWrites = 0;
    std::size_t eventPoints = 0;
    bool keepStatus = false;
    std::string status;
};

} // namespace vededa::testing_support
