// Fuzz target: a whole search pass. The input is a query, a zero byte, then
// arbitrary bytes as the word list file. Every mode's pass (SearchRun, with
// its shortcuts over the whole text) must report through the view exactly
// what the plain reference pass (tests/support/Reference.h) makes it do: the listed strings
// in list order, the status text, and Fill In's status and event handling
// after every word of the query's length. Each pass runs plain, with a blank,
// and with length bounds taken from the input's size, so that the bounds fall
// on the entries' lengths. The command line's search over the same bytes read
// in pieces must end with the same lines and status, held in memory or in
// its temporary file, and its count with the same number. Phrases, matches of
// several entries, are held to the brute force of ReferencePhrases.h instead
// (on small lists: it tries every set of words), through the same two runs.
// The level options, over a level table made from the input's entries, are
// held to the plain model of Reference.h (listedByLevel) through both runs.

#include "fuzz/FuzzCheck.h"
#include "search/ListPieces.h"
#include "search/Modes.h"
#include "search/SearchRun.h"
#include "search/WordList.h"
#include "tests/support/CompiledQuery.h"
#include "tests/support/LevelFixture.h"
#include "tests/support/RecordingView.h"
#include "tests/support/Reference.h"
#include "tests/support/ReferencePhrases.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace vededa;
using fuzzing::fuzzCheck;
using testing_support::RecordingView;

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// The Phrases mode: the same phrases as the brute force (in the search's own
// order, so compared sorted), over the whole list and over it in pieces, and
// refused exactly where the brute force has nothing to search for.
void checkPhrases(const std::string& query, std::string_view file, const std::vector<std::string>& entries,
                  std::size_t words)
{
    if (entries.size() > 40 || query.size() > 12)
        return; // the brute force tries every set of words
    reference::PhraseAsk ask;
    ask.query = query;
    ask.words = words;
    SearchOptions options;
    options.words = words;
    const std::optional<std::vector<reference::ReferencePhrase>> expected = reference::phrases(entries, ask);
    const std::optional<Query> compiled = testing_support::compiledIfValid(SearchMode::Phrases, query, options);
    if (!expected) {
        fuzzCheck(!compiled, "searched a phrase query the brute force cannot read", query, "");
        return;
    }
    if (!compiled)
        return; // more words than letters: a usage error
    std::vector<std::string> texts;
    for (const reference::ReferencePhrase& phrase : *expected)
        texts.push_back(phrase.text);
    const WordList list = WordList::fromText(file);
    RecordingView real;
    SearchRun(list, real).run(*compiled);
    std::vector<std::string> found = real.results;
    std::sort(found.begin(), found.end());
    fuzzCheck(found == texts, "phrases differ from the brute force", joined(found), joined(texts));
    std::size_t at = 0;
    ListPieces pieces(
        [&](char* into, std::size_t room) {
            const std::size_t give = std::min({room, 1 + file.size() % 7, file.size() - at});
            std::memcpy(into, file.data() + at, give);
            at += give;
            return static_cast<std::ptrdiff_t>(give);
        },
        1 + file.size() % 13);
    RecordingView streamed;
    const std::optional<PiecesOutcome> outcome = searchPieces(pieces, streamed, *compiled);
    fuzzCheck(outcome && streamed.results == real.results, "phrases in pieces differ", joined(streamed.results),
              joined(real.results));
}

