#include "cli/ConsoleView.h"

namespace vededa {

namespace {
constexpr std::size_t kBlockBytes = 1 << 16;
}

ConsoleView::ConsoleView(std::FILE* out, std::FILE* err) : out_(out), err_(err)
{
    pending_.reserve(kBlockBytes * 2);
}

ConsoleView::~ConsoleView() = default;

void ConsoleView::clearResults()
{
    // Lines already written cannot be taken back; a run clears before it
    // lists anything, so only unwritten ones ever need dropping.
    pending_.clear();
}

void ConsoleView::addResult(std::string_view line)
{
    pending_ += line;
    pending_ += '\n';
    if (pending_.size() >= kBlockBytes)
        flushResults();
}

void ConsoleView::setStatus(std::string_view text)
{
    status_.assign(text);
}

void ConsoleView::flushResults()
{
    if (!pending_.empty())
        std::fwrite(pending_.data(), 1, pending_.size(), out_);
    pending_.clear();
}

void ConsoleView::finish()
{
    flushResults();
    std::fflush(out_);
    if (!status_.empty()) {
        std::fwrite(status_.data(), 1, status_.size(), err_);
        std::fputc('\n', err_);
        std::fflush(err_);
    }
}

} // namespace vededa
