#pragma once

#include "search/Pacer.h"

#include <functional>
#include <string>
#include <vector>

namespace vededa::testing_support {

// Records every call a search run makes, in order, as readable strings, and
// keeps the result lines and status the way a window would show them. Given
// the held lines of a list read in pieces, it takes them one at a time, as a
// pass hands them on.
class RecordingView : public SearchView, public ResultSink {
public:
    void addResults(std::string_view lines) override
    {
        for (std::size_t begin = 0; begin < lines.size();) {
            const std::size_t end = lines.find('\n', begin);
            matched(Match::of(lines.substr(begin, end - begin)));
            begin = end + 1;
        }
    }
    void clearResults() override
    {
        calls.push_back("clear");
        results.clear();
    }
    bool matched(const Match& match) override
    {
        calls.push_back("add " + std::string(match.listed));
        results.emplace_back(match.listed);
        return true;
    }
    void setStatus(std::string_view text) override
    {
        calls.push_back("status " + std::string(text));
        status.assign(text);
    }
    bool processEvents() override
    {
        calls.push_back("events");
        if (onEvents)
            onEvents(*this);
        ++eventPoints;
        return stopAtEvents == 0 || eventPoints < stopAtEvents;
    }
    void pause(std::chrono::milliseconds duration) override
    {
        calls.push_back("pause " + std::to_string(duration.count()));
    }

    std::vector<std::string> calls;
    std::vector<std::string> results;
    std::string status;
    // Runs inside processEvents, standing in for handlers a window would run.
    std::function<void(RecordingView&)> onEvents;
    // When not 0: the event point (counted from 1) from which on the view
    // answers that the run is to stop.
    int stopAtEvents = 0;
    int eventPoints = 0;
};

} // namespace vededa::testing_support
