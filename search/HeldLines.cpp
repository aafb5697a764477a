#include "search/HeldLines.h"

#include "search/SearchView.h"
#include "search/TextOps.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vededa {

namespace {

// Calls `take(line)` for every line of `bytes`, lines each followed by an LF.
template <class Take>
void forEachLine(std::string_view bytes, Take&& take)
{
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    while (at < end) {
        const auto* lineEnd = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
        take(std::string_view(at, static_cast<std::size_t>(lineEnd - at)));
        at = lineEnd + 1;
    }
}

// The line that starts at `at` in `bytes`, up to its LF.
std::string_view lineAt(const ByteBuffer& bytes, std::uint32_t at) noexcept
{
    const char* const begin = bytes.data() + at;
    const auto* lineEnd
        = static_cast<const char*>(std::memchr(begin, '\n', bytes.size() - static_cast<std::size_t>(at)));
    return {begin, static_cast<std::size_t>(lineEnd - begin)};
}

bool beforeInAToZ(std::string_view a, std::string_view b) noexcept
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(lowerAscii(a[i]));
        const auto y = static_cast<unsigned char>(lowerAscii(b[i]));
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

} // namespace

void HeldLines::add(std::string_view line)
{
    ++count_;
    if (order_ == ListOrder::LongestFirst) {
        const std::size_t slot = std::min(line.size(), kLongestCounted + 1);
        if (bytesOfLength_.size() <= slot)
            bytesOfLength_.resize(slot + 1, 0);
        bytesOfLength_[slot] += line.size() + 1;
    }
    if (blocks_.empty() || blocks_.back().bytes.size() - blocks_.back().used < line.size() + 1) {
        const std::size_t size = blocks_.empty() ? kFirstBlockBytes : kBlockBytes;
        blocks_.push_back(Block{ByteBuffer(std::max(size, line.size() + 1)), 0});
    }
    Block& block = blocks_.back();
    char* at = block.bytes.data() + block.used;
    std::memcpy(at, line.data(), line.size());
    at[line.size()] = '\n';
    block.used += line.size() + 1;
}

std::size_t HeldLines::bytes() const noexcept
{
    std::size_t bytes = 0;
    for (const Block& block : blocks_)
        bytes += block.used;
    return bytes;
}

// Longest first, ties in the order held: the bytes of each length were
// counted as the lines came, so one walk over them puts each line where the
// lines of its length go. Nothing is kept per line: a table of a million
// lines, touched for the first time, cost more than the ordering itself.
void HeldLines::placeLongestFirst(ByteBuffer& into) const
{
    char* at = into.data();
    // The few lines longer than counted come first, ordered by comparison.
    if (bytesOfLength_.size() > kLongestCounted + 1) {
        std::vector<std::string_view> longer;
        for (const Block& block : blocks_) {
            forEachLine(std::string_view(block.bytes.data(), block.used), [&](std::string_view line) {
                if (line.size() > kLongestCounted)
                    longer.push_back(line);
            });
        }
        std::stable_sort(longer.begin(), longer.end(),
                         [](std::string_view a, std::string_view b) { return a.size() > b.size(); });
        for (const std::string_view line : longer) {
            std::memcpy(at, line.data(), line.size());
            at[line.size()] = '\n';
            at += line.size() + 1;
        }
    }
    const std::size_t counted = std::min(bytesOfLength_.size(), kLongestCounted + 1);
    std::vector<char*> next(counted);
    for (std::size_t length = counted; length-- > 0;) {
        next[length] = at;
        at += bytesOfLength_[length];
    }
    for (const Block& block : blocks_) {
        forEachLine(std::string_view(block.bytes.data(), block.used), [&](std::string_view line) {
            if (line.size() >= counted)
                return;
            char*& place = next[line.size()];
            std::memcpy(place, line.data(), line.size() + 1); // with its LF
            place += line.size() + 1;
        });
    }
}

// A to Z by the bytes with A-Z folded, ties in the order held: the lines are
// put side by side and their starts sorted.
void HeldLines::placeAToZ(ByteBuffer& into) const
{
    ByteBuffer together(into.size());
    LargeBuffer<std::uint32_t> starts(count_);
    std::size_t at = 0;
    std::size_t line = 0;
    for (const Block& block : blocks_) {
        std::memcpy(together.data() + at, block.bytes.data(), block.used);
        forEachLine(std::string_view(block.bytes.data(), block.used), [&](std::string_view held) {
            starts.data()[line++]
                = static_cast<std::uint32_t>(at + static_cast<std::size_t>(held.data() - block.bytes.data()));
        });
        at += block.used;
    }
    std::stable_sort(starts.data(), starts.data() + count_, [&](std::uint32_t a, std::uint32_t b) {
        return beforeInAToZ(lineAt(together, a), lineAt(together, b));
    });
    char* out = into.data();
    for (std::size_t i = 0; i < count_; ++i) {
        const std::string_view held = lineAt(together, starts.data()[i]);
        std::memcpy(out, held.data(), held.size() + 1);
        out += held.size() + 1;
    }
}

void HeldLines::handTo(SearchView& view) const
{
    if (order_ == ListOrder::AsListed || count_ < 2) {
        for (const Block& block : blocks_)
            view.addResults(std::string_view(block.bytes.data(), block.used));
        return;
    }
    ByteBuffer ordered(bytes());
    if (order_ == ListOrder::LongestFirst)
        placeLongestFirst(ordered);
    else
        placeAToZ(ordered);
    view.addResults(std::string_view(ordered.data(), ordered.size()));
}

} // namespace vededa
