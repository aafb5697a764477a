/*
 * Checks how WordList::fromText cuts text into entries, and two properties of its storage. The
 * table cases compare the entries with lists written by hand, and run the reference splitter on
 * the same text. That agreement is what lets the offset test use the reference alone as its
 * oracle, for texts too many to list. The last two tests cover the memory bound and the largest
 * size that offsets can hold.
 */
#include "search/WordList.h"

#include "tests/support/Reference.h"
#include "tests/support/WordListEntries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vededa {
namespace {

using testing_support::entriesOf;

struct SplitCase {
    const char* name;
    std::string text;
    std::vector<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SplitCase. Without it a failure would print the parameter as raw bytes.
void PrintTo(const SplitCase& c, std::ostream* os)
{
    *os << c.name;
}

class WordListSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(WordListSplit, SplitsByTheLineRules)
{
    EXPECT_EQ(entriesOf(WordList::fromText(GetParam().text)), GetParam().expected);
    // The oracle the differential tests and fuzzers trust reads them the same way.
    EXPECT_EQ(reference::entries(GetParam().text), GetParam().expected) << "reference splitter";
}

using V = std::vector<std::string>;
// The length is passed because a string built from the bare literal would stop at its first zero
// byte, leaving "cat\ndo" here and nothing at all in kZeroFirst.
const std::string kZeroInMiddle("cat\ndo\0g\nbird", 14);
const std::string kZeroFirst("\0cat\ndog", 8);

// The lambda makes each case's name part of the test's name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, WordListSplit,
    testing::Values(
        SplitCase{"LF", "act\nCat\ncats", V{"act", "Cat", "cats"}},
        SplitCase{"CRLF", "act\r\nCat\r\ncats", V{"act", "Cat", "cats"}},
        SplitCase{"CR", "act\rCat\rcats", V{"act", "Cat", "cats"}},
        SplitCase{"MixedBreaks", "a\r\nb\rc\nd", V{"a", "b", "c", "d"}},
        SplitCase{"LFThenCRIsTwoBreaks", "a\n\rb", V{"a", "", "b"}}, SplitCase{"LFCRLF", "a\n\r\nb", V{"a", "", "b"}},
        SplitCase{"BlankLineIsEmptyEntry", "a\n\nb\n", V{"a", "", "b"}},
        SplitCase{"FinalBreakAddsNoEntry", "a\nb\r\n", V{"a", "b"}}, SplitCase{"OnlyBreaks", "\n\r\n\r", V{"", "", ""}},
        SplitCase{"BytesKept", "cat \n\tDog\n\xC3\xA9t\xC3\xA9", V{"cat ", "\tDog", "\xC3\xA9t\xC3\xA9"}},
        SplitCase{"ByteOrderMarkStaysInFirstEntry", "\xEF\xBB\xBFword\nnext", V{"\xEF\xBB\xBFword", "next"}},
        SplitCase{"DuplicatesKept", "tac\ntac", V{"tac", "tac"}},
        SplitCase{"ZeroByteEndsText", kZeroInMiddle, V{"cat", "do"}}, SplitCase{"ZeroByteFirst", kZeroFirst, V{}},
        SplitCase{"Empty", "", V{}}, SplitCase{"SingleWordNoBreak", "word", V{"word"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The zero byte that ends the text and the first CR are looked for 64 bytes
// at a time: each one at every offset of the first blocks, alone and with
// the other before or after it.
TEST(WordList, ZeroByteAndCrAreFoundAtEveryOffset)
{
    // 200 bytes are three blocks of 64 and a rest of 8, so the offsets below also reach a tail
    // shorter than a block.
    std::string plain;
    while (plain.size() < 200)
        plain += "word\nlonger words\nx\n";
    plain.resize(200);
    // A failed ASSERT here returns from the lambda only, so the remaining offsets still run.
    const auto expectSplitAsReference = [](const std::string& text) {
        ASSERT_EQ(entriesOf(WordList::fromText(text)), reference::entries(text)) << "text '" << text << "'";
    };
    for (std::size_t at = 0; at < plain.size(); ++at) {
        for (const char stop : {'\0', '\r'}) {
            std::string text = plain;
            text[at] = stop;
            expectSplitAsReference(text);
            // The other one 1 and 70 bytes further on.
            for (const std::size_t further : {std::size_t{1}, std::size_t{70}}) {
                if (at + further < text.size()) {
                    std::string both = text;
                    // As stop takes both values, each distance is tried with the zero byte first
                    // and with the CR first. 70 is more than 64, so that pair never shares a
                    // block.
                    both[at + further] = stop == '\0' ? '\r' : '\0';
                    expectSplitAsReference(both);
                }
            }
        }
    }
}

TEST(WordList, HoldsTextPlusFourBytesPerEntry)
{
    const std::string text = "alpha\r\nbeta\r\ngamma\r\n";
    const WordList list = WordList::fromText(text);
    ASSERT_EQ(list.count(), 3u);
    // The text has 20 bytes and 3 entries, so the bound is 20 + 4 * 3 = 32 bytes.
    EXPECT_LE(list.memoryBytes(), text.size() + 4 * list.count());
}

TEST(WordList, OffsetLimitIsFourGibibytesMinusOne)
{
    EXPECT_TRUE(WordList::fitsOffsets(0xFFFFFFFFull));
    EXPECT_FALSE(WordList::fitsOffsets(0x100000000ull));
}

} // namespace
} // namespace vededa
