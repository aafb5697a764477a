// Fuzz target: arbitrary bytes as the content of a word list file, split by
// WordList::fromBuffer and compared entry by entry with the plain reading of
// the line rules in tests/support/Reference.h. Also holds the list to its memory budget:
// the file's size plus four bytes per entry, and the same bytes read in
// pieces (ListPieces) to the same entries.

#include "fuzz/FuzzCheck.h"
#include "search/ListPieces.h"
#include "search/WordList.h"
#include "tests/support/Reference.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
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

    // Read in pieces, through a buffer that must grow and reads of a few
    // bytes (both from the input's size, so they vary with it): the same
    // entries in the same order.
    const std::size_t step = 1 + size % 7;
    std::size_t at = 0;
    vededa::ListPieces pieces(
        [&](char* into, std::size_t room) {
            const std::size_t give = std::min({room, step, size - at});
            std::memcpy(into, input.data() + at, give);
            at += give;
            return static_cast<std::ptrdiff_t>(give);
        },
        1 + size % 13);
    std::vector<std::string> inPieces;
    while (const WordList* piece = pieces.next()) {
        for (std::size_t i = 0; i < piece->count(); ++i)
            inPieces.emplace_back(piece->at(i));
    }
    fuzzCheck(pieces.failure() == vededa::ListPieces::Failure::None, "reading in pieces failed", input);
    fuzzCheck(inPieces == expected, "entries read in pieces differ", input);
    return 0;
}
