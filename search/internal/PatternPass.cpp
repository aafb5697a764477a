#include "search/internal/PatternPass.h"

#include "search/Matcher.h"
#include "search/Pattern.h"
#include "search/WordList.h"
#include "search/internal/EntryScan.h"
#include "search/internal/FragmentScan.h"
#include "search/internal/Pass.h"
#include "search/internal/Stages.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace vededa {

namespace {

// Whether the whole pattern matches an entry: where nothing watches, the
// rule as it is; where a window does, with its steps told to the run's
// control, and no once it has been told to stop (the rest of the scan's
// slice is then passed over without a match tried).
struct WholePattern {
    const Matcher& matcher;
    bool operator()(std::string_view entry) const noexcept { return matcher.matchesIn<SearchMode::Pattern>(entry); }
};

struct WholePatternCounted {
    const Matcher& matcher;
    RunControl& control;
    bool operator()(std::string_view entry) const
    {
        return !control.stopped() && matcher.matchesPatternCounted(entry, control);
    }
};

// Passes on the entries a scan finds that the whole pattern matches.
template <class Whole>
auto patternFilter(Whole whole, MatchSink& sink)
{
    return KeepingSink([whole](const Match& match) { return whole(match.entry); }, sink);
}

// Bytes by how many entries of an English list hold them, the commonest
// first (the letters A-Z in either case): in the 663,000 entries of Debian's
// largest list, from 'e' in 65% to 'q' in 1.5%. A byte not here (a digit,
// most punctuation, a byte above 0x7F) is rarer still in such a list.
constexpr std::string_view kCommonestFirst = "esairnotlcudmph'gbyfvkwzxjq";
// From here on (z, x, j, q: at most 4% of the entries) a byte is rare
// enough that finding it with memchr and reading only the entries that hold
// it beats every other scan, a run of common letters included.
constexpr std::size_t kFirstRare = kCommonestFirst.find('z');

// How common the byte `lowered` is in such a list: its place in
// kCommonestFirst, past every place there when it is not in it.
std::size_t byteCommonness(char lowered) noexcept
{
    const std::size_t place = kCommonestFirst.find(lowered);
    return place == std::string_view::npos ? kCommonestFirst.size() : place;
}

// The bytes of `bytes` (not LF), the rarest first.
std::string rarestFirst(std::string_view bytes)
{
    std::string sorted;
    for (const char byte : bytes) {
        if (byte != '\n')
            sorted += byte;
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](char a, char b) { return byteCommonness(a) > byteCommonness(b); });
    return sorted;
}

// A pattern without '*' matches entries of one length in characters: those
// of that many bytes, and those holding a byte above 0x7F of up to four
// times as many (a character takes one to four bytes). They are picked out
// of the text 64 bytes at a time as Unscramble picks its entries, the rest
// passed over unread; only where the list has no entry table yet (with one,
// the plain pass's walk of the table is faster).
template <class Whole>
std::optional<std::size_t> listOfFixedLength(const Pass& pass, std::size_t characters, Whole whole)
{
    if (characters == 0 || pass.list.entriesLocated())
        return std::nullopt;
    const LengthBounds lengths = pass.lengths;
    MatchSink& sink = pass.sink;
    std::size_t listed = 0;
    forEachEntryInBands(pass.list.text(), ByteBand{characters, characters}, ByteBand{characters, 4 * characters},
                        nullptr, [&](std::string_view word) {
                            if (lengths.admitsEntry(word) && whole(word)) {
                                sink.matched(Match::of(word));
                                ++listed;
                            }
                        });
    return listed;
}

// With a '*', the pattern's plain characters tell which entries to read:
// those holding its rarest byte, found with memchr when that byte is rare;
// otherwise those beginning or ending with its plain characters at either
// end, or holding its longest run of them, as Begins With, Ends With and
// Contains find theirs (an anchored run of n bytes, which the LF before or
// after it joins, turns away about as many entries as a free run of n + 1);
// otherwise, with a common byte only, the entries holding that byte. A
// pattern with no plain character reads every entry in the plain pass.
template <class Whole>
std::optional<std::size_t> listPatternThrough(const Pass& pass, const Pattern* pattern, Whole whole)
{
    if (const std::optional<std::size_t> characters = pattern->fixedLength())
        return listOfFixedLength(pass, *characters, whole);

    const FragmentScan scan(pass.list.text(), pass.lengths, pass.control.meterIfWatched());
    auto filter = patternFilter(whole, pass.sink);
    // The entries found by the rarest byte are looked at for the next
    // rarest ones too before they are matched: one found by a rare byte
    // seldom holds another.
    std::string bytes = rarestFirst(pattern->plainBytes());
    if (bytes.size() > FragmentScan::kMostHeldBytes)
        bytes.resize(FragmentScan::kMostHeldBytes);
    if (!bytes.empty() && byteCommonness(bytes[0]) >= kFirstRare) {
        scan.listHoldingBytes(bytes, filter);
        return filter.listed();
    }
    const std::string& leading = pattern->leadingPlain();
    const std::string& trailing = pattern->trailingPlain();
    const std::string& run = pattern->longestPlainRun();
    const bool atEnd = trailing.size() >= leading.size();
    const std::string& anchored = atEnd ? trailing : leading;
    if (FragmentScan::applies(anchored) && anchored.size() + 1 >= run.size()) {
        if (atEnd)
            scan.listEndingWith(anchored, filter);
        else
            scan.listBeginningWith(anchored, filter);
        return filter.listed();
    }
    if (run.size() >= 2 && FragmentScan::applies(run)) {
        scan.listContaining(run, filter);
        return filter.listed();
    }
    if (!bytes.empty()) {
        scan.listHoldingBytes(bytes, filter);
        return filter.listed();
    }
    return std::nullopt;
}

} // namespace

std::optional<std::size_t> listPatternFast(const Pass& pass)
{
    const Pattern* pattern = pass.matcher.pattern();
    if (pattern == nullptr)
        return std::nullopt;
    if (pass.control.watched() && pattern->countsSteps())
        return listPatternThrough(pass, pattern, WholePatternCounted{pass.matcher, pass.control});
    return listPatternThrough(pass, pattern, WholePattern{pass.matcher});
}

} // namespace vededa
