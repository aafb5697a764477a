// Fuzz target: arbitrary bytes as the content of a word list file, split by
// WordList::fromBuffer and compared entry by entry with a plain byte-at-a-time
// reading of the line rules. Also holds the list to its memory budget: the
// file's size plus four bytes per entry.

#include "FuzzCheck.h"
#include "WordList.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using vededa::WordList;
using vededa::fuzzing::fuzzCheck;

// The line rules read literally: CR, LF and CR+LF end an entry (so LF+CR is
// two breaks), a zero byte ends the text, and the text after the last break
// is an entry only when it is not empty.
std::vector<std::string> referenceEntries(std::string_view bytes)
{
    std::vector<std::string> entries;
    std::string current;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\0')
            break;
        if (c == '\r' || c == '\n') {
            entries.push_back(current);
            current.clear();
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            current += c;
        }
    }
    if (!current.empty())
        entries.push_back(current);
    return entries;
}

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
    const std::vector<std::string> expected = referenceEntries(input);

    // Exactly `size` bytes, so that any read past the end is caught.
    vededa::ByteBuffer buffer(input.begin(), input.end());
    const WordList list = WordList::fromBuffer(std::move(buffer));
    checkAgainstReference(list, expected, input);
    fuzzCheck(list.memoryBytes() <= size + 4 * list.count(), "over the memory budget", input);

    checkAgainstReference(WordList::fromText(input), expected, input);
    return 0;
}
