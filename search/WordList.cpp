#include "search/WordList.h"

#include "search/internal/Swar.h"

#include <cstring>

#if defined(__SSE2__)
#  include <emmintrin.h>
#endif

namespace vededa {

namespace {

// Offset of the first zero byte or CR in `text`, or `size` when it holds
// neither. Both end the plain copy of a file's bytes: the text at a zero
// byte, and at a CR the stretch that needs no rewriting. One scan for both,
// 64 bytes at a time: a word list holds neither as a rule, so this reads
// the whole file, and reading it once instead of twice is what counts.
std::size_t findZeroOrCarriageReturn(const char* text, std::size_t size)
{
    std::size_t at = 0;
#if defined(__SSE2__)
    // A byte is zero or CR exactly when the smaller of it and itself XOR CR
    // is zero.
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    const auto zeroOrCr = [&](std::size_t offset) {
        __m128i bytes;
        std::memcpy(&bytes, text + offset, sizeof bytes); // an unaligned load
        return _mm_min_epu8(bytes, _mm_xor_si128(bytes, carriageReturn));
    };
    for (; at + 64 <= size; at += 64) {
        const __m128i least = _mm_min_epu8(_mm_min_epu8(zeroOrCr(at), zeroOrCr(at + 16)),
                                           _mm_min_epu8(zeroOrCr(at + 32), zeroOrCr(at + 48)));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(least, _mm_setzero_si128())) != 0)
            break;
    }
#else
    using namespace swar;
    constexpr std::uint64_t carriageReturns = repeated('\r');
    for (; at + 8 <= size; at += 8) {
        const std::uint64_t word = load(text + at);
        if ((zeroBytes(word) | zeroBytes(word ^ carriageReturns)) != 0)
            break;
    }
#endif
    for (; at < size; ++at) {
        if (text[at] == '\0' || text[at] == '\r')
            break;
    }
    return at;
}

// Turns every CR+LF and every lone CR into a single LF, in place, and returns
// the new length. `firstCr` is the offset of the first CR: the text before it
// stays as it is.
std::size_t normaliseBreaks(char* text, std::size_t size, std::size_t firstCr)
{
    char* cr = text + firstCr;
    const char* in = cr;
    const char* end = text + size;
    char* out = cr;
    while (in < end) {
        const char c = *in++;
        if (c == '\r') {
            *out++ = '\n';
            if (in < end && *in == '\n')
                ++in;
        } else {
            *out++ = c;
        }
    }
    return static_cast<std::size_t>(out - text);
}

// How many LF bytes `text` holds, eight bytes at a time.
std::size_t countLineFeeds(const char* text, std::size_t size)
{
    using namespace swar;
    constexpr std::uint64_t lineFeeds = repeated('\n');
    std::size_t count = 0;
    std::size_t at = 0;
    for (; at + 8 <= size; at += 8)
        count += countFlagged(zeroBytes(load(text + at) ^ lineFeeds));
    for (; at < size; ++at)
        count += text[at] == '\n' ? 1 : 0;
    return count;
}

// Writes where each entry of `text` starts: at 0 and after every LF among
// its first `scanned` bytes. Eight bytes are tested at a time, so the cost is
// per line found rather than a call per line.
void writeEntryStarts(const char* text, std::size_t scanned, std::uint32_t* out)
{
    using namespace swar;
    constexpr std::uint64_t lineFeeds = repeated('\n');
    *out++ = 0;
    std::size_t at = 0;
    for (; at + 8 <= scanned; at += 8) {
        std::uint64_t flags = zeroBytes(load(text + at) ^ lineFeeds);
        while (flags != 0) {
            const std::size_t offset = firstFlagged(flags);
            *out++ = static_cast<std::uint32_t>(at + offset + 1);
            flags = withoutFirst(flags, offset);
        }
    }
    for (; at < scanned; ++at) {
        if (text[at] == '\n')
            *out++ = static_cast<std::uint32_t>(at + 1);
    }
}

} // namespace

WordList WordList::fromBuffer(ByteBuffer bytes)
{
    WordList list;
    std::size_t size = bytes.size();
    if (size == 0)
        return list;

    char* text = bytes.data();
    const std::size_t stop = findZeroOrCarriageReturn(text, size);
    if (stop < size && text[stop] == '\r') {
        if (const void* zero = std::memchr(text + stop, '\0', size - stop))
            size = static_cast<std::size_t>(static_cast<const char*>(zero) - text);
        if (!fitsOffsets(size))
            return list;
        size = normaliseBreaks(text, size, stop);
    } else {
        size = stop;
        if (!fitsOffsets(size))
            return list;
    }
    if (size == 0)
        return list;

    const bool endsWithBreak = text[size - 1] == '\n';
    list.lastEnd_ = endsWithBreak ? size - 1 : size;
    list.empty_ = false;
    list.count_ = kNotCounted;
    list.text_ = std::move(bytes);
    return list;
}

// Every LF of text() ends one entry and starts the next, and the last entry
// ends where text() does.
std::size_t WordList::countEntries() const noexcept
{
    return empty_ ? 0 : countLineFeeds(text_.data(), lastEnd_) + 1;
}

// Every LF before lastEnd_ ends one entry and starts the next (a final LF is
// at lastEnd_ itself), so the table is exactly count() long: counted first so
// that it is allocated once at its exact size.
void WordList::findEntryStarts() const
{
    starts_ = LargeBuffer<std::uint32_t>(count());
    writeEntryStarts(text_.data(), lastEnd_, starts_.data());
}

WordList WordList::fromText(std::string_view text)
{
    return fromBuffer(ByteBuffer(text.begin(), text.end()));
}

std::size_t WordList::memoryBytes() const noexcept
{
    return text_.capacity() + starts_.capacity() * sizeof(std::uint32_t);
}

} // namespace vededa
