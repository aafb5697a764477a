#include "search/PhraseQuery.h"

#include "search/TextOps.h"

#include <algorithm>
#include <numeric>

namespace vededa {

namespace {

bool isBlank(char c) noexcept
{
    return c == ' ' || c == '\t';
}

bool isDigit(char c) noexcept
{
    return c >= '0' && c <= '9';
}

std::string_view withoutTrailingBlanks(std::string_view text) noexcept
{
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Reading a length stops counting here, so that no number of digits
// overflows; any length past kMaxLetters cannot add up anyway.
constexpr std::size_t kLongestLength = 1'000'000;

// The lengths between the parentheses, or an error naming `shown` (the
// enumeration as typed).
PhraseQueryReading readLengths(std::string_view inside, std::string_view shown, std::vector<std::size_t>& lengths)
{
    const auto fail = [&](std::string_view why) {
        return PhraseQueryReading{std::nullopt, "the enumeration '" + std::string(shown) + "' " + std::string(why)};
    };
    std::size_t at = 0;
    const auto skipBlanks = [&] {
        while (at < inside.size() && isBlank(inside[at]))
            ++at;
    };
    for (;;) {
        skipBlanks();
        if (at == inside.size() || !isDigit(inside[at]))
            return fail(lengths.empty() && at == inside.size() ? "holds no length" : "is missing a length");
        std::size_t length = 0;
        for (; at < inside.size() && isDigit(inside[at]); ++at)
            length = std::min(kLongestLength, length * 10 + static_cast<std::size_t>(inside[at] - '0'));
        if (length == 0)
            return fail("asks for a word of no letters");
        lengths.push_back(length);
        skipBlanks();
        if (at == inside.size())
            return {};
        if (inside[at] != ',' && inside[at] != '-')
            return fail("needs a comma or a hyphen between lengths");
        ++at;
    }
}

} // namespace

PhraseQueryReading readPhraseQuery(std::string_view text)
{
    PhraseQuery query;
    std::string_view letters = withoutTrailingBlanks(text);
    // An enumeration is the last thing typed: parentheses around nothing but
    // lengths, separators and blanks.
    if (!letters.empty() && letters.back() == ')') {
        const std::size_t open = letters.rfind('(');
        if (open != std::string_view::npos) {
            const std::string_view inside = letters.substr(open + 1, letters.size() - open - 2);
            const bool onlyLengths = std::all_of(
                inside.begin(), inside.end(), [](char c) { return isDigit(c) || isBlank(c) || c == ',' || c == '-'; });
            if (onlyLengths) {
                PhraseQueryReading lengths = readLengths(inside, letters.substr(open), query.enumeration);
                if (!lengths.error.empty())
                    return lengths;
                letters = letters.substr(0, open);
            }
        }
    }

    const char* const end = letters.data() + letters.size();
    for (const char* at = letters.data(); at < end;) {
        const std::size_t bytes = characterBytes(at, end);
        if (bytes == 1 && isBlank(*at)) {
            ++at;
            continue;
        }
        std::string character(at, bytes);
        if (bytes == 1)
            character[0] = lowerAscii(character[0]);
        const auto known
            = std::find_if(query.letters.begin(), query.letters.end(),
                           [&](const PhraseQuery::Letter& letter) { return letter.character == character; });
        if (known == query.letters.end())
            query.letters.push_back({std::move(character), 1});
        else
            ++known->count;
        ++query.letterCount;
        at += bytes;
    }

    if (query.letterCount == 0)
        return {std::nullopt, "the query holds no letters"};
    if (query.letterCount > PhraseQuery::kMaxLetters)
        return {std::nullopt,
                "the query holds " + std::to_string(query.letterCount) + " letters; a phrase can use at most "
                    + std::to_string(PhraseQuery::kMaxLetters)};
    if (!query.enumeration.empty()) {
        const std::size_t asked = std::accumulate(query.enumeration.begin(), query.enumeration.end(), std::size_t{0});
        if (asked != query.letterCount) {
            const std::string_view shown = withoutTrailingBlanks(text).substr(letters.size());
            return {std::nullopt,
                    "the enumeration '" + std::string(shown) + "' makes " + std::to_string(asked)
                        + " letters; the query has " + std::to_string(query.letterCount)};
        }
    }
    return {std::move(query), {}};
}

} // namespace vededa
