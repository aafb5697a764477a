// Fuzz target: arbitrary bytes as a level table, read by LevelTable::parse and
// by the plain reading in tests/support/ReferenceLevels.h. Both must take or
// refuse it alike, at the same first bad line; a table taken must give every
// word its smallest level both ways of looking up (levelsOf and LevelIndex),
// and nothing to a word cut short or lengthened, or to a line that is not a
// word.

#include "fuzz/FuzzCheck.h"
#include "search/WordLevels.h"
#include "tests/support/ReferenceLevels.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

using vededa::fuzzing::fuzzCheck;

std::optional<vededa::WordLevel> expectedLevel(const vededa::reference::LevelsRead& read, const std::string& entry)
{
    const auto known = read.levels.find(entry);
    if (known == read.levels.end())
        return std::nullopt;
    return static_cast<vededa::WordLevel>(known->second);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const vededa::reference::LevelsRead read = vededa::reference::readLevels(input);
    // Exactly `size` bytes, so that the address sanitizer sees any read past
    // the table's end.
    vededa::LevelTableParse parsed = vededa::LevelTable::parse(vededa::ByteBuffer(input.begin(), input.end()));
    if (const auto* error = std::get_if<vededa::LevelTableError>(&parsed)) {
        fuzzCheck(read.badLine != 0, "refused, though every line keeps the rules", input, error->what);
        fuzzCheck(error->line == read.badLine, "refused at another line", input, error->what);
        return 0;
    }
    fuzzCheck(read.badLine == 0, "taken, though a line breaks a rule", input);
    const vededa::LevelTable& table = std::get<vededa::LevelTable>(parsed);
    fuzzCheck(table.count() == read.words, "another number of words", input);

    std::vector<std::string> probes;
    for (const auto& [word, level] : read.levels) {
        probes.push_back(word);
        probes.push_back(word + "x");
        probes.push_back(word.substr(0, word.size() - 1));
    }
    for (std::size_t at = 0; at < input.size();) { // every line as it stands, comments and level lines too
        const std::size_t end = std::min(input.find('\n', at), input.size());
        probes.emplace_back(input.substr(at, end - at));
        at = end + 1;
    }
    const std::vector<std::string_view> entries(probes.begin(), probes.end());
    const std::vector<std::optional<vededa::WordLevel>> levels = table.levelsOf(entries);
    const vededa::LevelIndex index(std::move(std::get<vededa::LevelTable>(parsed)));
    for (std::size_t i = 0; i < probes.size(); ++i) {
        const std::optional<vededa::WordLevel> expected = expectedLevel(read, probes[i]);
        fuzzCheck(levels[i] == expected, "levelsOf gives another level", input, probes[i]);
        fuzzCheck(index.levelOf(probes[i]) == expected, "the index gives another level", input, probes[i]);
    }
    return 0;
}
