#include "SearchRun.h"

#include "Matcher.h"
#include "SearchView.h"
#include "WordList.h"

namespace vededa {

namespace {

// Builds status texts for one query without allocating for each one: Fill In
// writes a fresh count after every word of the query's length.
class StatusLine {
public:
    explicit StatusLine(std::string_view query) : query_(query) {}

    std::string_view text(std::size_t listed)
    {
        text_.clear();
        if (listed == 0) {
            text_ += "No match found for: ";
            text_ += query_;
        } else {
            text_ += "Total match found for: ";
            text_ += query_;
            text_ += " = ";
            text_ += std::to_string(listed);
        }
        return text_;
    }

private:
    std::string_view query_;
    std::string text_;
};

} // namespace

std::string statusMessage(std::string_view query, std::size_t listed)
{
    return std::string(StatusLine(query).text(listed));
}

std::size_t SearchRun::run(SearchMode mode)
{
    const std::string query = view_.query();
    const Matcher matcher(mode, query);
    StatusLine status(query);
    std::string scratch;

    view_.clearResults();
    view_.setStatus({});
    view_.pause(kPauseBeforeScan);
    view_.processEvents();

    const bool countsAsItGoes = mode == SearchMode::FillIn;
    const std::size_t queryLength = query.size();
    std::size_t listed = 0;
    const std::size_t count = list_.count();
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view word = list_.at(i);
        if (matcher.matches(word)) {
            view_.addResult(matcher.listedForm(word, scratch));
            ++listed;
        }
        if (countsAsItGoes && word.size() == queryLength) {
            view_.setStatus(status.text(listed));
            view_.processEvents();
        }
    }

    if (!countsAsItGoes) {
        view_.setStatus(status.text(listed));
        view_.processEvents();
    }
    return listed;
}

} // namespace vededa
