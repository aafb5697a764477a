#include "search/SearchRun.h"

#include "search/Matcher.h"
#include "search/SearchView.h"
#include "search/WordList.h"
#include "search/internal/FragmentScan.h"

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

// Contains, Begins With and Ends With search the text as a whole when they
// can (see FragmentScan), otherwise entry by entry.
template <SearchMode Mode>
std::size_t listFragmentMatches(const WordList& list, SearchView& view, const Matcher& matcher)
{
    const std::string_view lowered = matcher.loweredQuery();
    if (!FragmentScan::applies(lowered))
        return listMatches<Mode>(list, view, matcher);
    const FragmentScan scan(list.text());
    if constexpr (Mode == SearchMode::Contains)
        return scan.listContaining(lowered, view);
    else if constexpr (Mode == SearchMode::BeginsWith)
        return scan.listBeginningWith(lowered, view);
    else
        return scan.listEndingWith(lowered, view);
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
    case SearchMode::BeginsWith: listed = listFragmentMatches<SearchMode::BeginsWith>(list_, view_, matcher); break;
    case SearchMode::Contains: listed = listFragmentMatches<SearchMode::Contains>(list_, view_, matcher); break;
    case SearchMode::FillIn: return listFillIn(list_, view_, matcher, status);
    case SearchMode::EndsWith: listed = listFragmentMatches<SearchMode::EndsWith>(list_, view_, matcher); break;
    }

    view_.setStatus(status.text(listed));
    view_.processEvents();
    return listed;
}

} // namespace vededa
