#include "search/HeldLines.h"

#include "search/SearchView.h"
#include "search/TextOps.h"

#include <algorithm>
#include <cstring>

namespace vededa {

namespace {

// Longer lines than this are ordered by comparison rather than counted into
// one slot per length.
constexpr std::size_t kLongestCounted = std::size_t{1} << 16;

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

// Longest first, ties in the order given. Lengths are counted rather than
// compared: one pass to count, one to place, whatever the number of lines.
std::vector<std::string_view> longestFirst(const std::vector<std::string_view>& lines)
{
    std::size_t longest = 0;
    for (const std::string_view line : lines)
        longest = std::max(longest, line.size());
    std::vector<std::string_view> ordered(lines.size());
    if (longest > kLongestCounted) {
        ordered = lines;
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](std::string_view a, std::string_view b) { return a.size() > b.size(); });
        return ordered;
    }
    // starts[n]: where the lines of length n begin in the order.
    std::vector<std::size_t> starts(longest + 2, 0);
    for (const std::string_view line : lines)
        ++starts[longest - line.size() + 1];
    for (std::size_t slot = 1; slot < starts.size(); ++slot)
        starts[slot] += starts[slot - 1];
    for (const std::string_view line : lines)
        ordered[starts[longest - line.size()]++] = line;
    return ordered;
}

} // namespace

void HeldLines::add(std::string_view line)
{
    if (blocks_.empty() || blocks_.back().bytes.size() - blocks_.back().used < line.size() + 1) {
        const std::size_t size = blocks_.empty() ? kFirstBlockBytes : kBlockBytes;
        blocks_.push_back(Block{ByteBuffer(std::max(size, line.size() + 1)), 0});
    }
    Block& block = blocks_.back();
    char* at = block.bytes.data() + block.used;
    std::memcpy(at, line.data(), line.size());
    at[line.size()] = '\n';
    block.used += line.size() + 1;
    ++count_;
}

std::vector<std::string_view> HeldLines::lines() const
{
    std::vector<std::string_view> lines;
    lines.reserve(count_);
    for (const Block& block : blocks_) {
        const char* at = block.bytes.data();
        const char* const end = at + block.used;
        while (at < end) {
            const char* const lineEnd
                = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
            lines.emplace_back(at, static_cast<std::size_t>(lineEnd - at));
            at = lineEnd + 1;
        }
    }
    return lines;
}

void HeldLines::handTo(SearchView& view, ListOrder order) const
{
    if (order == ListOrder::AsListed || count_ < 2) {
        for (const Block& block : blocks_)
            view.addResults(std::string_view(block.bytes.data(), block.used));
        return;
    }
    std::vector<std::string_view> ordered = lines();
    if (order == ListOrder::LongestFirst)
        ordered = longestFirst(ordered);
    else
        std::stable_sort(ordered.begin(), ordered.end(), beforeInAToZ);

    // Handed on in blocks the size of the held ones, so a view that takes
    // many lines at once gets them that way.
    std::string block;
    block.reserve(kBlockBytes);
    for (const std::string_view line : ordered) {
        if (!block.empty() && block.size() + line.size() + 1 > kBlockBytes) {
            view.addResults(block);
            block.clear();
        }
        block += line;
        block += '\n';
    }
    if (!block.empty())
        view.addResults(block);
}

} // namespace vededa
