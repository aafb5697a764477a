#include "search/internal/Passes.h"

#include "search/Matcher.h"
#include "search/Pattern.h"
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
#include <cstring>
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

// The first LF at or after `from`, or npos: a huge entry crossed in pieces
// of a slice each, every one's bytes told, so that finding where a slice
// ends is no long stretch without event points either.
std::size_t lineFeedFrom(std::string_view text, std::size_t from, RunControl& control)
{
    for (; from < text.size(); from += kSliceBytes) {
        const std::size_t piece = std::min(kSliceBytes, text.size() - from);
        const void* found = std::memchr(text.data() + from, '\n', piece);
        if (found != nullptr)
            return static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
        if (!control.worked(piece))
            break;
    }
    return std::string_view::npos;
}

// Runs `fast`, a way through the list's text that needs no table of where
// its entries start, over the list in slices where a window watches, else
// over the whole list at once; stops after the slice in which the run was
// told to stop. Nothing when that way does not apply, which each way knows
// from the query alone, before it lists anything: then at the first slice.
//
// A slice is a list borrowing part of the text, its last LF included, which
// ends its last entry as the end of the text ends the list's. Only an empty
// last entry of the whole list (a text ending in LF) is in no slice: the
// ways taken here all need a byte in an entry to match it.
template <class Fast>
std::optional<std::size_t> inSlices(const Pass& pass, Fast fast)
{
    const std::string_view text = pass.list.text();
    RunControl& control = pass.control;
    if (!control.watched() || text.size() <= kSliceBytes)
        return fast(pass);
    std::size_t listed = 0;
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t lineFeed = lineFeedFrom(text, from + kSliceBytes, control);
        if (control.stopped())
            break;
        const std::size_t end = lineFeed == std::string_view::npos ? text.size() : lineFeed + 1;
        const WordList slice = WordList::borrowing(text.substr(from, end - from));
        const std::optional<std::size_t> found
            = fast(Pass{slice, pass.matcher, pass.lengths, pass.sink, control, pass.status});
        if (!found)
            return std::nullopt; // the first slice: nothing is listed yet
        listed += *found;
        if (!control.worked(end - from) || control.stopped())
            break;
        from = end;
    }
    return listed;
}

// The mode's rule for an entry of plain ASCII, and for one holding bytes
// above 0x7F. `Counted`, in Pattern only, where a window watches: the
// pattern's steps told to the run's control, since one long entry can take
// seconds.
template <SearchMode Mode, bool Counted>
[[gnu::always_inline]] inline bool matchesAscii(const Matcher& matcher, RunControl& control, std::string_view word)
{
    if constexpr (Counted)
        return matcher.matchesPatternAsciiCounted(word, control);
    else
        return matcher.matchesAsciiIn<Mode>(word);
}

template <bool Counted>
bool matchesByCharacter(const Pass& pass, std::string_view word)
{
    if constexpr (Counted)
        return pass.matcher.pattern()->matches(word, pass.control);
    else
        return pass.matcher.matchesByCharacter(word);
}

