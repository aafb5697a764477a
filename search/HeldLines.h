#pragma once

#include "search/LargeBuffer.h"
#include "search/SearchOptions.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace vededa {

class SearchView;

// Lines a search has listed, kept until they can be handed on: when the whole
// list has been read, or in the order asked for once all of them are known.
// A line never holds an LF (entries are split at them), so they are kept one
// after another, each followed by one, in blocks that are never moved: a
// string grown by copying, over new memory faulted in a page at a time, made
// a search that lists half the list three times as slow. The first block is
// small, for the few lines most searches list; the others are large enough to
// be given huge pages (LargeBuffer).
class HeldLines {
public:
    void clear() noexcept
    {
        blocks_.clear();
        count_ = 0;
    }
    void add(std::string_view line);
    std::size_t count() const noexcept { return count_; }

    // Gives the view every line, in `order`; ties keep the order they were
    // added in.
    void handTo(SearchView& view, ListOrder order = ListOrder::AsListed) const;

private:
    static constexpr std::size_t kFirstBlockBytes = std::size_t{1} << 16;
    static constexpr std::size_t kBlockBytes = std::size_t{2} << 20;

    struct Block {
        ByteBuffer bytes;
        std::size_t used;
    };
    std::vector<std::string_view> lines() const;

    std::vector<Block> blocks_;
    std::size_t count_ = 0;
};

} // namespace vededa
