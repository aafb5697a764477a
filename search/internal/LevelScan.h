#pragma once

// What the level table's passes share (WordLevels.cpp, LevelIndex.cpp,
// LevelTableCheck.cpp): the line ends of 64 bytes at a time, the hashes of a
// word, and the table cut into parts that threads take at once.

#include "LineEndBits.h" // from the processor's folder, see search/CMakeLists.txt
#include "search/Platform.h"
#include "search/internal/Swar.h"
#include "search/internal/Vector16.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace vededa::levelscan {

using namespace swar;
using namespace vector16;

constexpr char kLineEnd = '\n';

// lineEndBits(at): bit i set when the byte at `at + i` (of 64) is a line end,
// from the header of this processor's kind (arch/x86_64 or arch/other, chosen
// in search/CMakeLists.txt).

// Calls `visit(start, size)` for each line of `base[from, to)`, `from` a
// line's start and `to` just after a line end. The line ends of 64 bytes are
// found at once and visited from one word of bits: a loop per line end over
// each eight bytes mispredicted its way out for nearly every line, and made
// the pass take three times as long.
template <class Visit>
inline void forEachLine(const char* base, std::size_t from, std::size_t to, Visit&& visit)
{
    std::size_t lineStart = from;
    std::size_t at = from;
    for (; at + 64 <= to; at += 64) {
        for (std::uint64_t ends = lineEndBits(base + at); ends != 0; ends &= ends - 1) {
            const std::size_t end = at + static_cast<std::size_t>(std::countr_zero(ends));
            visit(lineStart, end - lineStart);
            lineStart = end + 1;
        }
    }
    for (; at < to; ++at) {
        if (base[at] == kLineEnd) {
            visit(lineStart, at - lineStart);
            lineStart = at + 1;
        }
    }
}

// The hash both lookups use, over an entry's first eight bytes (fewer when it
// is shorter, zero after), its last eight when it is longer than eight, and
// the eights between when longer than sixteen (few words are): no loop for
// nearly every word, so none to mispredict.
constexpr std::uint64_t kFirstMultiplier = 0x9E3779B97F4A7C15ull;
constexpr std::uint64_t kLastMultiplier = 0xC2B2AE3D27D4EB4Full;
constexpr std::uint64_t kSizeMultiplier = 0xD6E8FEB86659FD93ull;

inline std::uint64_t hashOfParts(std::uint64_t first, std::uint64_t last, const char* at, std::size_t size) noexcept
{
    std::uint64_t hash = (first * kFirstMultiplier) ^ (last * kLastMultiplier) ^ (size * kSizeMultiplier);
    for (std::size_t middle = 8; middle + 8 < size; middle += 8)
        hash = (hash ^ load(at + middle)) * kFirstMultiplier;
    hash ^= hash >> 32;
    hash *= 0xBF58476D1CE4E5B9ull;
    hash ^= hash >> 29;
    return hash;
}

// An entry's hash, reading only its own bytes.
inline std::uint64_t entryHash(std::string_view entry) noexcept
{
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    std::memcpy(&first, entry.data(), std::min<std::size_t>(entry.size(), 8));
    if (entry.size() > 8)
        std::memcpy(&last, entry.data() + entry.size() - 8, 8);
    return hashOfParts(first, last, entry.data(), entry.size());
}

// For each count of bytes up to eight, the bits of a word loaded from memory
// that hold that many first bytes.
inline constexpr std::array<std::uint64_t, 9> kFirstBytesKept = [] {
    std::array<std::uint64_t, 9> kept{};
    for (unsigned bytes = 1; bytes <= 8; ++bytes) {
        const unsigned missing = 8 * (8 - bytes);
        kept[bytes]
            = std::endian::native == std::endian::little ? ~std::uint64_t{0} >> missing : ~std::uint64_t{0} << missing;
    }
    return kept;
}();

// The first eight bytes of the `size` bytes (at least one) at `at` in the
// table's text, where eight bytes may be read from `at` whatever the size: one
// load, the bytes beyond the word cleared (by a mask from a table: working
// the mask out took a fifth of a pass's instructions).
inline std::uint64_t firstEightAt(const char* at, std::size_t size) noexcept
{
    return load(at) & kFirstBytesKept[std::min<std::size_t>(size, 8)];
}

