// The pattern language: a table of cases for each element, the errors with
// what they say, and random patterns over random entries compared with the
// plain second version in tests/support/ReferencePattern.h.

#include "search/Pattern.h"
#include "search/TextOps.h"
#include "tests/support/ReferencePattern.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace vededa {
namespace {

// An entry counts as matching only if the pattern covers all of it: "c?t" takes "cat" but neither
// "cart" nor "cats". Either list may be empty, as for "*", and its loop then checks nothing.
struct PatternCase {
    const char* pattern;
    std::vector<std::string> matching;
    std::vector<std::string> other;
};

const PatternCase kCases[] = {
    {"c?t", {"cat", "CUT", "c.t", "c\xc3\xa9t", "c\xc3t"}, {"ct", "cart", "cats", "c\xc3\xa9\xa9t"}},
    {"c.t", {"cat", "c.t"}, {"cart"}},
    {"c_t", {"cat", "c_t"}, {"ct"}},
    {"*tion", {"tion", "nation", "NATION"}, {"nations", "tio"}},
    {"*", {"", "a", "anything at all"}, {}},
    {"", {""}, {"a"}},
    {"a*b*c", {"abc", "aXbYc", "abbc", "acbc"}, {"acb", "ab"}},
    {"*x*j*", {"xj", "axbjc", "jxj"}, {"jx", "x"}},
    {"[bc]at", {"bat", "cat", "Cat", "BAT"}, {"hat", "at"}},
    {"[a-c]", {"a", "b", "C"}, {"d", "-"}},
    {"[A-C]", {"a", "B"}, {"d"}},
    {"[!abc]", {"d", "D", "\xc3\xa9"}, {"a", "B", ""}},
    {"[^abc]", {"z"}, {"c"}},
    {"[a-]", {"a", "-"}, {"b"}},
    {"[-a]", {"a", "-"}, {"b"}},
    {"[\\]]", {"]"}, {"\\"}},
    // Inside a set: a range of one character; '\\' makes the next character
    // plain; '@' and '#' are themselves; a '-' right after a range, or after
    // '!', is itself.
    {"[a-a]t", {"at", "At"}, {"bt"}},
    {"[a\\-c]", {"a", "-", "c"}, {"b"}},
    {"[\\\\]", {"\\"}, {"]"}},
    {"[@#]", {"@", "#"}, {"a", "b"}},
    {"[a-c-e]", {"a", "B", "c", "-", "e"}, {"d", "f"}},
    {"[!-a]", {"b", "@"}, {"-", "a", "A"}},
    {"@", {"a", "E", "u"}, {"y", "b", "\xc3\xa9"}},
    {"#", {"b", "Y", "z"}, {"a", "1", "\xc3\xa7"}},
    {"#@#@#@", {"banana", "TOMATO"}, {"apple", "bananas"}},
    {"\\?", {"?"}, {"a"}},
    {"\\*\\[\\@\\#\\\\", {"*[@#\\"}, {"a[@#\\"}},
    // One character is one UTF-8 sequence, or one byte where the bytes form
    // none: café in UTF-8 and in Windows-1252 alike.
    {"caf?", {"caf\xc3\xa9", "caf\xe9", "cafe"}, {"caf\xc3\xa9s", "caf"}},
    {"bogot?", {"Bogot\xc3\xa1"}, {}},
    {"caf\xc3\xa9", {"CAF\xc3\xa9"}, {"caf\xc3\x89", "caf\xe9"}},
    {"[\xc3\xa0-\xc3\xbf]", {"\xc3\xa9", "\xc3\xbc"}, {"e", "\xe9"}},
    {"[\xe9]", {"\xe9"}, {"\xc3\xa9"}},
    // Ranges go by code point, and a byte that is no UTF-8 letter comes
    // after every code point, in the order of its value: from U+00E9 to the
    // lone byte E9 is every code point from U+00E9 on and the lone bytes up to
    // E9.
    {"[\xc3\xa9-\xe9]", {"\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80", "\x80", "\xe9"}, {"\xc3\xa8", "\xea", "z"}},
    // Almost UTF-8: each byte a character of its own.
    {"??", {"\xc3\x28", "\xe0\x80", "\xed\xa0"}, {"\xc3", "\xc3\xa9", "\xed\xa0\x80"}},
    {"???",
     {"\xed\xa0\x80",
      "\xc0\xaf"
      "a",
      "\xf4\x90\x80"},
     {"\xf0\x9f\x98\x80"}},
    {"?", {"\xf0\x9f\x98\x80"}, {"\xf0\x9f\x98"}},
};

TEST(Pattern, MatchesItsTableOfCases)
{
    for (const PatternCase& c : kCases) {
        std::string error;
        const auto pattern = Pattern::parse(c.pattern, error);
        ASSERT_TRUE(pattern) << c.pattern << ": " << error;
        for (const std::string& entry : c.matching) {
            EXPECT_TRUE(pattern->matches(entry)) << c.pattern << " should match " << entry;
            EXPECT_EQ(reference::patternMatches(c.pattern, entry), true) << c.pattern << " (plain version)";
            if (!holdsHighByte(entry)) {
                EXPECT_TRUE(pattern->matchesAscii(entry)) << c.pattern << " should match " << entry << " (ASCII)";
            }
        }
        for (const std::string& entry : c.other) {
            EXPECT_FALSE(pattern->matches(entry)) << c.pattern << " should not match " << entry;
            EXPECT_EQ(reference::patternMatches(c.pattern, entry), false) << c.pattern << " (plain version)";
            if (!holdsHighByte(entry)) {
                EXPECT_FALSE(pattern->matchesAscii(entry)) << c.pattern << " should not match " << entry << " (ASCII)";
            }
        }
    }
}

TEST(Pattern, SaysWhatCannotBeReadAndWhere)
{
    const std::pair<const char*, const char*> cases[] = {
        {"ab[cd", "'[' at 3 is never closed"},
        {"[", "'[' at 1 is never closed"},
        {"x[]", "the set at 2 is empty"},
        {"[!]", "the set at 1 is empty"},
        // A ']' right after '[', '[!' or '[^' closes the set.
        {"[]a]", "the set at 1 is empty"},
        {"[^]", "the set at 1 is empty"},
        {"[\xe9-\xc3\xa9]", "the range '\xe9-\xc3\xa9' at 2 runs backwards"},
        {"a[z-a]", "the range 'z-a' at 3 runs backwards"},
        {"ab\\", "'\\' at 3 has no character after it"},
        {"[a\\", "'\\' at 3 has no character after it"},
        // Positions count characters, not bytes.
        {"\xc3\xa9\xc3\xa9[", "'[' at 3 is never closed"},
    };
    for (const auto& [text, message] : cases) {
        std::string error;
        EXPECT_FALSE(Pattern::parse(text, error)) << text;
        EXPECT_EQ(error, message) << text;
        EXPECT_FALSE(reference::parsePattern(text)) << text;
    }
}

TEST(Pattern, KnowsWhatEveryMatchHas)
{
    std::string error;
    // Five elements of one character each: s, ?, the set, the two-byte \xc3\xa9 and @. The length
    // is therefore 5 although the literal part \xc3\xa9 takes two bytes.
    const auto fixed = Pattern::parse("s?[!a]\xc3\xa9@", error);
    ASSERT_TRUE(fixed);
    EXPECT_EQ(fixed->fixedLength(), 5u);
    EXPECT_FALSE(fixed->onlyAnyCharacter());
    const auto anyThree = Pattern::parse("?._", error);
    ASSERT_TRUE(anyThree);
    EXPECT_EQ(anyThree->fixedLength(), 3u);
    EXPECT_TRUE(anyThree->onlyAnyCharacter());
    // The '*' leaves no fixed length. The plain runs are "ab", "CDE" and the escaped "*x"; the
    // longest has three characters and is returned in lower case.
    const auto runs = Pattern::parse("*ab?CDE*\\*x", error);
    ASSERT_TRUE(runs);
    EXPECT_EQ(runs->fixedLength(), std::nullopt);
    EXPECT_EQ(runs->longestPlainRun(), "cde");
    const auto none = Pattern::parse("?*#", error);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->longestPlainRun(), "");
}

