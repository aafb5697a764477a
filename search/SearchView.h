#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace vededa {

// Where matches go once they are all known: lines one after another, each
// followed by an LF (no line holds one), in blocks as large as can be. What
// the command line is given by the search over a list read in pieces
// (searchPieces), which reports nothing else as it goes.
class ResultSink {
public:
    virtual ~ResultSink() = default;

    virtual void addResults(std::string_view lines) = 0;
};

// Where a search run reports to: the window, or a test's recorder. Output
// only, but for one answer: the run is handed its query, and the view's
// event points say whether it is to go on. Making these calls cheap
// (batching lines, throttling repaints) is the view's business; the run
// simply makes them in order.
class SearchView : public ResultSink {
public:
    virtual void clearResults() = 0;
    // One line, as a pass finds it.
    virtual void addResult(std::string_view line) = 0;
    // Held lines, as a run in another order than the list's hands them on:
    // given to addResult one at a time, as a pass gives them.
    void addResults(std::string_view lines) final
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
