#include "search/internal/Passes.h"

#include "search/Matcher.h"
#include "search/SearchOptions.h"
#include "search/StatusLine.h"
#include "search/WordList.h"
#include "search/internal/EntryScan.h"
#include "search/internal/FillInPass.h"
#include "search/internal/FragmentScan.h"
#include "search/internal/Pass.h"
#include "search/internal/PatternPass.h"
#include "search/internal/PhrasePass.h"

#include <algorithm>
#include <optional>
#include <string>

namespace vededa {

namespace {

// Hands one match on. Out of the plain pass's loop where most entries leave
// it at their first test: inlined, the sink's call (and the compiler's
// guesses at which sink it is) took registers from the loop and made it a
// third slower. Begins With, Contains and Ends With take the plain pass
// mostly for the empty query, which every entry matches: there the call is
// kept in the loop.
template <bool Inline>
[[gnu::noinline]] bool handOnApart(MatchSink& sink, std::string_view entry, std::string_view listed,
                                   std::size_t counted)
{
    return sink.matched(Match{entry, listed, counted});
}

template <bool Inline>
[[gnu::always_inline]] inline bool handOn(MatchSink& sink, std::string_view entry, std::string_view listed,
                                          std::size_t counted)
{
    if constexpr (Inline)
        return sink.matched(Match{entry, listed, counted});
    else
        return handOnApart<Inline>(sink, entry, listed, counted);
}

// What the plain pass does with an entry that holds bytes above 0x7F, of
// `characters` characters; returns how many strings are listed after it.
template <SearchMode Mode, bool Bounded, bool StatusPerWord>
std::size_t listHighByteEntry(const Pass& pass, std::string_view word, std::size_t characters, std::size_t listed,
                              std::string& scratch)
{
    const Matcher& matcher = pass.matcher;
    if ((!Bounded || pass.lengths.admits(characters)) && matcher.matchesByCharacter(word)) {
        handOn<false>(pass.sink, word, matcher.listsLowerCased() ? matcher.listedForm(word, scratch) : word,
                      characters);
        ++listed;
    }
    if constexpr (StatusPerWord) {
        // A stop asked for here holds at every later event point too.
        if (characters == matcher.queryCharacters())
            pass.control.status(pass.status.text(listed));
    }
    return listed;
}

// The plain pass: every entry through the mode's rule, chosen once for the
// whole pass so that the rule is inlined into the loop. Whether lengths are
// bounded and whether the status is written as the pass goes are fixed for
// the pass too, so that a pass without them does not test for them at every
// entry.
//
// Lengths count characters. The entries of plain ASCII, whose characters are
// their bytes, take the rule byte by byte, in runs between the entries the
// list's table holds (WordList::highByteEntries), a loop with no character
// to decode; those in the table, with their length in characters, are read
// character by character when their length lets them match (or, in Fill In,
// have the status written).
template <SearchMode Mode, bool Bounded, bool StatusPerWord>
std::size_t listEachEntry(const Pass& pass)
{
    const Matcher& matcher = pass.matcher;
    // Read once: the sink is called between entries, and a flag read through
    // the matcher would be read again after every call.
    const bool listedAsStored = !matcher.listsLowerCased();
    const LengthBounds lengths = pass.lengths;
    MatchSink& sink = pass.sink;
    const std::size_t queryLength = matcher.queryCharacters();
    std::size_t listed = 0;
    std::string scratch;
    // Begins With, Contains and Ends With match byte runs: only bounds make
    // them count characters. (A pattern reads its own characters, but its
    // rule for a word of plain ASCII takes the bytes for characters.)
    constexpr bool countsCharacters = Bounded || Mode == SearchMode::Unscramble || Mode == SearchMode::Words
        || Mode == SearchMode::FillIn || Mode == SearchMode::Pattern;
    // Once told to stop, the rest of the pass is passed over. (Where no
    // status is written as the pass goes, the entries are not even tested
    // for it: the run's control answers every later match with a stop.)
    [[maybe_unused]] bool stopped = false;
    const auto listIfMatching = [&](std::string_view word) __attribute__((always_inline))
    {
        if constexpr (StatusPerWord) {
            if (stopped)
                return;
        }
        if ((!Bounded || lengths.admits(word.size())) && matcher.matchesAsciiIn<Mode>(word)) {
            // Where the pass counts characters, this entry is of plain ASCII.
            const bool goOn
                = handOn<!countsCharacters>(sink, word, listedAsStored ? word : matcher.listedForm(word, scratch),
                                            countsCharacters ? word.size() : Match::kUncounted);
            if constexpr (StatusPerWord)
                stopped = !goOn;
            ++listed;
        }
        // The words of the query's length are the ones the status follows.
        if (StatusPerWord && word.size() == queryLength)
            stopped = !pass.control.status(pass.status.text(listed));
    };
    if constexpr (!countsCharacters) {
        pass.list.forEachEntry(listIfMatching);
    } else {
        // Its length alone rules an entry out in Unscramble and Fill In (as
        // many characters as the query, and Fill In writes its status for no
        // other) and in Words (at most as many).
        const auto ruledOut = [queryLength](std::size_t characters) {
            return Mode == SearchMode::Unscramble || Mode == SearchMode::FillIn
                ? characters != queryLength
                : Mode == SearchMode::Words && characters > queryLength;
        };
        // The runs of plain ASCII apart from the walk over the table: inlined
        // there, the walk's registers crowded the rule's.
        const auto listRun = [&](std::size_t begin, std::size_t end) __attribute__((noinline))
        {
            pass.list.forEachEntryIn(begin, end, listIfMatching);
        };
        std::size_t from = 0;
        for (const WordList::HighByteEntry* high = pass.list.highByteEntries();;) {
            if (high->index > from)
                listRun(from, high->index);
            if (high->characters == 0)
                break;
            from = high->index + std::size_t{1};
            if (!ruledOut(high->characters) && !pass.control.stopped())
                listed = listHighByteEntry<Mode, Bounded, StatusPerWord>(pass, pass.list.at(high->index),
                                                                         high->characters, listed, scratch);
            // Where only one length can match, the entries right after it
            // that have another, in a loop of their own: where most entries
            // hold such bytes (a list of another language), this is nearly
            // the whole pass.
            constexpr bool oneLength = Mode == SearchMode::Unscramble || Mode == SearchMode::FillIn;
            for (++high; oneLength && high->index == from && high->characters != 0 && ruledOut(high->characters);
                 ++high)
                ++from;
        }
    }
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
//
// Lengths count characters, so the entries of plain ASCII are picked by their
// length in characters, and those holding bytes above 0x7F by the bytes
// their characters can take (Matcher::fewestBytes to mostBytes).
template <SearchMode Mode>
std::optional<std::size_t> listDrawnFromQueryFast(const Pass& pass)
{
    // An empty list counts as located, so the text scanned below holds at
    // least one entry.
    if (pass.list.entriesLocated())
        return std::nullopt;
    const Matcher& matcher = pass.matcher;
    const LengthBounds lengths = pass.lengths;
    MatchSink& sink = pass.sink;
    std::size_t listed = 0;
    std::string scratch;
    const std::size_t queryLength = matcher.queryCharacters();
    const std::size_t shortest
        = std::max<std::size_t>({lengths.min, 1, Mode == SearchMode::Unscramble ? queryLength : 0});
    const std::size_t longest = std::min(queryLength, lengths.max);
    const std::size_t mostBytes = lengths.max >= SIZE_MAX / 4 ? SIZE_MAX : 4 * lengths.max;
    ByteBand highBand{std::max<std::size_t>({lengths.min, 1, matcher.fewestBytes()}),
                      std::min(matcher.mostBytes(), mostBytes)};
    // Without blanks every byte of a matching entry is one of the query's,
    // so the entries of the other band, tested by their bytes or not, take
    // in those of this one it holds.
    if (matcher.blanks() == 0 && highBand.min >= shortest && highBand.max <= longest)
        highBand = ByteBand{1, 0};
    // Nor can an entry of plain ASCII holding more bytes the query lacks than
    // it has blanks.
    const std::optional<EntryBytes> bytes = EntryBytes::of(matcher.drawableBytes(), matcher.blanks());
    forEachEntryInBands(pass.list.text(), ByteBand{shortest, longest}, highBand, bytes ? &*bytes : nullptr,
                        [&](std::string_view word) {
                            if (lengths.admitsEntry(word) && matcher.matchesIn<Mode>(word)) {
                                sink.matched(Match{word, matcher.listedForm(word, scratch)});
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
    return FragmentScan(pass.list.text(), pass.lengths).listContaining(lowered, pass.sink);
}

// Begins With and Ends With the empty query list every entry as stored: the
// list's text is their matches, handed on whole (the command line's hold
// copies it a run at a time, rather than line by line). Once the list has
// its table of where entries start (a window's, searched again and again),
// the plain pass walks it instead: a sink that takes the entries one at a
// time would have to find them again.
std::optional<std::size_t> listEveryEntry(const Pass& pass)
{
    if (!pass.lengths.admitsAll() || (pass.list.entriesLocated() && !pass.list.empty()))
        return std::nullopt;
    if (pass.list.empty())
        return 0;
    pass.sink.matchedEntries(pass.list.text());
    return pass.list.count();
}

std::optional<std::size_t> listBeginningWithFast(const Pass& pass)
{
    const std::string_view lowered = pass.matcher.loweredQuery();
    if (lowered.empty())
        return listEveryEntry(pass);
    if (!FragmentScan::applies(lowered))
        return std::nullopt;
    return FragmentScan(pass.list.text(), pass.lengths).listBeginningWith(lowered, pass.sink);
}

std::optional<std::size_t> listEndingWithFast(const Pass& pass)
{
    const std::string_view lowered = pass.matcher.loweredQuery();
    if (lowered.empty())
        return listEveryEntry(pass);
    if (!FragmentScan::applies(lowered))
        return std::nullopt;
    return FragmentScan(pass.list.text(), pass.lengths).listEndingWith(lowered, pass.sink);
}

// The plain pass alone: the rule applied to every entry in turn.
std::size_t listMatchesPlainly(SearchMode mode, const Pass& pass)
{
    switch (mode) {
    case SearchMode::Unscramble: return listByRule<SearchMode::Unscramble>(pass);
    case SearchMode::BeginsWith: return listByRule<SearchMode::BeginsWith>(pass);
    case SearchMode::Contains: return listByRule<SearchMode::Contains>(pass);
    case SearchMode::FillIn: return listByRule<SearchMode::FillIn>(pass);
    case SearchMode::EndsWith: return listByRule<SearchMode::EndsWith>(pass);
    case SearchMode::Words: return listByRule<SearchMode::Words>(pass);
    case SearchMode::Pattern: return listByRule<SearchMode::Pattern>(pass);
    case SearchMode::Phrases: return listPhrases(pass); // no rule over one entry: the search is the pass
    }
    return 0; // unreachable: every mode has its case
}

} // namespace

std::size_t listMatches(const Pass& pass)
{
    const SearchMode mode = pass.matcher.mode();
    // A mode without a case here is a compiler warning (an error in CI), so
    // a new mode cannot silently take another's pass.
    std::optional<std::size_t> fast;
    switch (mode) {
    case SearchMode::Unscramble: fast = listDrawnFromQueryFast<SearchMode::Unscramble>(pass); break;
    case SearchMode::Words: fast = listDrawnFromQueryFast<SearchMode::Words>(pass); break;
    case SearchMode::BeginsWith: fast = listBeginningWithFast(pass); break;
    case SearchMode::Contains: fast = listContainingFast(pass); break;
    case SearchMode::EndsWith: fast = listEndingWithFast(pass); break;
    case SearchMode::FillIn: fast = listFillingInUnwatched(pass); break;
    case SearchMode::Pattern: fast = listPatternFast(pass); break;
    case SearchMode::Phrases: break; // its one pass, checked against a brute force (ReferencePhrases.h)
    }
    return fast ? *fast : listMatchesPlainly(mode, pass);
}

} // namespace vededa