// What the passes pick their scan by: the plain characters at each end
// (escapes included, A-Z folded, a UTF-8 letter whole) and every plain byte.
TEST(Pattern, KnowsItsPlainEndsAndBytes)
{
    struct Case {
        const char* pattern;
        const char* leading;
        const char* trailing;
        const char* bytes;
    };
    const Case cases[] = {
        {"*tion", "", "tion", "tion"},
        {"Ca*T", "ca", "t", "cat"},
        {"\\*X*j\\?", "*x", "j?", "*xj?"},
        {"*x*j*", "", "", "xj"},
        {"cafÃ©*", "cafÃ©", "", "cafÃ©"},
        {"abc", "abc", "abc", "abc"},
        {"a?a[a]b", "a", "b", "ab"},
        {"#@*", "", "", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto pattern = Pattern::parse(c.pattern, error);
        ASSERT_TRUE(pattern) << c.pattern;
        EXPECT_EQ(pattern->leadingPlain(), c.leading) << c.pattern;
        EXPECT_EQ(pattern->trailingPlain(), c.trailing) << c.pattern;
        EXPECT_EQ(pattern->plainBytes(), c.bytes) << c.pattern;
    }
}

// Entries of plain ASCII are matched segment by segment, each between two
// '*'s taken at the first place it fits: long entries and patterns with many
// '*'s, over few bytes so that a segment fits in several places, some of
// them overlapping the segments around them.
TEST(Pattern, MatchesAsciiEntriesAsThePlainVersionDoes)
{
    const std::vector<std::string> pieces
        = {"a", "B", "b", "?", "*", "*", "*", "@", "#", "[ab]", "[!a]", "\\*", "aa", "ab"};
    const std::string bytes = "aAbBe*";
    std::mt19937 random(77);
    std::size_t matched = 0;
    std::size_t compared = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        for (int n = std::uniform_int_distribution<int>(0, 8)(random); n > 0; --n)
            text += pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
        std::string error;
        const auto pattern = Pattern::parse(text, error);
        ASSERT_TRUE(pattern) << text << ": " << error;
        for (int e = 0; e < 20; ++e) {
            std::string entry(std::uniform_int_distribution<std::size_t>(0, 12)(random), ' ');
            for (char& c : entry)
                c = bytes[std::uniform_int_distribution<std::size_t>(0, bytes.size() - 1)(random)];
            const bool expected = *reference::patternMatches(text, entry);
            ASSERT_EQ(pattern->matchesAscii(entry), expected) << "pattern " << text << " entry " << entry;
            ++compared;
            matched += expected ? 1u : 0u;
        }
    }
    EXPECT_GT(matched, compared / 20);
    EXPECT_LT(matched, compared - compared / 20);
}

