#include "search/Modes.h"

#include "search/Matcher.h"
#include "search/SearchOptions.h"
#include "search/SearchRun.h"
#include "search/SearchView.h"
#include "search/TextOps.h"
#include "search/WordList.h"
#include "search/internal/EntryScan.h"
#include "search/internal/FragmentScan.h"

#include <algorithm>
#include <array>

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
    const auto listIfMatching = [&](std::string_view word) {
        if ((!Bounded || lengths.admits(word.size())) && matcher.matchesIn<Mode>(word)) {
            view.addResult(listedAsStored ? word : matcher.listedForm(word, scratch));
            ++listed;
        }
    };
    pass.list.forEachEntry([&](std::string_view word) {
        if constexpr (StatusPerWord) {
            // The words of the query's length are the ones the status follows.
            if (word.size() != queryLength) {
                listIfMatching(word);
                return;
            }
            listIfMatching(word);
            view.setStatus(pass.status.text(listed));
            view.processEvents();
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

using enum SearchMode;

constexpr std::array kModes = {
    ModeInfo{Unscramble,
             "unscramble",
             "entries made of exactly the query's letters, in any order (listed lower-cased)",
             {"Unscramble", "Unscramble", 27, 65, 86, 17},
             &listByRule<Unscramble>,
             &listDrawnFromQueryFast<Unscramble>,
             false,
             true,
             true},
    ModeInfo{BeginsWith,
             "beginswith",
             "entries that begin with the query",
             {"BeginsWith", "Begins With ", 27, 88, 86, 17},
             &listByRule<BeginsWith>,
             &listBeginningWithFast,
             false,
             false,
             false},
    ModeInfo{Contains,
             "contains",
             "entries that contain the query",
             {"Contains", "Contains", 27, 111, 75, 17},
             &listByRule<Contains>,
             &listContainingFast,
             false,
             false,
             false},
    ModeInfo{FillIn,
             "fillin",
             "entries of the query's length; '*' stands for any one character",
             {"FillIn", "Fill In", 131, 65, 59, 17},
             &listByRule<FillIn>,
             nullptr,
             true,
             false,
             false},
    ModeInfo{EndsWith,
             "endswith",
             "entries that end with the query",
             {"EndsWith", "Ends With", 131, 88, 78, 17},
             &listByRule<EndsWith>,
             &listEndingWithFast,
             false,
             false,
             false},
    // The command line's own: no button, so the window keeps its five.
    ModeInfo{Words,
             "words",
             "entries made of some of the query's letters, each used at most once (listed lower-cased)",
             {},
             &listByRule<Words>,
             &listDrawnFromQueryFast<Words>,
             false,
             true,
             true},
};

} // namespace

std::span<const ModeInfo> modes() noexcept
{
    return kModes;
}

const ModeInfo& modeInfo(SearchMode mode) noexcept
{
    for (const ModeInfo& info : kModes) {
        if (info.mode == mode)
            return info;
    }
    return kModes.front(); // unreachable: every mode has its entry
}

const ModeInfo* modeNamed(std::string_view name) noexcept
{
    const std::string lowered = lowerCase(name);
    for (const ModeInfo& info : kModes) {
        if (info.name == lowered)
            return &info;
    }
    return nullptr;
}

} // namespace vededa
