#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace vededa {

// Where a search run reports to: the window, the command line, or a test's
// recorder. Output only: the run is handed its query and never asks the view
// for anything. Making these calls cheap (batching lines, throttling
// repaints) is the view's business; the run simply makes them in order.
class SearchView {
public:
    virtual ~SearchView() = default;

    virtual void clearResults() = 0;
    virtual void addResult(std::string_view line) = 0;
    virtual void setStatus(std::string_view text) = 0;
    // Lets waiting input and painting happen before the run goes on.
    virtual void processEvents() = 0;
    virtual void pause(std::chrono::milliseconds duration) = 0;
};

} // namespace vededa
