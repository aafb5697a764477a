#pragma once

#include "search/SearchView.h"

#include <cstddef>
#include <cstdio>
#include <string>

namespace vededa {

// Shows a search run on the terminal: listed strings go to `out` one per line,
// in large blocks; the final status text goes to `err` once the run is over.
// There is no window to repaint, so pausing and handling events do nothing.
class ConsoleView final : public SearchView {
public:
    ConsoleView(std::FILE* out, std::FILE* err);
    ~ConsoleView() override;

    void clearResults() override;
    void addResult(std::string_view line) override;
    void setStatus(std::string_view text) override;
    void processEvents() override {}
    void pause(std::chrono::milliseconds) override {}

    // Writes what is still buffered, then the status line (if any).
    void finish();

private:
    void flushResults();

    std::FILE* out_;
    std::FILE* err_;
    std::string pending_;
    std::string status_;
};

} // namespace vededa
