#pragma once

#include "search/SearchView.h"

#include <functional>
#include <string>
#include <vector>

namespace vededa::testing_support {

// Records every call a search run makes, in order, as readable strings, and
// keeps the result lines and status the way a window would show them.
class RecordingView : public SearchView {
public:
    explicit RecordingView(std::string query) : query_(std::move(query)) {}

    void clearResults() override
    {
        calls.push_back("clear");
        results.clear();
    }
    void addResult(std::string_view line) override
    {
        calls.push_back("add " + std::string(line));
        results.emplace_back(line);
    }
    void setStatus(std::string_view text) override
    {
        calls.push_back("status " + std::string(text));
        status.assign(text);
    }
    std::string query() const override
    {
        ++queryReads;
        return query_;
    }
    void processEvents() override
    {
        calls.push_back("events");
        if (onEvents)
            onEvents(*this);
    }
    void pause(std::chrono::milliseconds duration) override
    {
        calls.push_back("pause " + std::to_string(duration.count()));
    }

    void setQuery(std::string query) { query_ = std::move(query); }

    std::vector<std::string> calls;
    std::vector<std::string> results;
    std::string status;
    mutable int queryReads = 0;
    // Runs inside processEvents, standing in for handlers a window would run.
    std::function<void(RecordingView&)> onEvents;

private:
    std::string query_;
};

} // namespace vededa::testing_support
