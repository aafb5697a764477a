#include "cli/ConsoleView.h"

#include <algorithm>

namespace vededa {

namespace {
constexpr std::size_t kBlockBytes = 1 << 16;
}

ConsoleView::ConsoleView(OutputStream& out, OutputStream& err, Show show) : out_(out), err_(err), show_(show)
{
    if (show_ == Show::Matches)
        pending_.reserve(kBlockBytes * 2);
}

ConsoleView::~ConsoleView() = default;

void ConsoleView::clearResults()
{
    // Lines already written cannot be taken back; a run clears before it
    // lists anything, so only unwritten ones ever need dropping.
    pending_.clear();
    listed_ = 0;
}

void ConsoleView::addResult(std::string_view line)
{
    ++listed_;
    if (show_ == Show::CountOnly)
        return;
    pending_ += line;
    pending_ += '\n';
    if (pending_.size() >= kBlockBytes)
        flushResults();
}

void ConsoleView::addResults(std::string_view lines)
{
    listed_ += static_cast<std::size_t>(std::count(lines.begin(), lines.end(), '\n'));
    if (show_ == Show::CountOnly)
        return;
    flushResults();
    out_.write(lines);
}

void ConsoleView::setStatus(std::string_view text)
{
    status_.assign(text);
}

void ConsoleView::flushResults()
{
    out_.write(pending_);
    pending_.clear();
}

void ConsoleView::finish()
{
    if (show_ == Show::CountOnly)
        pending_ = std::to_string(listed_) + '\n';
    flushResults();
    out_.flush();
    if (!status_.empty() && !out_.failed()) {
        err_.write(status_);
        err_.write("\n");
        err_.flush();
    }
}

} // namespace vededa