// entryHash of the same bytes, read as firstEightAt reads them: the first and
// last eight are one load each, chosen without a branch.
inline std::uint64_t wordHash(const char* at, std::size_t size, std::uint64_t firstEight) noexcept
{
    // 1 or 0, and every bit or none: the compiler made a branch of a choice
    // between two loads, which failed for a third of the words.
    const std::uint64_t longer = size > 8;
    const std::uint64_t last = load(at + (size - 8) * longer) & (0 - longer);
    return hashOfParts(firstEight, last, at, size);
}

inline std::uint64_t wordHash(const char* at, std::size_t size) noexcept
{
    return wordHash(at, size, firstEightAt(at, size));
}

// A cheaper hash for a first test: an entry's first eight bytes (as
// entryHash takes them) and its size, in one multiplication; its top bits are
// the ones to use (a product's top bits depend on all of a factor's). Words
// that share it (their first eight bytes and their size, or the size folded
// into the first byte alike) cost only the full test.
inline std::uint64_t quickHash(std::uint64_t firstEight, std::size_t size) noexcept
{
    return (firstEight ^ size) * kFirstMultiplier;
}

inline std::uint64_t quickHash(std::string_view entry) noexcept
{
    std::uint64_t first = 0;
    std::memcpy(&first, entry.data(), std::min<std::size_t>(entry.size(), 8));
    return quickHash(first, entry.size());
}

// Whether `entry` can be a word of a table at all.
inline bool canBeWord(std::string_view entry) noexcept
{
    return !entry.empty() && entry[0] != '#' && entry[0] != '[';
}

inline std::size_t lineNumberAt(std::string_view text, std::size_t offset) noexcept
{
    return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + offset, kLineEnd));
}

inline std::size_t roundUpToPowerOfTwo(std::size_t value) noexcept
{
    return std::bit_ceil(std::max<std::size_t>(value, 1));
}

// A hint that `at` will be read soon; no effect on what the program does.
inline void prefetch(const void* at) noexcept
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(at);
#else
    (void)at;
#endif
}

// How many threads take a pass over `bytes` of table at once: one for each
// megabyte or so (a thread costs tens of microseconds to start, more in a new
// process), at most four (eight gained little more here), and no more than
// the processors the process may use (a fourth thread on three of them made
// the pass slower, not faster).
inline std::size_t workerCount(std::size_t bytes)
{
    constexpr std::size_t kMostWorkers = 4;
    constexpr std::size_t kLeastWorkerBytes = std::size_t{1} << 20;
    return std::clamp<std::size_t>(bytes / kLeastWorkerBytes, 1, std::min(platform::usableProcessors(), kMostWorkers));
}

// Where `text` from `from` (a line's start) is cut into stretches of about
// `stretchBytes`, each from a line's start to just after a line end: the
// first stretch begins at bounds[0], stretch i ends where i + 1 begins, and
// the last ends at bounds.back(), the text's end.
inline std::vector<std::size_t> stretchBounds(std::string_view text, std::size_t from,
                                              std::size_t stretchBytes = std::size_t{1} << 18)
{
    std::vector<std::size_t> bounds{from};
    for (std::size_t cut = from + stretchBytes; cut < text.size(); cut = bounds.back() + stretchBytes) {
        const std::size_t end = text.find(kLineEnd, cut);
        if (end == std::string_view::npos || end + 1 >= text.size())
            break;
        bounds.push_back(end + 1);
    }
    bounds.push_back(text.size());
    return bounds;
}

// Runs `work(worker)` on up to `workers` threads at once: worker 0 on this
// thread, each other on a thread of its own, as many as can be had. The
// workers share the work out among themselves (each takes the next stretch
// as it is done with one), so that a worker that cannot be had, or starts
// late (in a new process a thread can start a millisecond after the
// others), leaves more to the others. `work` must not throw.
template <class Work>
void inParallel(std::size_t workers, const Work& work)
{
    std::vector<std::thread> threads;
    threads.reserve(workers);
    for (std::size_t worker = 1; worker < workers; ++worker) {
        try {
            threads.emplace_back(work, worker);
            platform::startElsewhere(threads.back());
        } catch (const std::system_error&) {
            break; // no more threads to be had: the others do it all
        }
    }
    work(0);
    for (std::thread& thread : threads)
        thread.join();
}

} // namespace vededa::levelscan