// What the plain pass does with an entry that holds bytes above 0x7F, of
// `characters` characters; returns how many strings are listed after it.
template <SearchMode Mode, bool Bounded, bool StatusPerWord, bool Counted>
std::size_t listHighByteEntry(const Pass& pass, std::string_view word, std::size_t characters, std::size_t listed,
                              std::string& scratch)
{
    const Matcher& matcher = pass.matcher;
    if ((!Bounded || pass.lengths.admits(characters)) && matchesByCharacter<Counted>(pass, word)) {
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
template <SearchMode Mode, bool Bounded, bool StatusPerWord, bool Counted>
std::size_t listEachEntry(const Pass& pass)
{
    const Matcher& matcher = pass.matcher;
    // Read once: the sink is called between entries, and a flag read through
    // the matcher would be read again after every call.
    const bool listedAsStored = !matcher.listsLowerCased();
    const LengthBounds lengths = pass.lengths;
    MatchSink& sink = pass.sink;
    [[maybe_unused]] RunControl& control = pass.control;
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
        if ((!Bounded || lengths.admits(word.size())) && matchesAscii<Mode, Counted>(matcher, control, word)) {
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
    // Its length alone rules an entry out in Unscramble and Fill In (as many
    // characters as the query, and Fill In writes its status for no other)
    // and in Words (at most as many).
    [[maybe_unused]] const auto ruledOut = [queryLength](std::size_t characters) {
        return Mode == SearchMode::Unscramble || Mode == SearchMode::FillIn
            ? characters != queryLength
            : Mode == SearchMode::Words && characters > queryLength;
    };
    // The runs of plain ASCII apart from the walk over the table: inlined
    // there, the walk's registers crowded the rule's. The loop takes a copy
    // of the rule's closure, which never leaves it, so that what it captures
    // stays in registers: read through the closure itself (whose address the
    // loop is given), every entry waited on two loads in a row, the
    // closure's then the matcher's, before its length was known, and the
    // pass took 8% longer. Most entries leave by their length alone, tested
    // first against a length of the loop's own, before the matcher is read.
    [[maybe_unused]] const auto listRun = [&](std::size_t begin, std::size_t end) __attribute__((noinline))
    {
        const std::size_t length = queryLength;
        auto visit = listIfMatching;
        pass.list.forEachEntryIn(
            begin, end, [&](std::string_view word) __attribute__((always_inline)) {
                if ((Mode == SearchMode::Unscramble && word.size() != length)
                    || (Mode == SearchMode::Words && word.size() > length))
                    return;
                visit(word);
            });
    };
    // The entries from `first` up to `last`: those of plain ASCII in runs
    // between the ones in the table, which `high` walks (its last, at
    // count(), is never reached: no block goes past count()).
    [[maybe_unused]] const WordList::HighByteEntry* high = countsCharacters ? pass.list.highByteEntries() : nullptr;
    const auto listBlock = [&](std::size_t first, std::size_t last) {
        if constexpr (!countsCharacters) {
            pass.list.forEachEntryIn(first, last, listIfMatching);
        } else {
            std::size_t from = first;
            while (high->index < last) {
                if (high->index > from)
                    listRun(from, high->index);
                from = high->index + std::size_t{1};
                if (!ruledOut(high->characters) && !pass.control.stopped())
                    listed = listHighByteEntry<Mode, Bounded, StatusPerWord, Counted>(
                        pass, pass.list.at(high->index), high->characters, listed, scratch);
                // Where only one length can match, the entries right after it
                // that have another, in a loop of their own: where most
                // entries hold such bytes (a list of another language), this
                // is nearly the whole pass. It stops at the block's end, so
                // that the next block starts where this one left off.
                constexpr bool oneLength = Mode == SearchMode::Unscramble || Mode == SearchMode::FillIn;
                for (++high; oneLength && high->index == from && high->index < last && ruledOut(high->characters);
                     ++high)
                    ++from;
            }
            if (last > from)
                listRun(from, last);
        }
    };
    // Where a window watches, block by block with each one's work told (the
    // loops inside as where nothing watches, which takes one block).
    const bool watched = pass.control.watched();
    const std::size_t count = pass.list.count();
    for (std::size_t first = 0; first < count;) {
        const std::size_t end = watched ? blockEnd(pass.list, first, count) : count;
        listBlock(first, end);
        if (watched && !toldBlock(pass, first, end))
            break;
        first = end;
    }
    return listed;
}

template <SearchMode Mode, bool Counted>
std::size_t listByRuleCounted(const Pass& pass)
{
    const bool bounded = !pass.lengths.admitsAll();
    if (modeInfo(Mode).statusAfterEachWordOfQueryLength)
        return bounded ? listEachEntry<Mode, true, true, Counted>(pass)
                       : listEachEntry<Mode, false, true, Counted>(pass);
    return bounded ? listEachEntry<Mode, true, false, Counted>(pass) : listEachEntry<Mode, false, false, Counted>(pass);
}

template <SearchMode Mode>
std::size_t listByRule(const Pass& pass)
{
    if constexpr (Mode == SearchMode::Pattern) {
        if (pass.control.watched() && pass.matcher.pattern()->countsSteps())
            return listByRuleCounted<Mode, true>(pass);
    }
    return listByRuleCounted<Mode, false>(pass);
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
//
// Flattened: left to itself the compiler kept the scan over the bands, with
// the rule, in a function of its own, reading what the rule captures from
// memory at every entry, 8% slower.
template <SearchMode Mode>
[[gnu::flatten]] std::optional<std::size_t> listDrawnFromQueryFast(const Pass& pass)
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
    return FragmentScan(pass.list.text(), pass.lengths, pass.control.meterIfWatched())
        .listContaining(lowered, pass.sink);
}

// Begins With and Ends With the empty query list every entry as stored: the
// list's text is their matches, handed on whole (the command line's hold
// copies it a run at a time, rather than line by line). Where a window
// watches, or once the list has its table of where entries start, the plain
// pass walks the entries instead: the window takes them one at a time, and
// would have to find them again in the text (twice the time of the walk).
std::optional<std::size_t> listEveryEntry(const Pass& pass)
{
    if (!pass.lengths.admitsAll() || pass.control.watched() || (pass.list.entriesLocated() && !pass.list.empty()))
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
    return FragmentScan(pass.list.text(), pass.lengths, pass.control.meterIfWatched())
        .listBeginningWith(lowered, pass.sink);
}

std::optional<std::size_t> listEndingWithFast(const Pass& pass)
{
    const std::string_view lowered = pass.matcher.loweredQuery();
    if (lowered.empty())
        return listEveryEntry(pass);
    if (!FragmentScan::applies(lowered))
        return std::nullopt;
    return FragmentScan(pass.list.text(), pass.lengths, pass.control.meterIfWatched())
        .listEndingWith(lowered, pass.sink);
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

// A pattern without '*' picks out the entries of its length by their LFs
// only where the list has no table of where entries start yet.
bool patternWalksTheTable(const Pass& pass)
{
    const Pattern* pattern = pass.matcher.pattern();
    return pattern != nullptr && pattern->fixedLength() && pass.list.entriesLocated();
}

} // namespace

std::size_t blockEnd(const WordList& list, std::size_t first, std::size_t last)
{
    const char* const begin = list.at(first).data();
    const std::string_view lastEntry = list.at(last - 1);
    if (static_cast<std::size_t>(lastEntry.data() - begin) < kSliceBytes)
        return last;
    std::size_t low = first + 1;
    std::size_t high = last;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (static_cast<std::size_t>(list.at(middle).data() - begin) < kSliceBytes)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

bool toldBlock(const Pass& pass, std::size_t first, std::size_t last)
{
    const char* const begin = pass.list.at(first).data();
    const std::string_view lastEntry = pass.list.at(last - 1);
    pass.control.worked(static_cast<std::size_t>(lastEntry.data() + lastEntry.size() - begin) + 1);
    return !pass.control.stopped();
}

std::size_t listMatches(const Pass& pass)
{
    const SearchMode mode = pass.matcher.mode();
    // A mode without a case here is a compiler warning (an error in CI), so
    // a new mode cannot silently take another's pass.
    std::optional<std::size_t> fast;
    switch (mode) {
    // The ways that would rather walk the table of where entries start, once
    // it is made, say so from the whole list, before any slice.
    case SearchMode::Unscramble:
        if (!pass.list.entriesLocated())
            fast = inSlices(pass, listDrawnFromQueryFast<SearchMode::Unscramble>);
        break;
    case SearchMode::Words:
        if (!pass.list.entriesLocated())
            fast = inSlices(pass, listDrawnFromQueryFast<SearchMode::Words>);
        break;
    case SearchMode::BeginsWith: fast = inSlices(pass, listBeginningWithFast); break;
    case SearchMode::Contains: fast = inSlices(pass, listContainingFast); break;
    case SearchMode::EndsWith: fast = inSlices(pass, listEndingWithFast); break;
    case SearchMode::FillIn: fast = listFillingInUnwatched(pass); break; // nothing watches it
    case SearchMode::Pattern:
        if (!patternWalksTheTable(pass))
            fast = inSlices(pass, listPatternFast);
        break;
    case SearchMode::Phrases: break; // its one pass, checked against a brute force (ReferencePhrases.h)
    }
    return fast ? *fast : listMatchesPlainly(mode, pass);
}

} // namespace vededa
