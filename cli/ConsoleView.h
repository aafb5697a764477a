#pragma once

#include "cli/OutputStream.h"
#include "search/MatchSink.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace vededa::cli {

// Shows a search on the terminal: the matches go to `out` as the search hands
// them on, in the large blocks it holds them in; then, once it is over, the
// count (when counting only) and the summary, which goes to `err`.
class ConsoleView final : public ResultSink {
public:
    ConsoleView(OutputStream& out, OutputStream& err) noexcept : out_(out), err_(err) {}

    void addResults(std::string_view lines) override { out_.write(lines); }
    void showNow() override { out_.flush(); }

    // Writes the count, if there is one, then the summary. The summary is left
    // out when the output could not be written: the count it gives was never
    // seen.
    void finish(std::optional<std::size_t> count, std::string_view summary);

private:
    OutputStream& out_;
    OutputStream& err_;
};

} // namespace vededa::cli
