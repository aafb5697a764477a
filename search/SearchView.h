#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace vededa {

// Where a search run reports to: the window, the command line, or a test's
// recorder. Output only, but for one answer: the run is handed its query, and
// the view's event points say whether it is to go on. Making these calls cheap
// (batching lines, throttling repaints) is the view's business; the run simply
// makes them in order.
class SearchView {
public:
    virtual ~SearchView() = default;

    virtual void clearResults() = 0;
    virtual void addResult(std::string_view line) = 0;
    // Lines one after another, each followed by an LF (no line holds one):
    // the same as addResult for each in turn, which is what this does unless
    // the view can take them at once.
    virtual void addResults(std::string_view lines)
    {
        for (std::size_t begin = 0; begin < lines.size();) {
            const std::size_t end = lines.find('\n', begin);
            addResult(lines.substr(begin, end - begin));
            begin = end + 1;
        }
    }
    virtual void setStatus(std::string_view text) = 0;
    // Lets waiting input and painting happen before the run goes on, and
    // answers whether it is to go on. On false the run stops here: it lists
    // nothing more and writes no summary (the window stops a search whose
    // query the user has changed meanwhile). A view that also handles events
    // while taking lines answers for a stop asked there at its next event
    // point, and drops what it is given until then.
    virtual bool processEvents() = 0;
    virtual void pause(std::chrono::milliseconds duration) = 0;
};

} // namespace vededa
