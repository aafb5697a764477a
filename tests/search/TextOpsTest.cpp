#include "search/TextOps.h"

#include <gtest/gtest.h>

namespace vededa {
namespace {

TEST(TextOps, LowerCaseFoldsAsciiCapitalsOnly)
{
    EXPECT_EQ(lowerCase("AbC-XYZ@[`"), "abc-xyz@[`");
    // Latin-1 'É' (0xC9) and UTF-8 'É' (0xC3 0x89) keep every byte.
    EXPECT_EQ(lowerCase("\xC9\xC3\x89"), "\xC9\xC3\x89");
}

struct FindCase {
    std::string_view text;
    std::string_view needle;
    std::size_t expected;
};

class FindFolded : public testing::TestWithParam<FindCase> {};

TEST_P(FindFolded, FindsFirstCaseFoldedOccurrence)
{
    const FindCase& c = GetParam();
    EXPECT_EQ(findFolded(c.text, c.needle), c.expected);
}

constexpr auto npos = std::string_view::npos;

INSTANTIATE_TEST_SUITE_P(Cases, FindFolded,
                         testing::Values(FindCase{"Coat", "oa", 1}, FindCase{"COAT", "oa", 1},
                                         FindCase{"banana", "ana", 1}, FindCase{"abc", "c", 2},
                                         FindCase{"abc", "", npos}, // an empty needle is never found
                                         FindCase{"", "a", npos},
                                         FindCase{"ab", "abc", npos}, // needle longer than the text
                                         FindCase{"a\xC9", "\xE9", npos} // no folding above ASCII
                                         ));

struct TrimCase {
    std::string_view input;
    std::string_view expected;
};

class Trim : public testing::TestWithParam<TrimCase> {};

TEST_P(Trim, RemovesBytesUpTo32FromBothEndsOnly)
{
    EXPECT_EQ(trimControlAndBlank(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Trim,
                         testing::Values(TrimCase{"  Cat  ", "Cat"}, TrimCase{"\t\r\n\x01 c a t \x1f", "c a t"},
                                         TrimCase{"   ", ""}, TrimCase{"", ""},
                                         TrimCase{"\x7f"
                                                  "a\x80",
                                                  "\x7f"
                                                  "a\x80"}, // DEL and high bytes are kept
                                         TrimCase{std::string_view("\0x\0", 3), "x"}));

struct TrimKeepingCase {
    std::string_view input;
    char kept;
    std::string_view expected;
};

class TrimKeeping : public testing::TestWithParam<TrimKeepingCase> {};

TEST_P(TrimKeeping, LeavesTheKeptByteAndWhatItShields)
{
    EXPECT_EQ(trimControlAndBlankKeeping(GetParam().input, GetParam().kept), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TrimKeeping,
                         testing::Values(TrimKeepingCase{"\t  cat \n", ' ', "  cat "},
                                         TrimKeepingCase{" \tcat\t ", '\t', "\tcat\t"},
                                         TrimKeepingCase{"   ", ' ', "   "}, TrimKeepingCase{"\n\r", ' ', ""},
                                         TrimKeepingCase{" ?cat? ", '?', "?cat?"}, // a byte above 32: trimmed as before
                                         TrimKeepingCase{std::string_view("\0 x \0", 5), ' ', " x "}));

struct Utf8Case {
    std::string_view text;
    bool valid;
};

class Utf8 : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8, TellsWellFormedFromNot)
{
    const std::string_view text = GetParam().text;
    EXPECT_EQ(isValidUtf8(text), GetParam().valid);
    // The same with eight ASCII bytes before and after, so that the bytes in
    // question are met past the eight-at-a-time steps too.
    EXPECT_EQ(isValidUtf8("abcdefgh" + std::string(text) + "abcdefgh"), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(Cases, Utf8,
                         testing::Values(Utf8Case{"", true}, Utf8Case{"plain ascii list\n", true},
                                         Utf8Case{"caf\xC3\xA9", true}, // e acute
                                         Utf8Case{"\xE2\x82\xAC", true}, // euro sign
                                         Utf8Case{"\xF0\x9F\x98\x80", true}, // four bytes
                                         Utf8Case{"\xF4\x8F\xBF\xBF", true}, // U+10FFFF
                                         Utf8Case{"caf\xE9", false}, // Windows-1252 e acute
                                         Utf8Case{"\xC3", false}, // cut short at the end
                                         Utf8Case{"\xE2\x82", false}, Utf8Case{"\xC3(", false}, // no continuation
                                         Utf8Case{"\x80", false}, // stray continuation
                                         Utf8Case{"\xC0\xAF", false}, Utf8Case{"\xE0\x80\xAF", false}, // overlong
                                         Utf8Case{"\xED\xA0\x80", false}, // a surrogate
                                         Utf8Case{"\xF4\x90\x80\x80", false}, // past U+10FFFF
                                         Utf8Case{"\xF8\x88\x80\x80\x80", false}, Utf8Case{"\xFF", false}));

} // namespace
} // namespace vededa
