#include "search/HeldLines.h"

#include "search/SearchView.h"
#include "search/TextOps.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vededa {

namespace {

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

// What a run asks for after one of `bytes`: twice as much, up to `most`.
std::size_t doubled(std::size_t bytes, std::size_t most) noexcept
{
    return bytes >= most / 2 ? most : bytes * 2;
}

} // namespace

void HeldLines::clear() noexcept
{
    blocks_.clear();
    blockUsed_ = 0;
    byLength_.clear();
    longer_ = Runs();
    count_ = 0;
}

// A run of `wanted` bytes or what is left of the last block, if that is at
// least `least`; otherwise the start of a new block.
HeldLines::Run HeldLines::carve(std::size_t wanted, std::size_t least)
{
    if (blocks_.empty() || blocks_.back().size() - blockUsed_ < least) {
        blocks_.emplace_back(std::max(blocks_.empty() ? kFirstBlockBytes : kBlockBytes, least));
        blockUsed_ = 0;
    }
    ByteBuffer& block = blocks_.back();
    const std::size_t size = std::min(wanted, block.size() - blockUsed_);
    const Run run{block.data() + blockUsed_, 0, size};
    blockUsed_ += size;
    return run;
}

void HeldLines::addTo(Runs& runs, std::string_view line, std::size_t most)
{
    const std::size_t bytes = line.size() + 1;
    if (runs.runs.empty() || runs.runs.back().size - runs.runs.back().used < bytes) {
        runs.runs.push_back(carve(std::max(runs.nextBytes, bytes), bytes));
        runs.nextBytes = doubled(runs.nextBytes, most);
    }
    Run& run = runs.runs.back();
    std::memcpy(run.data + run.used, line.data(), line.size());
    run.data[run.used + line.size()] = '\n';
    run.used += bytes;
}

void HeldLines::add(std::string_view line)
{
    if (order_ != ListOrder::LongestFirst) {
        // One run per block: each takes all the block has left.
        if (byLength_.empty())
            byLength_.push_back(Runs{{}, SIZE_MAX});
        addTo(byLength_.front(), line, SIZE_MAX);
    } else if (line.size() > kLongestCounted) {
        addTo(longer_, line, 0); // a run of its own for each
    } else {
        if (line.size() >= byLength_.size())
            byLength_.resize(line.size() + 1, Runs{{}, kFirstLengthRunBytes});
        addTo(byLength_[line.size()], line, kLengthRunBytes);
    }
    ++count_;
}

std::vector<std::string_view> HeldLines::lines() const
{
    std::vector<std::string_view> lines;
    lines.reserve(count_);
    for (const Runs& runs : byLength_) {
        for (const Run& run : runs.runs) {
            const char* at = run.data;
            const char* const end = at + run.used;
            while (at < end) {
                const char* const lineEnd
                    = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
                lines.emplace_back(at, static_cast<std::size_t>(lineEnd - at));
                at = lineEnd + 1;
            }
        }
    }
    return lines;
}

void HeldLines::handRunsTo(const Runs& runs, SearchView& view)
{
    for (const Run& run : runs.runs)
        view.addResults(std::string_view(run.data, run.used));
}

void HeldLines::handTo(SearchView& view) const
{
    if (order_ == ListOrder::AsListed) {
        for (const Runs& runs : byLength_)
            handRunsTo(runs, view);
        return;
    }
    if (order_ == ListOrder::LongestFirst) {
        // The few lines too long to have runs of their own length, one to a
        // run, by comparison; then each length's runs, longest first.
        std::vector<std::string_view> longest;
        for (const Run& run : longer_.runs)
            longest.emplace_back(run.data, run.used);
        std::stable_sort(longest.begin(), longest.end(),
                         [](std::string_view a, std::string_view b) { return a.size() > b.size(); });
        for (const std::string_view line : longest)
            view.addResults(line);
        for (auto runs = byLength_.rbegin(); runs != byLength_.rend(); ++runs)
            handRunsTo(*runs, view);
        return;
    }

    if (count_ == 0)
        return;
    std::vector<std::string_view> ordered = lines();
    std::stable_sort(ordered.begin(), ordered.end(), beforeInAToZ);
    // Copied into one block in their order, and handed on in pieces the size
    // of the held blocks, so a view that takes many lines at once gets them
    // that way.
    std::size_t total = 0;
    for (const Runs& runs : byLength_) {
        for (const Run& run : runs.runs)
            total += run.used;
    }
    ByteBuffer block(total);
    char* const start = block.data();
    char* at = start;
    char* handed = start;
    for (const std::string_view line : ordered) {
        if (static_cast<std::size_t>(at - handed) + line.size() + 1 > kBlockBytes && at > handed) {
            view.addResults(std::string_view(handed, static_cast<std::size_t>(at - handed)));
            handed = at;
        }
        std::memcpy(at, line.data(), line.size());
        at[line.size()] = '\n';
        at += line.size() + 1;
    }
    if (at > handed)
        view.addResults(std::string_view(handed, static_cast<std::size_t>(at - handed)));
}

} // namespace vededa
