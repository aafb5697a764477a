/*
 * Searches in two stages: a cheap filter over blocks of starts, then a full comparison of the
 * starts that survive. The constructor prepares the filter's masks once, so find can be called
 * repeatedly on different texts without changing any state. Where too little text remains for a
 * whole block, findTail takes over from the first start not yet tested.
 */
#include "search/internal/FoldedFinder.h"

#include "search/TextOps.h"
#include "search/internal/Swar.h"

namespace vededa {

namespace {

using namespace swar;

constexpr unsigned char foldFor(char lowered) noexcept
{
    // A fold of 0x20 on a non-letter would lose matches: LF is 0x0A, and 0x0A | 0x20 gives 0x2A,
    // which never equals it.
    return lowered >= 'a' && lowered <= 'z' ? 0x20 : 0x00;
}

} // namespace

FoldedFinder::FoldedFinder(std::string_view lowered) : needle_(lowered)
{
    secondOffset_ = needle_.size() > 1 ? 1 : 0;
    // "a" gives offsets 0 and 0, "ab" 1 and 1, "abcd" 1 and 3.
    lastOffset_ = needle_.size() > 2 ? needle_.size() - 1 : secondOffset_;
    firstFold_ = repeated(foldFor(needle_[0]));
    firstWanted_ = repeated(static_cast<unsigned char>(needle_[0]));
    secondFold_ = repeated(foldFor(needle_[secondOffset_]));
    secondWanted_ = repeated(static_cast<unsigned char>(needle_[secondOffset_]));
    lastFold_ = repeated(foldFor(needle_[lastOffset_]));
    lastWanted_ = repeated(static_cast<unsigned char>(needle_[lastOffset_]));
}

bool FoldedFinder::matchesAt(const char* at) const noexcept
{
    return equalsFolded(std::string_view(at, needle_.size()), needle_);
}

std::size_t FoldedFinder::find(std::string_view text, std::size_t from) const noexcept
{
    const std::size_t length = needle_.size();
    // Comparing by subtraction after the first test avoids wrapping, and keeps lastStart from
    // wrapping here and in findTail.
    if (from > text.size() || text.size() - from < length)
        return std::string_view::npos;
    const char* base = text.data();
    const std::size_t lastStart = text.size() - length;

    // Blocks of eight candidate starts; the loads for the last byte reach
    // lastOffset_ bytes further, so a block needs that much more text.
    std::size_t at = from;
    for (; at + 8 + lastOffset_ <= text.size() && at <= lastStart; at += 8) {
        // A byte of differs is zero only where all three tests agree.
        const std::uint64_t differs = ((load(base + at) | firstFold_) ^ firstWanted_)
            | ((load(base + at + secondOffset_) | secondFold_) ^ secondWanted_)
            | ((load(base + at + lastOffset_) | lastFold_) ^ lastWanted_);
        std::uint64_t candidates = zeroBytes(differs);
        while (candidates != 0) {
            const std::size_t offset = firstFlagged(candidates);
            const std::size_t start = at + offset;
            if (start > lastStart)
                return std::string_view::npos;
            // For "abcd", "abxd" also passes the filter, so the middle bytes still need comparing.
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
