#pragma once

#include "search/Holding.h"
#include "search/LargeBuffer.h"
#include "search/MatchSink.h"
#include "search/Platform.h"
#include "search/SearchOptions.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vededa {

// Lines a search has listed, kept until they can be handed on: when the whole
// list has been read, or in the order asked for once all of them are known.
// A line never holds an LF (entries are split at them), so they are kept one
// after another, each followed by one, in runs carved from blocks that are
// never moved (growing one string by copying would fault in new memory and
// copy the lines again each time it grows). The first block is small, for the
// few lines most searches list; the others are large enough to be given huge
// pages (LargeBuffer).
//
// Longest first, each length has runs of its own, filled as lines come, so
// the order costs no second walk over the lines and no copy: the runs are
// handed on longest length first, each length's lines in the order they
// came. A to Z sorts pointers to the lines, with their first eight bytes
// folded, once all are known.
//
// With a bound on memory (Holding), the lines held reach it, they are
// written to a temporary file in the order asked for, as one sorted stretch
// of it, and their memory is used again. Handing on then reads the file back:
// as listed, the stretches one after another, then what is still in memory;
// longest first, each length's lines of every stretch in turn, longest length
// first (where they are is noted as they are written, so no line is looked
// at again); A to Z, every stretch at once, merged by the same order. A tie
// goes to the earlier stretch, so the whole stays a stable sort.
//
// Commonest first is kept as longest first is, in runs by a key (the
// match's level, looked up before the hold: Match::level), commonest first,
// those without a level last, in memory and in the file alike. Lines that end
// in a tab and a level (--show-level) are ordered by what comes before that
// tab: the level is not part of the listed form.
class HeldLines {
public:
    explicit HeldLines(ListOrder order = ListOrder::AsListed, bool levelAfterTab = false,
                       std::optional<Holding> bound = std::nullopt) noexcept
        : order_(order), levelAfterTab_(levelAfterTab), bound_(std::move(bound)),
          spillAt_(bound_ ? bound_->memoryBytes : SIZE_MAX),
          bytesPerLine_(order == ListOrder::AToZ ? kSortBytesPerLine : 0)
    {
    }

    void clear() noexcept;
    // Keeps the match's listed form. Throws HoldingError when lines beyond
    // the bound cannot be written to the temporary file. Inline where the
    // line fits the run it goes to, as nearly every line does: a search that
    // lists every entry spent as long here as in the pass.
    void add(const Match& match)
    {
        const std::string_view line = match.listed;
        Runs* runs = nullptr;
        if (!byKey()) {
            if (!byLength_.empty())
                runs = &byLength_.front();
        } else if (const std::size_t key = keyOf(match); key < byLength_.size()) {
            runs = &byLength_[key];
        }
        if (runs == nullptr || runs->runs.empty() || runs->runs.back().size - runs->runs.back().used <= line.size()) {
            addToNewRun(match);
            return;
        }
        Run& run = runs->runs.back();
        std::memcpy(run.data + run.used, line.data(), line.size());
        run.data[run.used + line.size()] = '\n';
        run.used += line.size() + 1;
        added();
    }
    // Every entry of a list's text (MatchSink::matchedEntries), as many
    // lines; as listed, copied a run at a time.
    void addEntries(std::string_view text);
    std::size_t count() const noexcept { return count_; }
    // Whether any line went to the temporary file.
    bool spilled() const noexcept { return !stretches_.empty(); }

    // Gives the sink every line, in the order given when this was made; ties
    // keep the order they were added in. Throws HoldingError when the
    // temporary file cannot be written or read back.
    void handTo(ResultSink& sink);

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
    // A to Z: what sorting takes beside each line (its folded prefix and
    // pointer, and the sort's own room for half of them), counted against
    // the bound.
    static constexpr std::size_t kSortBytesPerLine = 24;
    // What the file is read back through, at a time.
    static constexpr std::size_t kReadBytes = std::size_t{1} << 20;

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
    // A stretch of the temporary file: lines written in order, each
    // followed by an LF.
    struct Stretch {
        std::uint64_t offset;
        std::uint64_t bytes;
    };
    // Longest first, the lines of one length in one stretch (or one line
    // longer than kLongestCounted): where they are, and that length.
    struct Segment {
        std::size_t characters;
        std::uint64_t offset;
        std::uint64_t bytes;
    };

    void addTo(Runs& runs, std::string_view line, std::size_t most);
    // A line that needs a run carved first (or a line longer than
    // kLongestCounted, longest first).
    void addToNewRun(const Match& match);
    // What every line added counts, and the spill once they reach the bound.
    void added()
    {
        ++count_;
        ++heldCount_;
        heldBytes_ += bytesPerLine_;
        if (heldBytes_ >= spillAt_)
            spill();
    }
    // Longest first and commonest first, the key of the runs a line goes to.
    std::size_t keyOf(const Match& match) const noexcept
    {
        if (order_ == ListOrder::Commonest)
            return match.level ? kNoLevelKey - std::min<std::size_t>(*match.level, kNoLevelKey - 1) : 0;
        return match.characters();
    }
    Run carve(std::size_t wanted, std::size_t least);
    // The lines in memory, in order, to the sink; then forgotten, their
    // blocks kept to be filled again.
    void handHeldTo(ResultSink& sink) const;
    void handAToZTo(ResultSink& sink) const;
    static void handRunsTo(const Runs& runs, ResultSink& sink);
    void forgetHeld() noexcept;
    void spill();
    void writeLongestFirst();
    void handFileTo(std::uint64_t offset, std::uint64_t bytes, ResultSink& sink, ByteBuffer& buffer);
    void handSegmentsTo(ResultSink& sink);
    void mergeStretchesTo(ResultSink& sink);
    [[noreturn]] void failHolding(const std::string& reason) const;
    // Longest first and commonest first hold their lines in runs by a key.
    bool byKey() const noexcept { return order_ == ListOrder::LongestFirst || order_ == ListOrder::Commonest; }
    // The line as ordered: without its level, if it ends in one.
    std::string_view ordered(std::string_view line) const noexcept
    {
        return levelAfterTab_ ? line.substr(0, line.rfind('\t')) : line;
    }
    // Commonest first, the key of a level: the commoner, the larger (runs
    // are handed on from the largest key); no level, 0, after level 95.
    static constexpr std::size_t kNoLevelKey = 96;

    ListOrder order_;
    bool levelAfterTab_;
    std::optional<Holding> bound_;
    std::vector<ByteBuffer> blocks_;
    std::size_t block_ = 0; // the block being carved
    std::size_t blockUsed_ = 0;
    // What the lines in memory take (the blocks carved for them, and what
    // sorting them will take), and when that is to go to the file.
    std::size_t heldBytes_ = 0;
    std::size_t spillAt_;
    std::size_t bytesPerLine_;
    // As listed and A to Z, all the lines; longest first, those up to
    // kLongestCounted characters, one entry per length, indexed by it.
    std::vector<Runs> byLength_;
    // Longest first, the lines longer than kLongestCounted.
    Runs longer_;
    std::size_t count_ = 0;
    std::size_t heldCount_ = 0; // of them, those in memory
    std::optional<platform::TemporaryFile> file_;
    std::vector<Stretch> stretches_;
    std::vector<Segment> segments_;
};

} // namespace vededa
