// Fuzz target: arbitrary bytes as the content of a word list file, split by
// WordList::fromBuffer and compared entry by entry with the plain reading of
// the line rules in tests/support/Reference.h. Also holds the list to its memory budget:
// the file's size plus four bytes per entry.

#include "fuzz/FuzzCheck.h"
#include "search/WordList.h"
#include "tests/support/Reference.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using vededa::WordList;
using vededa::fuzzing::fuzzCheck;

void checkAgainstReference(const WordList& list, const std::vector<std::string>& expected, std::string_view input)
{
    fuzzCheck(list.count() == expected.size(), "entry count differs", input);
    for (std::size_t i = 0; i < expected.size(); ++i)
        fuzzCheck(list.at(i) == expected[i], "entry differs", list.at(i), expected[i]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> expected = vededa::reference::entries(input);

    // Exactly `size` bytes; buffers this small come from the ordinary heap,
    // where the address sanitizer sees their exact end, so any read past it
    // is caught.
    vededa::ByteBuffer buffer(input.begin(), input.end());
    const WordList list = WordList::fromBuffer(std::move(buffer));
    checkAgainstReference(list, expected, input);
    fuzzCheck(list.memoryBytes() <= size + 4 * list.count(), "over the memory budget", input);

    checkAgainstReference(WordList::fromText(input), expected, input);
    return 0;
}
