/*
 * Ends a search's output: the optional count, a flush that brings out late write failures, then
 * the summary if none occurred.
 */
#include "cli/ConsoleView.h"

#include <string>

namespace vededa::cli {

void ConsoleView::finish(std::optional<std::size_t> count, std::string_view summary)
{
    if (count)
        out_.write(std::to_string(*count) + '\n');
    out_.flush();
    if (!out_.failed()) {
        err_.write(summary);
        err_.write("\n");
        err_.flush();
    }
}

} // namespace vededa::cli
