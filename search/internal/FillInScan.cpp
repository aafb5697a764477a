#include "search/internal/FillInScan.h"

#include "search/TextOps.h"
#include "search/internal/Swar.h"
#include "search/internal/Vector16.h"

#include <cstdint>
#include <cstring>

namespace vededa {

namespace {

using namespace swar;
using namespace vector16;

} // namespace

bool FillInScan::applies(std::string_view lowered) noexcept
{
    return !lowered.empty() && !holdsHighByte(lowered) && lowered.find('\n') == std::string_view::npos;
}

FillInScan::FillInScan(std::string_view text, std::string_view lowered) : text_(text), query_(lowered)
{
    for (std::size_t i = 0; i < query_.size(); ++i) {
        if (query_[i] == '*')
            continue;
        if (firstTested_ < 0)
            firstTested_ = static_cast<std::ptrdiff_t>(i);
        lastTested_ = static_cast<std::ptrdiff_t>(i);
    }
    firstFold_ = firstTested_ < 0 ? 0 : foldFor(query_[static_cast<std::size_t>(firstTested_)]);
    lastFold_ = lastTested_ < 0 ? 0 : foldFor(query_[static_cast<std::size_t>(lastTested_)]);
}

// A '*' takes any byte but an LF, which would end the entry there.
bool FillInScan::agreesAt(std::size_t start) const noexcept
{
    const char* const at = text_.data() + start;
    for (std::size_t i = 0; i < query_.size(); ++i) {
        const char wanted = query_[i];
        const char byte = at[i];
        if (wanted == '*' ? byte == '\n' : static_cast<char>(byte | static_cast<char>(foldFor(wanted))) != wanted)
            return false;
    }
    return true;
}

std::size_t FillInScan::nextPlain(std::size_t from) const noexcept
{
    const std::size_t length = query_.size();
    const std::size_t size = text_.size();
    if (from > size)
        return npos;
    if (from == 0) {
        if (length <= size && (length == size || text_[length] == '\n') && agreesAt(0))
            return 0;
        from = 1;
    }
    if (from + length > size)
        return npos;
    const char* const data = text_.data();
    // Each candidate start follows the LF at `lf`: tested are that LF, the
    // one the query's length after the entry, and the query's first and
    // last plain bytes (the LF before again when it has none).
    const std::size_t after = length + 1;
    const std::size_t first = static_cast<std::size_t>(firstTested_ + 1);
    const std::size_t last = static_cast<std::size_t>(lastTested_ + 1);
    const Bytes16 lineFeed = splat16('\n');
    const Bytes16 firstFold = splat16(firstFold_);
    const Bytes16 firstWanted = firstTested_ < 0 ? lineFeed : splat16(static_cast<unsigned char>(query_[first - 1]));
    const Bytes16 lastFold = splat16(lastFold_);
    const Bytes16 lastWanted = lastTested_ < 0 ? lineFeed : splat16(static_cast<unsigned char>(query_[last - 1]));
    std::size_t lf = from - 1;
    // The farthest load, at the LF after, reads sixteen bytes from there.
    for (; lf + after + 16 <= size; lf += 16) {
        const Bytes16 same = (load16(data + lf) == lineFeed) & (load16(data + lf + after) == lineFeed)
            & ((load16(data + lf + first) | firstFold) == firstWanted)
            & ((load16(data + lf + last) | lastFold) == lastWanted);
        std::uint64_t halves[2];
        std::memcpy(halves, &same, sizeof halves);
        if ((halves[0] | halves[1]) == 0)
            continue;
        for (std::size_t half = 0; half < 2; ++half) {
            // Each byte is all ones or zero: its top bit flags it.
            std::uint64_t candidates = halves[half] & repeated(0x80);
            while (candidates != 0) {
                const std::size_t offset = firstFlagged(candidates);
                const std::size_t start = lf + 8 * half + offset + 1;
                if (agreesAt(start))
                    return start;
                candidates = withoutFirst(candidates, offset);
            }
        }
    }
    // The last few, the entry that ends the text among them.
    for (; lf + after <= size; ++lf) {
        if (data[lf] == '\n' && (lf + after == size || data[lf + after] == '\n') && agreesAt(lf + 1))
            return lf + 1;
    }
    return npos;
}

FillInScan::Span FillInScan::nextHigh(std::size_t from) const noexcept
{
    const std::size_t length = query_.size();
    const char* const data = text_.data();
    while (from < text_.size()) {
        const std::size_t high = findHighByte(text_, from);
        if (high == npos)
            break;
        // `from` starts an entry, so this one begins no earlier.
        std::size_t begin = high;
        while (begin > from && data[begin - 1] != '\n')
            --begin;
        const void* lf = std::memchr(data + high, '\n', text_.size() - high);
        const std::size_t end
            = lf == nullptr ? text_.size() : static_cast<std::size_t>(static_cast<const char*>(lf) - data);
        if (end - begin > length && end - begin <= 4 * length)
            return {begin, end};
        from = end + 1;
    }
    return {npos, npos};
}

} // namespace vededa
