#pragma once

#include "cli/OutputStream.h"
#include "search/SearchView.h"

#include <cstddef>
#include <string>

namespace vededa {

// Shows a search run on the terminal: listed strings go to `out` one per line,
// in large blocks (or, counting only, just their number once the run is
// over); the final status text goes to `err` once the run is over. There is
// no window to repaint, so pausing and handling events do nothing.
class ConsoleView final : public SearchView {
public:
    enum class Show { Matches, CountOnly };

    ConsoleView(OutputStream& out, OutputStream& err, Show show = Show::Matches);
    ~ConsoleView() override;

    void clearResults() override;
    void addResult(std::string_view line) override;
    // Written as they are, after what is still buffered.
    void addResults(std::string_view lines) override;
    void setStatus(std::string_view text) override;
    // The command line's run always goes on.
    bool processEvents() override { return true; }
    void pause(std::chrono::milliseconds) override {}

    // Whether the run has left a status to write.
    bool hasStatus() const noexcept { return !status_.empty(); }

    // Writes what is still buffered (or the count), then the status line (if
    // any). The status is left out when the matches could not be written:
    // the count it gives was never seen.
    void finish();

private:
    void flushResults();

    OutputStream& out_;
    OutputStream& err_;
    Show show_;
    std::size_t listed_ = 0;
    std::string pending_;
    std::string status_;
};

} // namespace vededa
