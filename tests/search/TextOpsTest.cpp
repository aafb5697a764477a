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

} // namespace
} // namespace vededa
