#pragma once

#include "search/LargeBuffer.h"
#include "search/SearchOptions.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace vededa {

struct Match;
class ResultSink;

// Lines a search has listed, kept until they can be handed on: when the whole
// list has been read, or in the order asked for once all of them are known.
// A line never holds an LF (entries are split at them), so they are kept one
// after another, each followed by one, in runs carved from blocks that are
// never moved (growing one string by copying would fault in new memory and
// copy the lines again each time it grows). The first block is small, for the few lines most searches list; the others
// are large enough to be given huge pages (LargeBuffer).
//
// Longest first, each length has runs of its own, filled as lines come, so
// the order costs no second walk over the lines and no copy: the runs are
// handed on longest length first, each length's lines in the order they
// came. A to Z sorts the lines' starts once all are known. Commonest first
// is kept as longest first is, in runs per level (the match's, looked up
// before: Match::level), handed on commonest first, those without a level
// last.
//
// Lines that end in a tab and a level (--show-level) are ordered by what
// comes before that tab: the level is not part of the listed form.
class HeldLines {
public:
    explicit HeldLines(ListOrder order = ListOrder::AsListed, bool levelAfterTab = false) noexcept
        : order_(order), levelAfterTab_(levelAfterTab)
    {
    }

    void clear() noexcept;
    // Keeps the match's listed form.
    void add(const Match& match);
    std::size_t count() const noexcept { return count_; }

    // Gives the sink every line, in the order given when this was made; ties
    // keep the order they were added in.
    void handTo(ResultSink& sink) const;

private:
    static constexpr std::size_t kFirstBlockBytes = std::size_t{1} << 16;
    static constexpr std::size_t kBlockBytes = std::size_t{2} << 20;
    // Longest first, lines longer than this are ordered by comparison rather
    // than given runs of their own length.
    static constexpr std::size_t kLongestCounted = std::size_t{1} << 16;
    // A length's runs start small and double up to this, so that the many
    // lengths with few lines take little room and the common ones few runs.
    static constexpr std::size_t kFirstLengthRunBytes = std::size_t{1} << 10;
    static constexpr std::size_t kLengthRunBytes = std::size_t{1} << 16;

    // Lines one after another, each followed by an LF, inside a block.
    struct Run {
        char* data;
        std::size_t used;
        std::size_t size;
    };
    struct Runs {
        std::vector<Run> runs;
        std::size_t nextBytes = 0; // what the next run asks for
    };

    void addTo(Runs& runs, std::string_view line, std::size_t most);
    Run carve(std::size_t wanted, std::size_t least);
    void placeAToZ(ByteBuffer& into) const;
    static void handRunsTo(const Runs& runs, ResultSink& sink);

    // The line as ordered: without its level, if it ends in one.
    std::string_view ordered(std::string_view line) const noexcept;

    // Commonest first, the runs of the entries without a level: after 95.
    static constexpr std::size_t kNoLevelRuns = 96;

    ListOrder order_;
    bool levelAfterTab_;
    std::vector<ByteBuffer> blocks_;
    std::size_t blockUsed_ = 0;
    // As listed and A to Z, all the lines; longest first, those up to
    // kLongestCounted characters, one entry per length, indexed by it;
    // commonest first, one entry per level, indexed by it.
    std::vector<Runs> byLength_;
    // Longest first, the lines longer than kLongestCounted.
    Runs longer_;
    std::size_t count_ = 0;
};

} // namespace vededa
