/*
 * Finds a lowercased needle in text whatever the case of its ASCII letters. The constructor
 * spreads the needle's first two bytes over 64-bit words, find() screens eight starts at a time
 * with them, and matchesAt() confirms each candidate; findTail() takes the starts left over.
 */
#include "FoldedFinder.h"

#include "ByteWords.h"
#include "TextOps.h"

namespace vededa {

namespace {

using namespace bytewords;

// ORed into a text byte, 0x20 turns 'A' (0x41) into 'a' (0x61). Other needle bytes get 0x00, or
// byte 0x10 would pass for '0' (0x30).
constexpr unsigned char foldFor(char lowered) noexcept
{
    return lowered >= 'a' && lowered <= 'z' ? 0x20 : 0x00;
}

} // namespace

FoldedFinder::FoldedFinder(std::string_view lowered) : needle_(lowered)
{
    const auto first = static_cast<unsigned char>(needle_[0]);
    firstFold_ = repeated(foldFor(needle_[0]));
    firstWanted_ = repeated(first);
    if (needle_.size() > 1) {
        secondFold_ = repeated(foldFor(needle_[1]));
        secondWanted_ = repeated(static_cast<unsigned char>(needle_[1]));
    }
}

bool FoldedFinder::matchesAt(const char* at) const noexcept
{
    return equalsFolded(std::string_view(at, needle_.size()), needle_);
}

std::size_t FoldedFinder::find(std::string_view text, std::size_t from) const noexcept
{
    const std::size_t length = needle_.size();
    // Testing `from` first keeps the unsigned subtraction from wrapping; a needle longer than the
    // text also ends here, before lastStart is computed.
    if (from > text.size() || text.size() - from < length)
        return std::string_view::npos;
    const char* base = text.data();
    const std::size_t lastStart = text.size() - length;
    const bool pair = length > 1;

    // Blocks of eight candidate starts; the second load reads one byte
    // further, so a block needs nine bytes of text.
    std::size_t at = from;
    for (; at + 9 <= text.size() && at <= lastStart; at += 8) {
        std::uint64_t differs = (load(base + at) | firstFold_) ^ firstWanted_;
        if (pair)
            differs |= (load(base + at + 1) | secondFold_) ^ secondWanted_;
        std::uint64_t candidates = zeroBytes(differs);
        while (candidates != 0) {
            const std::size_t offset = firstFlagged(candidates);
            const std::size_t start = at + offset;
            // A block can reach past lastStart: with 10 bytes of text and a needle of 5, lastStart
            // is 5, yet starts 6 and 7 are screened too. Comparing there would read beyond the
            // text.
            if (start > lastStart)
                return std::string_view::npos;
            if (matchesAt(base + start))
                return start;
            candidates = withoutFirst(candidates, offset);
        }
    }
    return findTail(text, at);
}

// The last few starts, byte by byte.
std::size_t FoldedFinder::findTail(std::string_view text, std::size_t from) const noexcept
{
    const std::size_t lastStart = text.size() - needle_.size();
    for (std::size_t start = from; start <= lastStart; ++start) {
        if (matchesAt(text.data() + start))
            return start;
    }
    return std::string_view::npos;
}

} // namespace vededa
