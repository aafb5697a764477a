#include "search/SearchRun.h"

#include "search/LetterRules.h"
#include "search/ListPieces.h"
#include "search/Matcher.h"
#include "search/SearchView.h"
#include "search/StatusLine.h"
#include "search/WordList.h"
#include "search/internal/HeldLines.h"
#include "search/internal/LetterPass.h"
#include "search/internal/Passes.h"

namespace vededa {

namespace {

// Collects what a pass over one piece of the list lists, or, counting only,
// nothing. The status a pass writes as it goes counts only its own piece: the
// summary is made once the whole list has been read.
class PieceCollector final : public SearchView {
public:
    explicit PieceCollector(HeldLines* held) noexcept : held_(held) {}

    void clearResults() override
    {
        if (held_ != nullptr)
            held_->clear();
    }
    void addResult(std::string_view line) override
    {
        if (held_ != nullptr)
            held_->add(line);
    }
    void setStatus(std::string_view) override {}
    bool processEvents() override { return true; }
    void pause(std::chrono::milliseconds) override {}

private:
    HeldLines* held_;
};

// Every piece searched, its matches given to `held` (none when it is null);
// nothing when the list fails to read.
std::optional<PiecesOutcome> searchEachPiece(ListPieces& pieces, HeldLines* held, SearchMode mode,
                                             std::string_view query, const SearchOptions& options)
{
    const Matcher matcher(mode, query, options);
    const std::optional<LetterRules> letters = letterRulesOf(options);
    StatusLine status(query);
    PieceCollector collector(held);
    std::size_t listed = 0;
    while (const WordList* piece = pieces.next()) {
        listed += listMatchesKeeping(mode, Pass{*piece, matcher, options.lengths, collector, status}, letters);
    }
    if (pieces.failure() != ListPieces::Failure::None)
        return std::nullopt;
    return PiecesOutcome{listed, std::string(status.text(listed))};
}

// Stands between the run and its view: once one of the view's event points
// has said to stop, it drops what the pass still lists and answers every
// further event point with a stop at once, so that the pass, the handing on
// of held matches and the summary all end there.
class StoppableView final : public SearchView {
public:
    explicit StoppableView(SearchView& view) noexcept : view_(view) {}

    bool stopped() const noexcept { return stopped_; }

    void clearResults() override { view_.clearResults(); }
    void addResult(std::string_view line) override
    {
        if (!stopped_)
            view_.addResult(line);
    }
    void setStatus(std::string_view text) override
    {
        if (!stopped_)
            view_.setStatus(text);
    }
    bool processEvents() override
    {
        if (!stopped_)
            stopped_ = !view_.processEvents();
        return !stopped_;
    }
    void pause(std::chrono::milliseconds duration) override { view_.pause(duration); }

private:
    SearchView& view_;
    bool stopped_ = false;
};

// Holds what a pass lists, to be handed on in another order once the pass is
// over; everything else goes straight to the view, so the window stays live
// and a status that counts as it goes still does.
class HoldingView final : public SearchView {
public:
    HoldingView(StoppableView& view, HeldLines& held) noexcept : view_(view), held_(held) {}

    void clearResults() override
    {
        held_.clear();
        view_.clearResults();
    }
    void addResult(std::string_view line) override
    {
        if (view_.stopped())
            return;
        held_.add(line);
        // The view decides whether it is time to handle events; it is asked
        // now and then, as it would be asked when given lines.
        if (held_.count() % kLinesBetweenEvents == 0)
            view_.processEvents();
    }
    void setStatus(std::string_view text) override { view_.setStatus(text); }
    bool processEvents() override { return view_.processEvents(); }
    void pause(std::chrono::milliseconds duration) override { view_.pause(duration); }

private:
    static constexpr std::size_t kLinesBetweenEvents = 4096;

    StoppableView& view_;
    HeldLines& held_;
};

} // namespace

std::size_t SearchRun::run(SearchMode mode, std::string_view query, const SearchOptions& options)
{
    const ModeInfo& info = modeInfo(mode);
    const Matcher matcher(mode, query, options);
    StatusLine status(query);
    StoppableView stoppable(view_);
    // In another order than the list's, the matches are held until all are
    // known.
    HeldLines held(options.order);
    HoldingView holding(stoppable, held);
    const bool ordered = options.order != ListOrder::AsListed;
    SearchView& view = ordered ? static_cast<SearchView&>(holding) : stoppable;

    stopped_ = false;
    view.clearResults();
    view.setStatus({});
    view.pause(kPauseBeforeScan);
    std::size_t listed = 0;
    if (view.processEvents()) {
        listed = listMatchesKeeping(mode, Pass{list_, matcher, options.lengths, view, status}, letterRulesOf(options));
        if (ordered && !stoppable.stopped())
            held.handTo(stoppable);
    }
    if (!info.statusAfterEachWordOfQueryLength && !stoppable.stopped()) {
        stoppable.setStatus(status.text(listed));
        stoppable.processEvents();
    }
    stopped_ = stoppable.stopped();
    return listed;
}

std::optional<PiecesOutcome> searchPieces(ListPieces& pieces, ResultSink& sink, SearchMode mode, std::string_view query,
                                          const SearchOptions& options)
{
    HeldLines held(options.order);
    std::optional<PiecesOutcome> outcome = searchEachPiece(pieces, &held, mode, query, options);
    if (outcome)
        held.handTo(sink);
    return outcome;
}

std::optional<PiecesOutcome> countPieces(ListPieces& pieces, SearchMode mode, std::string_view query,
                                         const SearchOptions& options)
{
    return searchEachPiece(pieces, nullptr, mode, query, options);
}

} // namespace vededa
