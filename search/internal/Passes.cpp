#include "search/internal/Passes.h"

#include "search/Matcher.h"
#include "search/SearchOptions.h"
#include "search/SearchView.h"
#include "search/StatusLine.h"
#include "search/WordList.h"
#include "search/internal/EntryScan.h"
#include "search/internal/FragmentScan.h"

#include <algorithm>
#include <optional>
#include <string>

namespace vededa {

namespace {

// The plain pass: every entry through the mode's rule, chosen once for the
// whole pass so that the rule is inlined into the loop. Whether lengths are
// bounded and whether the status is written as the pass goes are fixed for
// the pass too, so that a pass without them does not test for them at every
// entry.
template <SearchMode Mode, bool Bounded, bool StatusPerWord>
std::size_t listEachEntry(const Pass& pass)
{
    const Matcher& matcher = pass.matcher;
    // Read once: the view is called between entries, and a flag read through
    // the matcher would be read again after every call.
    const bool listedAsStored = !matcher.listsLowerCased();
    const LengthBounds lengths = pass.lengths;
    SearchView& view = pass.view;
    const std::size_t queryLength = matcher.loweredQuery().size();
    std::size_t listed = 0;
    std::string scratch;
    [[maybe_unused]] bool stopped = false; // by the view, at an event point
    const auto listIfMatching = [&](std::string_view word) {
        if ((!Bounded || lengths.admits(word.size())) && matcher.matchesIn<Mode>(word)) {
            view.addResult(listedAsStored ? word : matcher.listedForm(word, scratch));
            ++listed;
        }
    };
    pass.list.forEachEntry([&](std::string_view word) {
        if constexpr (StatusPerWord) {
            if (stopped)
                return;
            // The words of the query's length are the ones the status follows.
            if (word.size() != queryLength) {
                listIfMatching(word);
                return;
            }
            listIfMatching(word);
            view.setStatus(pass.status.text(listed));
            stopped = !view.processEvents();
        } else {
            listIfMatching(word);
        }
    });
    return listed;
}

template <SearchMode Mode>
std::size_t listByRule(const Pass& pass)
{
    const bool bounded = !pass.lengths.admitsAll();
    if (modeInfo(Mode).statusAfterEachWordOfQueryLength)
        return bounded ? listEachEntry<Mode, true, true>(pass) : listEachEntry<Mode, false, true>(pass);
    return bounded ? listEachEntry<Mode, true, false>(pass) : listEachEntry<Mode, false, false>(pass);
}

// Unscramble and Words reject nearly every entry by its length alone: no
// entry longer than the query can match, and none but those exactly as long
// in Unscramble, nor an empty one in either. Finding the entries in the text
// as the pass goes, without the table of where they start, and passing over
// those of other lengths unseen spares most of the work. The rule and the
// order are the plain pass's. Once the table exists (a window searching its
// list again), walking it is faster still, and the plain pass does.
template <SearchMode Mode>
std::optional<std::size_t> listDrawnFromQueryFast(const Pass& pass)
{
    // An empty list counts as located, so the text scanned below holds at
    // least one entry.
    if (pass.list.entriesLocated())
        return std::nullopt;
    const Matcher& matcher = pass.matcher;
    const LengthBounds lengths = pass.lengths;
    SearchView& view = pass.view;
    std::size_t listed = 0;
    std::string scratch;
    const std::size_t queryLength = matcher.loweredQuery().size();
    const std::size_t shortest
        = std::max<std::size_t>({lengths.min, 1, Mode == SearchMode::Unscramble ? queryLength : 0});
    const std::size_t longest = std::min(queryLength, lengths.max);
    // Nor can an entry holding more bytes the query lacks than it has blanks.
    const std::optional<EntryBytes> bytes = EntryBytes::of(matcher.drawableBytes(), matcher.blanks());
    forEachEntryOfLengthIn(pass.list.text(), shortest, longest, bytes ? &*bytes : nullptr, [&](std::string_view word) {
        if (lengths.admits(word.size()) && matcher.matchesIn<Mode>(word)) {
            view.addResult(matcher.listedForm(word, scratch));
            ++listed;
        }
    });
    return listed;
}

// Contains, Begins With and Ends With search the list's text as a whole.
std::optional<std::size_t> listContainingFast(const Pass& pass)
{
    const std::string_view lowered = pass.matcher.loweredQuery();
    if (!FragmentScan::applies(lowered))
        return std::nullopt;
    return FragmentScan(pass.list.text(), pass.lengths).listContaining(lowered, pass.view);
}

std::optional<std::size_t> listBeginningWithFast(const Pass& pass)
{
    const std::string_view lowered = pass.matcher.loweredQuery();
    if (!FragmentScan::applies(lowered))
        return std::nullopt;
    return FragmentScan(pass.list.text(), pass.lengths).listBeginningWith(lowered, pass.view);
}

std::optional<std::size_t> listEndingWithFast(const Pass& pass)
{
    const std::string_view lowered = pass.matcher.loweredQuery();
    if (!FragmentScan::applies(lowered))
        return std::nullopt;
    return FragmentScan(pass.list.text(), pass.lengths).listEndingWith(lowered, pass.view);
}

} // namespace

std::size_t listMatches(SearchMode mode, const Pass& pass)
{
    // A mode without a case here is a compiler warning (an error in CI), so
    // a new mode cannot silently take another's pass.
    std::optional<std::size_t> fast;
    switch (mode) {
    case SearchMode::Unscramble: fast = listDrawnFromQueryFast<SearchMode::Unscramble>(pass); break;
    case SearchMode::Words: fast = listDrawnFromQueryFast<SearchMode::Words>(pass); break;
    case SearchMode::BeginsWith: fast = listBeginningWithFast(pass); break;
    case SearchMode::Contains: fast = listContainingFast(pass); break;
    case SearchMode::EndsWith: fast = listEndingWithFast(pass); break;
    case SearchMode::FillIn: break; // nothing faster than the plain pass
    }
    return fast ? *fast : listMatchesPlainly(mode, pass);
}

std::size_t listMatchesPlainly(SearchMode mode, const Pass& pass)
{
    switch (mode) {
    case SearchMode::Unscramble: return listByRule<SearchMode::Unscramble>(pass);
    case SearchMode::BeginsWith: return listByRule<SearchMode::BeginsWith>(pass);
    case SearchMode::Contains: return listByRule<SearchMode::Contains>(pass);
    case SearchMode::FillIn: return listByRule<SearchMode::FillIn>(pass);
    case SearchMode::EndsWith: return listByRule<SearchMode::EndsWith>(pass);
    case SearchMode::Words: return listByRule<SearchMode::Words>(pass);
    }
    return 0; // unreachable: every mode has its case
}

} // namespace vededa
