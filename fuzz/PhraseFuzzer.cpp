// Fuzz target: the phrase search. The input is a query, a zero byte, then
// arbitrary bytes as the word list file. The search (in both orders, with
// its words' entries and levels, and counting) must find exactly what the
// brute force of tests/support/ReferencePhrases.h finds, through
// tests/support/PhraseCheck.h; then again with the enumeration of its
// phrase of most words. The limits, the levels and the sizes the search
// works in (A to Z held in a tiny budget, event points close together) are
// taken from the input's size and bytes. Inputs too large for the brute
// force (many entries, many letters) are passed over.

#include "fuzz/FuzzCheck.h"
#include "search/PhraseSearch.h"
#include "search/internal/PhraseSearchRun.h"
#include "tests/support/PhraseCheck.h"
#include "tests/support/Reference.h"
#include "tests/support/ReferencePhrases.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace vededa;

constexpr std::size_t kMostEntries = 32;
constexpr std::size_t kMostLetters = 10;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    if (split == std::string_view::npos)
        return 0;
    const std::string_view file = input.substr(split + 1);
    const std::vector<std::string> entries = reference::entries(file);
    if (entries.size() > kMostEntries)
        return 0;
    reference::PhraseAsk ask;
    ask.query = std::string(input.substr(0, split));
    const std::optional<reference::ReadQuery> read = reference::readQuery(ask.query);
    if (read && read->letterCount > kMostLetters)
        return 0;

    PhraseLimits limits;
    if (size % 3 != 0) {
        limits.words = 1 + size % 4;
        ask.words = limits.words;
    }
    if (size % 5 == 1) {
        limits.lengths = {size % 3, 1 + size % 4};
        ask.min = limits.lengths.min;
        ask.max = limits.lengths.max;
    }
    if (size % 7 == 2 && !entries.empty()) {
        limits.with = entries[size % entries.size()];
        ask.with = limits.with;
    }
    // Levels from each entry's last byte: none for some, else 10 to 90.
    if (size % 2 == 0) {
        for (const std::string& entry : entries) {
            const unsigned byte = entry.empty() ? 0 : static_cast<unsigned char>(entry.back());
            ask.levels.push_back(byte % 4 == 0 ? std::nullopt : std::optional<int>(10 * (1 + byte % 9)));
        }
        if (size % 4 == 2) {
            limits.level = static_cast<std::uint8_t>(10 * (1 + size % 9));
            ask.levelCap = *limits.level;
        }
    }
    phrase::RunTuning tuning;
    tuning.heldBytes = 1 + size % 300;
    tuning.unitsPerEventPoint = 1 + static_cast<std::uint32_t>(size % 40);

    const std::optional<std::string> difference = testing_support::phraseDifference(file, entries, ask, limits, tuning);
    fuzzing::fuzzCheck(!difference, "the phrase search differs from the brute force", ask.query,
                       difference.value_or(""));
    return 0;
}
