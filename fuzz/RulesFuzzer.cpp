// Fuzz target: an arbitrary word and query (the input split at its first zero
// byte; a word list entry never holds one) run through every mode's match
// rule, without a blank and with '?' or the query's first byte as the blank,
// and compared with the plain versions in tests/support/Reference.h. The query is also
// trimmed both ways and compared.

#include "fuzz/FuzzCheck.h"

#include "search/Matcher.h"
#include "search/Modes.h"
#include "search/TextOps.h"
#include "tests/support/CompiledQuery.h"
#include "tests/support/Reference.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace vededa;
using fuzzing::fuzzCheck;

void checkMode(SearchMode mode, std::string_view word, std::string_view query, std::optional<char> blank)
{
    SearchOptions options;
    options.blank = blank;
    // A pattern that cannot be read is never searched: it matches nothing.
    const std::optional<Query> compiled = testing_support::compiledIfValid(mode, query, options);
    const std::optional<Matcher> matcher = compiled ? std::optional<Matcher>(std::in_place, *compiled) : std::nullopt;
    const bool matched = matcher && matcher->matches(word);
    const bool expectedMatch = modeInfo(mode).takesBlank ? reference::matches(mode, word, query, blank)
                                                         : reference::matches(mode, word, query);
    fuzzCheck(matched == expectedMatch, matched ? "rule matched, reference did not" : "reference matched, rule did not",
              word, query);
    if (!matched)
        return;
    std::string scratch;
    const std::string listed(matcher->listedForm(word, scratch));
    const std::string expected = reference::listed(mode, word);
    fuzzCheck(listed == expected, "listed string differs", listed, expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string_view word = input.substr(0, split);
    const std::string_view query = split == std::string_view::npos ? std::string_view{} : input.substr(split + 1);

    std::vector<std::optional<char>> blanks = {std::nullopt, '?'};
    if (!query.empty())
        blanks.push_back(query.front());
    for (const ModeInfo& info : modes()) {
        for (const std::optional<char> blank : blanks)
            checkMode(info.mode, word, query, blank);
    }
    fuzzCheck(trimControlAndBlank(query) == reference::trimmed(query), "trim differs", trimControlAndBlank(query),
              reference::trimmed(query));
    return 0;
}
