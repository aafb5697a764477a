// Fuzz target: an arbitrary word and query (the input split at its first zero
// byte; a word list entry never holds one) run through all five match rules
// and compared with plain versions written straight from the rule text. The
// query is also trimmed both ways and compared.

#include "FuzzCheck.h"
#include "Matcher.h"
#include "SearchMode.h"
#include "TextOps.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using namespace vededa;
using fuzzing::fuzzCheck;

// Only A-Z fold; every other byte, 128-255 included, stays.
std::string lower(std::string_view text)
{
    std::string out;
    for (const char c : text)
        out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
    return out;
}

// Same length, not empty, and the lower-cased bytes are a permutation of the
// lower-cased query's.
bool referenceUnscramble(std::string_view word, std::string_view query)
{
    if (word.empty() || word.size() != query.size())
        return false;
    std::string w = lower(word);
    std::string q = lower(query);
    std::sort(w.begin(), w.end());
    std::sort(q.begin(), q.end());
    return w == q;
}

// An empty query is a prefix (and a suffix) of every word, empty ones included.
bool referenceBeginsWith(std::string_view word, std::string_view query)
{
    return word.size() >= query.size() && lower(word.substr(0, query.size())) == lower(query);
}

bool referenceEndsWith(std::string_view word, std::string_view query)
{
    return word.size() >= query.size() && lower(word.substr(word.size() - query.size())) == lower(query);
}

// The find-first routine finds nothing for an empty needle.
bool referenceContains(std::string_view word, std::string_view query)
{
    return !query.empty() && lower(word).find(lower(query)) != std::string::npos;
}

// Overwrite the word wherever the query holds '*', then compare.
bool referenceFillIn(std::string_view word, std::string_view query)
{
    if (word.size() != query.size())
        return false;
    std::string w = lower(word);
    const std::string q = lower(query);
    for (std::size_t i = 0; i < q.size(); ++i) {
        if (q[i] == '*')
            w[i] = '*';
    }
    return w == q;
}

bool referenceMatches(SearchMode mode, std::string_view word, std::string_view query)
{
    switch (mode) {
    case SearchMode::Unscramble: return referenceUnscramble(word, query);
    case SearchMode::BeginsWith: return referenceBeginsWith(word, query);
    case SearchMode::Contains: return referenceContains(word, query);
    case SearchMode::FillIn: return referenceFillIn(word, query);
    case SearchMode::EndsWith: return referenceEndsWith(word, query);
    }
    return false;
}

std::string referenceTrim(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= 32)
        ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32)
        --end;
    return std::string(text.substr(begin, end - begin));
}

void checkMode(SearchMode mode, std::string_view word, std::string_view query)
{
    const Matcher matcher(mode, query);
    const bool matched = matcher.matches(word);
    fuzzCheck(matched == referenceMatches(mode, word, query),
              matched ? "rule matched, reference did not" : "reference matched, rule did not", word, query);
    if (!matched)
        return;
    std::string scratch;
    const std::string listed(matcher.listedForm(word, scratch));
    const std::string expected = mode == SearchMode::Unscramble ? lower(word) : std::string(word);
    fuzzCheck(listed == expected, "listed string differs", listed, expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string_view word = input.substr(0, split);
    const std::string_view query = split == std::string_view::npos ? std::string_view{} : input.substr(split + 1);

    for (const SearchMode mode : kAllSearchModes)
        checkMode(mode, word, query);
    fuzzCheck(trimControlAndBlank(query) == referenceTrim(query), "trim differs", trimControlAndBlank(query),
              referenceTrim(query));
    return 0;
}
