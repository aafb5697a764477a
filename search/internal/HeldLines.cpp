#include "search/internal/HeldLines.h"

#include "search/MatchSink.h"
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

std::string_view HeldLines::ordered(std::string_view line) const noexcept
{
    return levelAfterTab_ ? line.substr(0, line.rfind('\t')) : line;
}

void HeldLines::add(const Match& match)
{
    const std::string_view line = match.listed;
    if (order_ == ListOrder::Commonest) {
        const std::size_t level = match.level ? *match.level : kNoLevelRuns;
        if (level >= byLength_.size())
            byLength_.resize(std::max(level, kNoLevelRuns) + 1, Runs{{}, kFirstLengthRunBytes});
        addTo(byLength_[level], line, kLengthRunBytes);
    } else if (order_ != ListOrder::LongestFirst) {
        // One run per block: each takes all the block has left.
        if (byLength_.empty())
            byLength_.push_back(Runs{{}, SIZE_MAX});
        addTo(byLength_.front(), line, SIZE_MAX);
    } else if (const std::size_t length = match.characters(); length > kLongestCounted) {
        addTo(longer_, line, 0); // a run of its own for each
    } else {
        if (length >= byLength_.size())
            byLength_.resize(length + 1, Runs{{}, kFirstLengthRunBytes});
        addTo(byLength_[length], line, kLengthRunBytes);
    }
    ++count_;
}

// A to Z by the bytes with A-Z folded, ties in the order held: the lines are
// put side by side and their starts sorted, then copied out in that order.
void HeldLines::placeAToZ(ByteBuffer& into) const
{
    ByteBuffer together(into.size());
    LargeBuffer<std::uint32_t> starts(count_);
    std::size_t at = 0;
    std::size_t line = 0;
    for (const Runs& runs : byLength_) {
        for (const Run& run : runs.runs) {
            std::memcpy(together.data() + at, run.data, run.used);
            forEachLine(std::string_view(run.data, run.used), [&](std::string_view held) {
                starts.data()[line++]
                    = static_cast<std::uint32_t>(at + static_cast<std::size_t>(held.data() - run.data));
            });
            at += run.used;
        }
    }
    std::stable_sort(starts.data(), starts.data() + count_, [&](std::uint32_t a, std::uint32_t b) {
        return beforeInAToZ(ordered(lineAt(together, a)), ordered(lineAt(together, b)));
    });
    char* out = into.data();
    for (std::size_t i = 0; i < count_; ++i) {
        const std::string_view held = lineAt(together, starts.data()[i]);
        std::memcpy(out, held.data(), held.size() + 1);
        out += held.size() + 1;
    }
}

void HeldLines::handRunsTo(const Runs& runs, ResultSink& sink)
{
    for (const Run& run : runs.runs)
        sink.addResults(std::string_view(run.data, run.used));
}

void HeldLines::handTo(ResultSink& sink) const
{
    if (order_ == ListOrder::AsListed || order_ == ListOrder::Commonest) {
        for (const Runs& runs : byLength_)
            handRunsTo(runs, sink);
        return;
    }
    if (order_ == ListOrder::LongestFirst) {
        // The few lines too long to have runs of their own length, one to a
        // run, by comparison; then each length's runs, longest first.
        std::vector<std::string_view> longest;
        for (const Run& run : longer_.runs)
            longest.emplace_back(run.data, run.used);
        std::stable_sort(longest.begin(), longest.end(), [this](std::string_view a, std::string_view b) {
            return characterCount(ordered(a)) > characterCount(ordered(b));
        });
        for (const std::string_view line : longest)
            sink.addResults(line);
        for (auto runs = byLength_.rbegin(); runs != byLength_.rend(); ++runs)
            handRunsTo(*runs, sink);
        return;
    }

    if (count_ < 2) {
        for (const Runs& runs : byLength_)
            handRunsTo(runs, sink);
        return;
    }
    std::size_t bytes = 0;
    for (const Runs& runs : byLength_) {
        for (const Run& run : runs.runs)
            bytes += run.used;
    }
    ByteBuffer ordered(bytes);
    placeAToZ(ordered);
    sink.addResults(std::string_view(ordered.data(), ordered.size()));
}

} // namespace vededa
