#include "search/Matcher.h"
#include "tests/support/CompiledQuery.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vededa {
namespace {

using Words = std::vector<std::string>;

// Mixed case on purpose: it shows both that matching folds case and whether a mode lists a word as
// stored or in lower case. Three entries are arrangements of the same letters.
const Words kPuzzleList = {"act", "Cat", "cats", "tac", "coat", "COT"};

Words listedBy(SearchMode mode, std::string_view query, const Words& words, std::optional<char> blank = {})
{
    SearchOptions options;
    options.blank = blank;
    const std::optional<Query> compiled = testing_support::compiledIfValid(mode, query, options);
    if (!compiled)
        return {};
    const Matcher matcher(*compiled);
    Words listed;
    std::string scratch;
    for (const std::string& word : words) {
        if (matcher.matches(word))
            listed.emplace_back(matcher.listedForm(word, scratch));
    }
    return listed;
}

// `blank` comes last and has a default, so rows that use none can leave it out. `expected` holds
// the listed forms, which can differ in case from the entries in `words`.
struct RuleCase {
    const char* name;
    SearchMode mode;
    std::string query;
    Words words;
    Words expected;
    std::optional<char> blank = std::nullopt;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const RuleCase& c, std::ostream* os)
{
    *os << c.name;
}

// Shared by all the suites below. Their prefixes keep the full test names apart, so a row name
// such as HighBytesNotFolded can occur in more than one suite but must be unique within its own.
class Rules : public testing::TestWithParam<RuleCase> {};

// Comparing whole vectors makes order, repeats and listed form all count, as well as which words
// match.
TEST_P(Rules, ListsExactlyTheMatchesInListOrder)
{
    const RuleCase& c = GetParam();
    EXPECT_EQ(listedBy(c.mode, c.query, c.words, c.blank), c.expected);
}

using M = SearchMode;

// Unscramble lists "Cat" as "cat", while the other modes here keep it as stored. In Fill In the
// stars fix the length: "c*t" takes "Cat" and "COT" but not "coat", which needs "c**t". Without a
// star the whole word must be equal apart from case, so "cat" does not find "cats".
INSTANTIATE_TEST_SUITE_P(
    PuzzleList, Rules,
    testing::Values(RuleCase{"UnscrambleListsLowerCased", M::Unscramble, "TCA", kPuzzleList, {"act", "cat", "tac"}},
                    RuleCase{"BeginsWith", M::BeginsWith, "ca", kPuzzleList, {"Cat", "cats"}},
                    RuleCase{"BeginsWithWholeWord", M::BeginsWith, "cats", kPuzzleList, {"cats"}},
                    RuleCase{"EndsWithFoldsCase", M::EndsWith, "AT", kPuzzleList, {"Cat", "coat"}},
                    RuleCase{"EndsWithOneLetter", M::EndsWith, "t", kPuzzleList, {"act", "Cat", "coat", "COT"}},
                    RuleCase{"Contains", M::Contains, "o", kPuzzleList, {"coat", "COT"}},
                    RuleCase{"ContainsLongerThanEveryWord", M::Contains, "coats", kPuzzleList, {}},
                    RuleCase{"FillInOneStar", M::FillIn, "c*t", kPuzzleList, {"Cat", "COT"}},
                    RuleCase{"FillInTwoStars", M::FillIn, "c**t", kPuzzleList, {"coat"}},
                    RuleCase{"FillInWithoutStarIsEquality", M::FillIn, "cat", kPuzzleList, {"Cat"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The word must use up the query's letters exactly. For "aab", "abb" fails because its second b
// has no b left to pair with, and for "cat", "cat " fails because the trailing space counts as a
// fourth character. Only ASCII letters fold, so \xC9 and \xE9 stay different.
INSTANTIATE_TEST_SUITE_P(
    Unscramble, Rules,
    testing::Values(RuleCase{"EachQueryLetterUsedOnce", M::Unscramble, "aab", {"aba", "baa", "abb"}, {"aba", "baa"}},
                    // Crossing letters off a copy of the query would let 'ab#' through for 'abc'.
                    RuleCase{"HashIsNoWildcard", M::Unscramble, "abc", {"ab#", "#ab", "cab"}, {"cab"}},
                    RuleCase{"HashMatchesOnlyHash", M::Unscramble, "a#", {"#a", "a#", "aa"}, {"#a", "a#"}},
                    RuleCase{"LengthCountsBytesAsStored", M::Unscramble, "cat", {"cat ", "tca"}, {"tca"}},
                    RuleCase{"HighBytesNotFolded", M::Unscramble, "\xC9t", {"t\xC9", "t\xE9"}, {"t\xC9"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// An empty query means something different in each mode. Unscramble and Contains list nothing, not
// even the empty entry that would trivially fit; Begins With and Ends With list everything. Fill
// In asks for a length of zero, so it finds the empty entries, and each of the two is listed.
INSTANTIATE_TEST_SUITE_P(
    EmptyQuery, Rules,
    testing::Values(RuleCase{"UnscrambleListsNothing", M::Unscramble, "", {"a", "", "b"}, {}},
                    RuleCase{"ContainsListsNothing", M::Contains, "", {"a", "", "b"}, {}},
                    RuleCase{"BeginsWithListsEverything", M::BeginsWith, "", {"a", "", "b"}, {"a", "", "b"}},
                    RuleCase{"EndsWithListsEverything", M::EndsWith, "", {"a", "", "b"}, {"a", "", "b"}},
                    RuleCase{"FillInListsEmptyEntries", M::FillIn, "", {"a", "", "b", ""}, {"", ""}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A star is special only in a Fill In query: in an entry, or in a Contains query, it is an
// ordinary character, so "ab" does not match the entry "a*". Ends With must also refuse "at" for
// "cats", where the query is longer than the word and there is no full tail to compare.
INSTANTIATE_TEST_SUITE_P(
    OddBytes, Rules,
    testing::Values(
        RuleCase{"AccentedCapitalNotFolded",
                 M::Contains,
                 "\xC3\x89",
                 {"\xC3\xA9t\xC3\xA9", "\xC3\x89t\xC3\xA9"},
                 {"\xC3\x89t\xC3\xA9"}},
        RuleCase{"StarMatchesAnyByte", M::FillIn, "a*", {"a\xFF", "a*", "a\t", "b*"}, {"a\xFF", "a*", "a\t"}},
        RuleCase{"StarInWordIsLiteral", M::FillIn, "ab", {"a*", "AB"}, {"AB"}},
        RuleCase{"QuestionMarkAndDotAreLiteral", M::FillIn, "a?.", {"a?.", "abc"}, {"a?."}},
        // Only '*' stands for a byte: each word below differs from the query
        // in the one other character alone, and must not match.
        RuleCase{"QuestionMarkIsLiteral", M::FillIn, "c?t*", {"c?ts", "cats", "c!ts"}, {"c?ts"}},
        RuleCase{"DotIsLiteral", M::FillIn, "*a.", {"ca.", "cat", "ca,"}, {"ca."}},
        RuleCase{"HashIsLiteral", M::FillIn, "#*", {"#a", "aa", "$a"}, {"#a"}},
        RuleCase{"HighByteIsLiteral", M::FillIn, "\xE9*", {"\xE9t", "\xC9t", "et"}, {"\xE9t"}},
        RuleCase{"StarInQueryIsLiteralForContains", M::Contains, "*", {"a*b", "ab"}, {"a*b"}},
        RuleCase{"EndsWithWordShorterThanQuery", M::EndsWith, "cats", {"at", "cats", "xcats"}, {"cats", "xcats"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// "ca" and "cats" have the wrong length for a three-letter query, and "c?t" tells a question mark
// taken literally from one used as a blank.
const Words kThreeLetters = {"cat", "act", "cut", "bat", "ca", "cats", "c?t"};

// Unlike Unscramble, letters may be left over, but none may be used more often than the query has
// it. From "listen", "tint" fails on its second t, "listens" on its second s, and "en lit" on the
// space. From "aab", "aaa" and "abb" each ask for one letter too many. Matches are listed in lower
// case, and the empty entry is not a word.
INSTANTIATE_TEST_SUITE_P(
    Words, Rules,
    testing::Values(RuleCase{"SomeOfTheLettersListedLowerCased",
                             M::Words,
                             "listen",
                             {"list", "SILENT", "tin", "tint", "listens", "", "en lit", "e"},
                             {"list", "silent", "tin", "e"}},
                    RuleCase{"EachQueryLetterUsedAtMostOnce",
                             M::Words,
                             "aab",
                             {"a", "aa", "aaa", "ab", "abb", "ba", "b"},
                             {"a", "aa", "ab", "ba", "b"}},
                    RuleCase{"EmptyEntryNeverMatches", M::Words, "a", {"", "a", ""}, {"a"}},
                    RuleCase{"QuestionMarkIsALetterWithoutBlank", M::Words, "ab?", {"?a", "ax", "??"}, {"?a"}},
                    RuleCase{"HashIsALetter", M::Words, "a#", {"#", "##", "a#", "ab"}, {"#", "a#"}},
                    RuleCase{"HighBytesNotFolded", M::Words, "Ét", {"É", "é", "t"}, {"É", "t"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Blanks, Rules,
    testing::Values(
        RuleCase{"UnscrambleBlankFirst", M::Unscramble, "?at", kThreeLetters, {"cat", "act", "bat"}, '?'},
        RuleCase{"UnscrambleBlankMiddle", M::Unscramble, "c?t", kThreeLetters, {"cat", "act", "cut", "c?t"}, '?'},
        RuleCase{"UnscrambleBlankLast", M::Unscramble, "ca?", kThreeLetters, {"cat", "act"}, '?'},
        RuleCase{"UnscrambleWithoutBlankTakesQuestionMarkLiterally", M::Unscramble, "c?t", kThreeLetters, {"c?t"}},
        // Every letter of the query must still be used: the lengths are equal.
        RuleCase{"UnscrambleMoreBlanksThanLetters",
                 M::Unscramble,
                 "a???",
                 {"abcd", "bcde", "aaaa", "xa", "ABCD"},
                 {"abcd", "aaaa", "abcd"},
                 '?'},
        RuleCase{"UnscrambleOnlyBlanks", M::Unscramble, "??", {"ab", "Zq", "a", "abc", ""}, {"ab", "zq"}, '?'},
        RuleCase{"UnscrambleRepeatedLetterNeedsItsBlank",
                 M::Unscramble,
                 "ab?",
                 {"aab", "abb", "bbb", "abc"},
                 {"aab", "abb", "abc"},
                 '?'},
        RuleCase{"WordsBlanksCoverMissingLetters",
                 M::Words,
                 "a??",
                 {"a", "xy", "axy", "xyz", "aaa", "abcd", "?", ""},
                 {"a", "xy", "axy", "aaa", "?"},
                 '?'},
        RuleCase{"WordsBlankAsTyped", M::Words, "Ab", {"xb", "ab", "b", "xx"}, {"xb", "ab", "b"}, 'A'},
        RuleCase{"FillInIgnoresBlank", M::FillIn, "c?t", kThreeLetters, {"c?t"}, '?'},
        RuleCase{"ContainsIgnoresBlank", M::Contains, "?", kThreeLetters, {"c?t"}, '?'}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A character is one well-formed UTF-8 sequence, or else one byte: a UTF-8
// list counts letters, a Windows-1252 list (\xE9 alone is its e acute) bytes.
#define CAFE "caf\xC3\xA9"
// These are macros because adjacent string literals join, which lets a row write CAFE "s".
// Elsewhere a literal is split after an escape when the next character is a hex digit, as in
// "\xC3" "a", since the escape would otherwise swallow it.
#define BOGOTA "Bogot\xC3\xA1"
#define NAIVE "na\xC3\xAFve"
#define ATATURK "Atat\xC3\xBCrk"

// Malformed sequences fall apart into single bytes, which the two stars of FillInAlmostUtf8 count.
// The overlong \xC0\xAF and the cut-off \xE0\x80 are two characters each and match; the surrogate
// \xED\xA0\x80 is three and \xF4\x90\x80\x80, past the last code point, is four. The well-formed
// \xC3\xA9 and \xF0\x9F\x98\x80 are one each. Nothing is normalised, so an e followed by the
// combining accent \xCC\x81 is not the single letter \xC3\xA9. A blank of \xC3 does nothing in a
// query where that byte is only part of a letter.
INSTANTIATE_TEST_SUITE_P(
    Characters, Rules,
    testing::Values(
        RuleCase{"FillInStarIsOneLetter",
                 M::FillIn,
                 "caf*",
                 {CAFE, "cafe", "caf", "cafes", "caf\xE9"},
                 {CAFE, "cafe", "caf\xE9"}},
        RuleCase{"FillInTwoStarsAreTwoLetters", M::FillIn, "caf**", {CAFE, CAFE "s", "cafes"}, {CAFE "s", "cafes"}},
        RuleCase{"FillInBogota",
                 M::FillIn,
                 "Bogot*",
                 {BOGOTA, "Bogota", "bogot\xC3\x81"},
                 {BOGOTA, "Bogota", "bogot\xC3\x81"}},
        RuleCase{"FillInNaive", M::FillIn, "NA*VE", {NAIVE, "naive", "na\xC3\xAF\xC3\xAFve"}, {NAIVE, "naive"}},
        RuleCase{"FillInLetterMatchesOnlyItself",
                 M::FillIn,
                 "atat\xC3\xBC*k",
                 {ATATURK, "Atatuirk", "atat\xC3\x9Crk"},
                 {ATATURK}},
        // A lone 0xE9 is a character of its own, not the start of one.
        RuleCase{"FillInLoneByteIsOneCharacter",
                 M::FillIn,
                 "\xE9*",
                 {"\xE9t",
                  "\xE9"
                  "\xA9",
                  "\xC3\xA9t"},
                 {"\xE9t", "\xE9\xA9"}},
        RuleCase{"FillInAlmostUtf8",
                 M::FillIn,
                 "**",
                 {"\xC3"
                  "a",
                  "\xC0\xAF", "\xE0\x80", "\xC3\xA9", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF0\x9F\x98\x80"},
                 {"\xC3"
                  "a",
                  "\xC0\xAF", "\xE0\x80"}},
        RuleCase{"FillInSurrogateIsThreeBytes", M::FillIn, "***", {"\xED\xA0\x80", "\xEF\xBF\xBF"}, {"\xED\xA0\x80"}},
        RuleCase{"UnscrambleLetters",
                 M::Unscramble,
                 "\xC3\xA9"
                 "FAC",
                 {CAFE, "Caf\xC3\x89", "face", "cafe\xCC\x81"},
                 {CAFE}},
        RuleCase{"UnscrambleAtaturk", M::Unscramble, "KR\xC3\xBCTATA", {ATATURK, "Ataturk"}, {"atat\xC3\xBCrk"}},
        RuleCase{"UnscrambleBlankIsOneLetter",
                 M::Unscramble,
                 "caf?",
                 {CAFE, "cafe", CAFE "s", "fac\xE9"},
                 {CAFE, "cafe", "fac\xE9"},
                 '?'},
        RuleCase{"UnscrambleLoneBytes", M::Unscramble, "t\xE9", {"\xE9t", "\xC3\xA9t", "t\xC9"}, {"\xE9t"}},
        // Bytes of two other characters do not make an e acute.
        RuleCase{"WordsByLetters",
                 M::Words,
                 "caf\xC2\xA9\xC3\x83",
                 {CAFE, "caf", "\xC2\xA9", "\xC3\x83"},
                 {"caf", "\xC2\xA9", "\xC3\x83"}},
        RuleCase{"WordsListsLetters",
                 M::Words,
                 "\xC3\xA9"
                 "fact",
                 {CAFE, "fact", "\xC3\xA9t\xC3\xA9"},
                 {CAFE, "fact"}},
        RuleCase{"WordsBlankIsOneLetter",
                 M::Words,
                 "f?",
                 {"\xC3\xA9", "f\xC3\xA9", "\xC3\xA9\xC3\xA9", "\xE2\x82\xAC"},
                 {"\xC3\xA9", "f\xC3\xA9", "\xE2\x82\xAC"},
                 '?'},
        RuleCase{"WordsBlankPartOfALetterIsNoBlank", M::Words, "\xC3\xA9", {"\xC3\xA9", "\xC3"}, {"\xC3\xA9"}, '\xC3'},
        // Begins With, Contains and Ends With match whole characters as byte runs.
        RuleCase{"BeginsWithAccentedLetter",
                 M::BeginsWith,
                 "CAF\xC3\xA9",
                 {CAFE, "Caf\xC3\xA9s", "cafe"},
                 {CAFE, "Caf\xC3\xA9s"}},
        RuleCase{"EndsWithAccentedLetter", M::EndsWith, "\xC3\xA1", {BOGOTA, "Bogota"}, {BOGOTA}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

#undef CAFE
#undef BOGOTA
#undef NAIVE
#undef ATATURK

} // namespace
} // namespace vededa
