// The table of modes: the command line finds each mode by its documented name
// in any case and nothing else, and the run and the tests iterate every mode
// in the table's order.

#include "search/Modes.h"
#include "search/Matcher.h"
#include "tests/support/CompiledQuery.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vededa {
namespace {

struct Named {
    SearchMode mode;
    const char* name;
};

// In the Find command's order, with the names the user's guide gives, then
// the command line's own.
const std::vector<Named> kDocumented = {
    {SearchMode::Unscramble, "unscramble"}, {SearchMode::BeginsWith, "beginswith"}, {SearchMode::Contains, "contains"},
    {SearchMode::FillIn, "fillin"},         {SearchMode::EndsWith, "endswith"},     {SearchMode::Words, "words"},
    {SearchMode::Pattern, "pattern"},       {SearchMode::Phrases, "phrases"},
};

TEST(Modes, TableHoldsEachModeOnceInTheFindCommandsOrder)
{
    ASSERT_EQ(modes().size(), kDocumented.size());
    for (std::size_t i = 0; i < kDocumented.size(); ++i) {
        EXPECT_EQ(modes()[i].mode, kDocumented[i].mode) << i;
        EXPECT_EQ(modes()[i].name, kDocumented[i].name) << i;
        EXPECT_EQ(&modeInfo(kDocumented[i].mode), &modes()[i]) << kDocumented[i].name;
    }
}

TEST(Modes, NamedFindsEachModeInAnyCase)
{
    for (const Named& named : kDocumented) {
        std::string upper = named.name;
        std::string mixed = named.name;
        for (std::size_t i = 0; i < upper.size(); ++i) {
            upper[i] = static_cast<char>(upper[i] - 'a' + 'A');
            if (i % 2 == 0)
                mixed[i] = upper[i];
        }
        for (const std::string& spelling : {std::string(named.name), upper, mixed}) {
            const ModeInfo* found = modeNamed(spelling);
            ASSERT_NE(found, nullptr) << spelling;
            EXPECT_EQ(found->mode, named.mode) << spelling;
        }
    }
}

// The table says which modes can match the empty query (the command line
// refuses it in the others); the rules must agree.
TEST(Modes, EmptyQueryMatchesOnlyWhereTheTableSays)
{
    const std::vector<std::string> words = {"", "a", "Cat", "cats", "*", "?", " ", std::string(1, '\0'), "\xC3\xA9"};
    for (const ModeInfo& info : modes()) {
        // A query that cannot be compiled (a phrase of no letters) is never
        // searched: it matches nothing.
        const std::optional<Query> query = testing_support::compiledIfValid(info.mode, "");
        bool matchedOne = false;
        if (query) {
            const Matcher matcher(*query);
            for (const std::string& word : words)
                matchedOne = matchedOne || matcher.matches(word);
        }
        EXPECT_EQ(matchedOne, info.emptyQueryMatches) << info.name;
    }
}

TEST(Modes, NamedRejectsEverythingElse)
{
    for (const char* other : {"", "anagram", "unscrambl", "unscrambles", " contains", "contains ", "fill in", "fill-in",
                              "begins with", "ends_with", "Begins With ", "c0ntains"}) {
        EXPECT_EQ(modeNamed(other), nullptr) << '"' << other << '"';
    }
}

} // namespace
} // namespace vededa
