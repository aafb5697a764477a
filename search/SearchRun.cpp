#include "search/SearchRun.h"

#include "search/LargeBuffer.h"
#include "search/ListPieces.h"
#include "search/Matcher.h"
#include "search/Passes.h"
#include "search/SearchView.h"
#include "search/StatusLine.h"
#include "search/WordList.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace vededa {

namespace {

// Keeps the lines a search lists until it is known that the whole list could
// be read, then hands them on. A line never holds an LF (entries are split at
// them), so they are kept one after another, each followed by one, in blocks
// that are never moved: a string grown by copying, over new memory faulted in
// a page at a time, made a search that lists half the list three times as
// slow. The first block is small, for the few lines most searches list; the
// others are large enough to be given huge pages (LargeBuffer).
class HeldLines final : public SearchView {
public:
    void clearResults() override { blocks_.clear(); }
    void addResult(std::string_view line) override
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
    }
    // The status a pass writes as it goes counts only its own piece; whether
    // it wrote one at all is what is kept.
    void setStatus(std::string_view) override { statusWritten_ = true; }
    void processEvents() override {}
    void pause(std::chrono::milliseconds) override {}

    void handTo(SearchView& view) const
    {
        for (const Block& block : blocks_)
            view.addResults(std::string_view(block.bytes.data(), block.used));
    }

    bool statusWritten() const noexcept { return statusWritten_; }

private:
    static constexpr std::size_t kFirstBlockBytes = std::size_t{1} << 16;
    static constexpr std::size_t kBlockBytes = std::size_t{2} << 20;

    struct Block {
        ByteBuffer bytes;
        std::size_t used;
    };
    std::vector<Block> blocks_;
    bool statusWritten_ = false;
};

} // namespace

std::size_t SearchRun::run(SearchMode mode, std::string_view query, const SearchOptions& options)
{
    const ModeInfo& info = modeInfo(mode);
    const Matcher matcher(mode, query, options);
    StatusLine status(query);

    view_.clearResults();
    view_.setStatus({});
    view_.pause(kPauseBeforeScan);
    view_.processEvents();

    const std::size_t listed = listMatches(mode, Pass{list_, matcher, options.lengths, view_, status});

    if (!info.statusAfterEachWordOfQueryLength) {
        view_.setStatus(status.text(listed));
        view_.processEvents();
    }
    return listed;
}

std::optional<std::size_t> searchPieces(ListPieces& pieces, SearchView& view, SearchMode mode, std::string_view query,
                                        const SearchOptions& options)
{
    const ModeInfo& info = modeInfo(mode);
    const Matcher matcher(mode, query, options);
    StatusLine status(query);
    HeldLines held;
    std::size_t listed = 0;
    while (const WordList* piece = pieces.next()) {
        listed += listMatches(mode, Pass{*piece, matcher, options.lengths, held, status});
    }
    if (pieces.failure() != ListPieces::Failure::None)
        return std::nullopt;

    view.clearResults();
    held.handTo(view);
    // Fill In writes the status after each word of the query's length, and
    // lists only such words, so the last status it writes counts them all;
    // without such a word it writes none.
    if (!info.statusAfterEachWordOfQueryLength || held.statusWritten())
        view.setStatus(status.text(listed));
    return listed;
}

} // namespace vededa
