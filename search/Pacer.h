#pragma once

#include "search/MatchSink.h"

#include <chrono>
#include <string_view>

namespace vededa {

// What a search run tells a screen besides its matches, and where it lets
// the screen live: the result area cleared, the status line, the pause before
// a pass and the event points. Only the run talks to it, and the passes that
// write a status as they go (Fill In); the command line needs none.
class Pacer {
public:
    virtual ~Pacer() = default;

    virtual void clearResults() = 0;
    virtual void setStatus(std::string_view text) = 0;
    // Lets waiting input and painting happen, and answers whether the run is
    // to go on. On false it stops here: it lists nothing more and writes no
    // summary (the window stops a search whose query the user has changed).
    virtual bool processEvents() = 0;
    virtual void pause(std::chrono::milliseconds duration) = 0;
};

// A screen that takes the matches too: the window's view, a test's recorder.
class SearchView : public MatchSink, public Pacer {};

} // namespace vededa
