// Fuzz target: a whole search pass. The input is a query, a zero byte, then
// arbitrary bytes as the word list file. Every mode's pass (SearchRun, with
// its shortcuts over the whole text) must report through the view exactly
// what the plain reference pass (tests/support/Reference.h) makes it do: the listed strings
// in list order, the status text, and Fill In's status and event handling
// after every word of the query's length. Each pass runs plain, with a blank,
// and with length bounds taken from the input's size, so that the bounds fall
// on the entries' lengths. The command line's search over the same bytes read
// in pieces must end with the same lines and status, held in memory or in
// its temporary file, and its count with the same number.

#include "fuzz/FuzzCheck.h"
#include "search/ListPieces.h"
#include "search/Modes.h"
#include "search/SearchRun.h"
#include "search/WordList.h"
#include "tests/support/CompiledQuery.h"
#include "tests/support/RecordingView.h"
#include "tests/support/Reference.h"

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
    return 0;
}
