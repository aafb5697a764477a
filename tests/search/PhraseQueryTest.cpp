// Reading a phrase query: which characters are letters and how they fold,
// the enumeration at its end, and every kind of query that cannot be
// searched for, with what it says.

#include "search/PhraseQuery.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vededa {
namespace {

using Letters = std::vector<std::pair<std::string, std::size_t>>;

Letters lettersOf(const PhraseQuery& query)
{
    Letters letters;
    for (const PhraseQuery::Letter& letter : query.letters)
        letters.emplace_back(letter.character, letter.count);
    return letters;
}

struct ReadCase {
    const char* text;
    Letters letters;
    std::vector<std::size_t> enumeration;
};

const ReadCase kRead[] = {
    {"Dorm It", {{"d", 1}, {"o", 1}, {"r", 1}, {"m", 1}, {"i", 1}, {"t", 1}}, {}},
    {"aAa\tb", {{"a", 3}, {"b", 1}}, {}},
    // Every character but a blank is a letter: digits, marks, punctuation.
    {"o'clock 2", {{"o", 2}, {"'", 1}, {"c", 2}, {"l", 1}, {"k", 1}, {"2", 1}}, {}},
    // A UTF-8 sequence is one character, compared by its bytes (no folding
    // beyond A-Z); a byte in no sequence is one of its own.
    {"caf\xc3\xa9 \xc3\x89", {{"c", 1}, {"a", 1}, {"f", 1}, {"\xc3\xa9", 1}, {"\xc3\x89", 1}}, {}},
    {"\xe9\xe9\xc3", {{"\xe9", 2}, {"\xc3", 1}}, {}},
    {"dormitory (5,4)", {{"d", 1}, {"o", 2}, {"r", 2}, {"m", 1}, {"i", 1}, {"t", 1}, {"y", 1}}, {5, 4}},
    {"dormitory(4-5)  ", {{"d", 1}, {"o", 2}, {"r", 2}, {"m", 1}, {"i", 1}, {"t", 1}, {"y", 1}}, {4, 5}},
    {"abcdef ( 1 , 2-3 )", {{"a", 1}, {"b", 1}, {"c", 1}, {"d", 1}, {"e", 1}, {"f", 1}}, {1, 2, 3}},
    // Parentheses around anything else are letters; so is an enumeration
    // not at the end.
    {"ab (c)", {{"a", 1}, {"b", 1}, {"(", 1}, {"c", 1}, {")", 1}}, {}},
    {"(1)ab", {{"(", 1}, {"1", 1}, {")", 1}, {"a", 1}, {"b", 1}}, {}},
    {"ab(2))", {{"a", 1}, {"b", 1}, {"(", 1}, {"2", 1}, {")", 2}}, {}},
    {"a(b(3)", {{"a", 1}, {"(", 1}, {"b", 1}}, {3}},
};

TEST(PhraseQueryTest, ReadsLettersAndEnumeration)
{
    for (const ReadCase& c : kRead) {
        SCOPED_TRACE(c.text);
        const PhraseQueryReading reading = readPhraseQuery(c.text);
        ASSERT_TRUE(reading.query) << reading.error;
        EXPECT_TRUE(reading.error.empty());
        EXPECT_EQ(lettersOf(*reading.query), c.letters);
        std::size_t total = 0;
        for (const auto& [character, count] : c.letters)
            total += count;
        EXPECT_EQ(reading.query->letterCount, total);
        EXPECT_EQ(reading.query->enumeration, c.enumeration);
    }
}

struct ErrorCase {
    std::string text;
    const char* error;
};

const ErrorCase kErrors[] = {
    {"", "the query holds no letters"},
    {" \t ", "the query holds no letters"},
    {"(5)", "the query holds no letters"},
    {std::string(40, 'a'), "the query holds 40 letters; a phrase can use at most 39"},
    {std::string(20, 'a') + " " + std::string(20, 'b'), "the query holds 40 letters; a phrase can use at most 39"},
    {"abc (2,2)", "the enumeration '(2,2)' makes 4 letters; the query has 3"},
    {"abc (1-1) ", "the enumeration '(1-1)' makes 2 letters; the query has 3"},
    {"abc (99999999999999999999)", "the enumeration '(99999999999999999999)' makes 1000000 letters; the query has 3"},
    {"abc ()", "the enumeration '()' holds no length"},
    {"abc (2,)", "the enumeration '(2,)' is missing a length"},
    {"abc (,3)", "the enumeration '(,3)' is missing a length"},
    {"abc (1,,2)", "the enumeration '(1,,2)' is missing a length"},
    {"abc (3,0)", "the enumeration '(3,0)' asks for a word of no letters"},
    {"abc (1 2)", "the enumeration '(1 2)' needs a comma or a hyphen between lengths"},
};

TEST(PhraseQueryTest, SaysWhyAQueryCannotBeSearched)
{
    for (const ErrorCase& c : kErrors) {
        SCOPED_TRACE(c.text);
        const PhraseQueryReading reading = readPhraseQuery(c.text);
        EXPECT_FALSE(reading.query);
        EXPECT_EQ(reading.error, c.error);
    }
    // 39 letters are still a query.
    EXPECT_TRUE(readPhraseQuery(std::string(39, 'a') + " (20,19)").query);
}

} // namespace
} // namespace vededa