// Random patterns from pieces that meet at their edges (classes, negations,
// ranges, escapes, runs of '*', letters in both cases, UTF-8 and lone high
// bytes) over random entries from the same alphabet.
TEST(Pattern, AgreesWithThePlainVersionOnRandomPatterns)
{
    const std::vector<std::string> pieces = {
        "a",     "B",    "c",        "e",    "y",    "?",     ".",      "_",
        "*",     "**",   "@",        "#",    "[ab]", "[!ab]", "[^c]",   "[a-c]",
        "[A-C]", "[!B]", "[Y-b]",    "\\*",  "\\?",  "\\[",   "\\\\",   "[",
        "]",     "-",    "\xc3\xa9", "\xe9", "\xc3", "\xa9",  "[\xa9]", "[\xc3\xa0-\xc3\xbf]",
        "\\",
    };
    const std::vector<std::string> letters
        = {"a", "A", "b", "c", "e", "Y", "?", "*", "[", "\\", "-", "\xc3\xa9", "\xe9", "\xc3", "\xa9", "\xed\xa0\x80"};
    std::mt19937 random(20261216);
    const auto pick = [&](const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    std::size_t compared = 0;
    std::size_t matched = 0;
    for (int round = 0; round < 5000; ++round) {
        std::string text;
        for (int n = std::uniform_int_distribution<int>(0, 5)(random); n > 0; --n)
            text += pick(pieces);
        std::string error;
        const auto pattern = Pattern::parse(text, error);
        ASSERT_EQ(pattern.has_value(), reference::parsePattern(text).has_value()) << text << ": " << error;
        if (!pattern)
            continue;
        for (int e = 0; e < 30; ++e) {
            std::string entry;
            for (int n = std::uniform_int_distribution<int>(0, 5)(random); n > 0; --n)
                entry += pick(letters);
            const bool expected = *reference::patternMatches(text, entry);
            ASSERT_EQ(pattern->matches(entry), expected) << "pattern " << text << " entry " << entry;
            if (!holdsHighByte(entry)) {
                ASSERT_EQ(pattern->matchesAscii(entry), expected)
                    << "pattern " << text << " entry " << entry << " (ASCII)";
            }
            ++compared;
            matched += expected ? 1u : 0u;
        }
    }
    // The generator must reach both outcomes often, or the comparison says little.
    EXPECT_GT(matched, compared / 50);
    EXPECT_LT(matched, compared - compared / 50);
}

} // namespace
} // namespace vededa
