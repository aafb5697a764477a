#include "SearchRun.h"

#include "FoldedFinder.h"
#include "Matcher.h"
#include "SearchView.h"
#include "WordList.h"

namespace vededa {

namespace {

// Builds status texts for one query without allocating for each one: Fill In
// writes the count after every word of the query's length, and the text is
// only rebuilt when the count has changed.
class StatusLine {
public:
    explicit StatusLine(std::string_view query) : query_(query) {}

    std::string_view text(std::size_t listed)
    {
        if (built_ && listed == builtFor_)
            return text_;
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
        built_ = true;
        builtFor_ = listed;
        return text_;
    }

private:
    std::string_view query_;
    std::string text_;
    bool built_ = false;
    std::size_t builtFor_ = 0;
};

// Every entry tested with one rule, chosen once for the whole pass.
template <SearchMode Mode>
std::size_t listMatches(const WordList& list, SearchView& view, const Matcher& matcher)
{
    std::size_t listed = 0;
    std::string scratch;
    list.forEachEntry([&](std::string_view word) {
        if (matcher.matchesIn<Mode>(word)) {
            // Only Unscramble lists another form than the word itself.
            if constexpr (Mode == SearchMode::Unscramble)
                view.addResult(matcher.listedForm(word, scratch));
            else
                view.addResult(word);
            ++listed;
        }
    });
    return listed;
}

// Fill In shows its count after every word of the query's length.
std::size_t listFillIn(const WordList& list, SearchView& view, const Matcher& matcher, StatusLine& status)
{
    std::size_t listed = 0;
    const std::size_t length = matcher.loweredQuery().size();
    list.forEachEntry([&](std::string_view word) {
        if (word.size() != length)
            return;
        if (matcher.matchesIn<SearchMode::FillIn>(word)) {
            view.addResult(word);
            ++listed;
        }
        view.setStatus(status.text(listed));
        view.processEvents();
    });
    return listed;
}

// The whole list is one text with a single LF after each entry, so a query
// without LF can be looked for in the text at once: every occurrence lies
// inside one entry, which is then listed, and the search goes on after it.
// Same results, in the same order, as testing entry by entry.
bool canScanWholeText(std::string_view lowered)
{
    return !lowered.empty() && lowered.find('\n') == std::string_view::npos;
}

std::size_t listContainingByScan(const WordList& list, SearchView& view, const Matcher& matcher)
{
    const std::string_view text = list.text();
    const FoldedFinder finder(matcher.loweredQuery());
    std::size_t listed = 0;
    std::size_t from = 0;
    for (;;) {
        const std::size_t hit = finder.find(text, from);
        if (hit == std::string_view::npos)
            break;
        const std::size_t lineFeedBefore = text.rfind('\n', hit);
        const std::size_t begin = lineFeedBefore == std::string_view::npos ? 0 : lineFeedBefore + 1;
        const std::size_t lineFeedAfter = text.find('\n', hit);
        const std::size_t end = lineFeedAfter == std::string_view::npos ? text.size() : lineFeedAfter;
        view.addResult(text.substr(begin, end - begin));
        ++listed;
        if (lineFeedAfter == std::string_view::npos)
            break;
        from = lineFeedAfter + 1;
    }
    return listed;
}

std::size_t listContaining(const WordList& list, SearchView& view, const Matcher& matcher)
{
    if (canScanWholeText(matcher.loweredQuery()))
        return listContainingByScan(list, view, matcher);
    return listMatches<SearchMode::Contains>(list, view, matcher);
}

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

    view_.clearResults();
    view_.setStatus({});
    view_.pause(kPauseBeforeScan);
    view_.processEvents();

    std::size_t listed = 0;
    switch (mode) {
    case SearchMode::Unscramble: listed = listMatches<SearchMode::Unscramble>(list_, view_, matcher); break;
    case SearchMode::BeginsWith: listed = listMatches<SearchMode::BeginsWith>(list_, view_, matcher); break;
    case SearchMode::Contains: listed = listContaining(list_, view_, matcher); break;
    case SearchMode::FillIn: return listFillIn(list_, view_, matcher, status);
    case SearchMode::EndsWith: listed = listMatches<SearchMode::EndsWith>(list_, view_, matcher); break;
    }

    view_.setStatus(status.text(listed));
    view_.processEvents();
    return listed;
}

} // namespace vededa
