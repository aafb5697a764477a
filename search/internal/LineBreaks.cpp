#include "search/internal/LineBreaks.h"

#include "search/internal/Swar.h"

#include <cstring>

#if defined(__SSE2__)
#  include <emmintrin.h>
#endif

namespace vededa {

// One scan for both, 64 bytes at a time: a word list holds neither as a rule,
// so this reads the whole file, and reading it once instead of twice is what
// counts.
std::size_t findZeroOrCarriageReturn(const char* text, std::size_t size) noexcept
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

std::size_t findZeroOrCarriageReturnInCache(const char* text, std::size_t size) noexcept
{
    const void* cr = std::memchr(text, '\r', size);
    const std::size_t crAt = cr == nullptr ? size : static_cast<std::size_t>(static_cast<const char*>(cr) - text);
    const void* zero = std::memchr(text, '\0', crAt);
    return zero == nullptr ? crAt : static_cast<std::size_t>(static_cast<const char*>(zero) - text);
}

std::size_t normaliseBreaks(char* text, std::size_t size, std::size_t firstCr) noexcept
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

} // namespace vededa