// The level options, over a level table of the input's own: the window's
// run and the command line's (looking up many at a time in the table) list
// what the plain model does.
void checkLevels(const std::string& query, std::string_view file, const std::vector<std::string>& entries,
                 const WordList& list, std::size_t size)
{
    const testing_support::LevelFixture fixture = testing_support::levelFixture(entries, size);
    for (const ModeInfo& info : modes()) {
        if (!reference::perEntry(info.mode))
            continue;
        SearchOptions options;
        options.level = static_cast<std::uint8_t>(size % 101);
        options.order = size % 2 == 0 ? ListOrder::Commonest : ListOrder::AsListed;
        options.showLevel = size % 3 == 0;
        std::optional<Query> compiled = testing_support::compiledIfValid(info.mode, query, options);
        reference::Narrowing narrowing;
        narrowing.levels = &fixture.levels;
        narrowing.most = options.level;
        if (!compiled || !reference::searchable(info.mode, query, narrowing))
            continue;
        const std::vector<std::string> expected = reference::listedByLevel(
            entries, info.mode, query, narrowing, options.order == ListOrder::Commonest, options.showLevel);
        compiled->useLevels(fixture.index());
        RecordingView real;
        SearchRun(list, real).run(*compiled);
        fuzzCheck(real.results == expected, "levels differ from the plain model", joined(real.results),
                  joined(expected));
        compiled->useLevels(fixture.withListLevels(list));
        RecordingView fromList;
        SearchRun(list, fromList).run(*compiled);
        fuzzCheck(fromList.results == expected, "levels read from the list's own differ from the plain model",
                  joined(fromList.results), joined(expected));
        compiled->useLevels(fixture.tableOnly());
        std::size_t at = 0;
        ListPieces pieces(
            [&](char* into, std::size_t room) {
                const std::size_t give = std::min({room, 1 + size % 5, file.size() - at});
                std::memcpy(into, file.data() + at, give);
                at += give;
                return static_cast<std::ptrdiff_t>(give);
            },
            1 + size % 11);
        RecordingView streamed;
        const std::optional<PiecesOutcome> outcome = searchPieces(pieces, streamed, *compiled);
        fuzzCheck(outcome && streamed.results == expected, "levels in pieces differ from the plain model",
                  joined(streamed.results), joined(expected));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    if (split == std::string_view::npos)
        return 0;
    const std::string query(input.substr(0, split));
    const std::string_view file = input.substr(split + 1);

    const std::vector<std::string> entries = reference::entries(file);
    const WordList list = WordList::fromText(file);
    const std::size_t low = size % 5;
    // Letter rules from the query's own characters: its first had, its last
    // lacked (both at once when they are the same).
    const std::string first = query.substr(0, 1);
    const std::string last = query.empty() ? std::string() : query.substr(query.size() - 1);
    const reference::Narrowing narrowings[] = {{},
                                               {'?'},
                                               {query.empty() ? 'a' : query.back(), low, low + size % 3},
                                               {std::nullopt, 2, 2},
                                               {std::nullopt, 0, SIZE_MAX, first + first, last}};
    for (const ModeInfo& info : modes()) {
        if (!reference::perEntry(info.mode))
            continue; // a match of several entries: checkPhrases
        for (const reference::Narrowing& narrowing : narrowings) {
            const SearchMode mode = info.mode;
            SearchOptions options;
            options.blank = narrowing.blank;
            options.lengths = {narrowing.min, narrowing.max};
            options.has = narrowing.has;
            options.lacks = narrowing.lacks;
            // A query the front ends refuse is never searched; the plain
            // rules must refuse the same ones.
            const std::optional<Query> compiled = testing_support::compiledIfValid(mode, query, options);
            fuzzCheck(compiled.has_value() == reference::searchable(mode, query, narrowing),
                      "refused another query than the plain rules", query, narrowing.has + " / " + narrowing.lacks);
            if (!compiled)
                continue;
            RecordingView real;
            SearchRun(list, real).run(*compiled);
            RecordingView plain;
            reference::pass(entries, mode, query, plain, narrowing);
            fuzzCheck(real.calls == plain.calls, "pass differs from the plain rules", joined(real.calls),
                      joined(plain.calls));

            // The command line's search, over the list read in pieces: the
            // same lines and the same status in the end.
            std::size_t at = 0;
            ListPieces pieces(
                [&](char* into, std::size_t room) {
                    const std::size_t give = std::min({room, 1 + size % 5, file.size() - at});
                    std::memcpy(into, file.data() + at, give);
                    at += give;
                    return static_cast<std::ptrdiff_t>(give);
                },
                1 + size % 11);
            RecordingView streamed;
            const std::optional<PiecesOutcome> outcome = searchPieces(pieces, streamed, *compiled);
            fuzzCheck(streamed.results == plain.results, "search in pieces lists other lines", joined(streamed.results),
                      joined(plain.results));
            // The summary the command line prints, in Fill In too.
            const std::string summary = reference::status(query, plain.results.size());
            fuzzCheck(outcome && outcome->summary == summary, "search in pieces ends with another summary",
                      outcome ? outcome->summary : "(none)", summary);

            // Counting only, where Fill In and the whole-text scans count
            // without handing matches on; and, now and then, the same search
            // keeping almost nothing in memory, the rest in its temporary
            // file.
            const auto whole = [&file, taken = std::size_t{0}](char* into, std::size_t room) mutable {
                const std::size_t give = std::min(room, file.size() - taken);
                std::memcpy(into, file.data() + taken, give);
                taken += give;
                return static_cast<std::ptrdiff_t>(give);
            };
            ListPieces counting(whole, file.size() + 1);
            const std::optional<PiecesOutcome> counted = countPieces(counting, *compiled);
            fuzzCheck(counted && counted->listed == plain.results.size(), "count differs from the plain rules",
                      counted ? std::to_string(counted->listed) : "(none)", std::to_string(plain.results.size()));
            if (size % 4 == 0) {
                ListPieces spilling(whole, 1 + size % 7);
                RecordingView spilled;
                searchPieces(spilling, spilled, *compiled, Holding{1 + size % 13, {}});
                fuzzCheck(spilled.results == plain.results, "search held in a file lists other lines",
                          joined(spilled.results), joined(plain.results));
            }
        }
    }
    checkPhrases(query, file, entries, 1 + size % 4);
    checkLevels(query, file, entries, list, size);
    return 0;
}
