#include "search/SearchRun.h"

#include "search/ListPieces.h"
#include "search/Matcher.h"
#include "search/Pacer.h"
#include "search/Query.h"
#include "search/StatusLine.h"
#include "search/WordList.h"
#include "search/internal/HeldLines.h"
#include "search/internal/LetterPass.h"
#include "search/internal/LevelStages.h"
#include "search/internal/Pass.h"
#include "search/internal/Passes.h"
#include "search/internal/PhrasePass.h"

namespace vededa {

namespace {

// Holds what a pass lists, to be handed on in another order once the pass is
// over. Asks for an event point now and then, so that a window stays live
// while it holds.
class HoldingSink final : public MatchSink {
public:
    HoldingSink(HeldLines& held, RunControl& control) noexcept : held_(held), control_(control) {}

    bool matched(const Match& match) override
    {
        held_.add(match);
        return held_.count() % kMatchesBetweenEvents != 0 || control_.eventPoint();
    }

private:
    static constexpr std::size_t kMatchesBetweenEvents = 4096;

    HeldLines& held_;
    RunControl& control_;
};

// The same over a list read in pieces, where nothing watches: every match
// held, no event point asked for.
class PieceHoldingSink final : public MatchSink {
public:
    explicit PieceHoldingSink(HeldLines& held) noexcept : held_(held) {}

    bool matched(const Match& match) override
    {
        held_.add(match);
        return true;
    }
    bool matchedEntries(std::string_view text) override
    {
        held_.addEntries(text);
        return true;
    }

private:
    HeldLines& held_;
};

// Takes no match: what a count needs.
class DroppingSink final : public MatchSink {
public:
    bool matched(const Match&) override { return true; }
    bool matchedEntries(std::string_view) override { return true; }
};

// Hands held lines on to a sink of matches one at a time, as a pass would.
class LinesAsMatches final : public ResultSink {
public:
    explicit LinesAsMatches(MatchSink& sink) noexcept : sink_(sink) {}

    void addResults(std::string_view lines) override
    {
        for (std::size_t begin = 0; begin < lines.size() && goOn_;) {
            const std::size_t end = lines.find('\n', begin);
            goOn_ = sink_.matched(Match::of(lines.substr(begin, end - begin)));
            begin = end + 1;
        }
    }

private:
    MatchSink& sink_;
    bool goOn_ = true;
};

// Whether the run's own stages look levels up: a phrase's are its search's
// (phraseLevels).
bool entriesNeedLevels(const Query& query) noexcept
{
    return query.options().needsLevels() && query.mode() != SearchMode::Phrases;
}

// The level options' stages for one run, looked up one entry at a time in
// the query's index, or read from its list's levels when they are those of
// `searched`, the list the run goes over (null over pieces, each a list of
// its own): the filter, a test of the entry beside the letter rules, and
// the marks, a stage in front of `next`. Neither when the options ask for no
// level.
struct LookedUpLevels {
    std::optional<LevelFilter> filter;
    std::optional<LevelLookup> marks;

    LookedUpLevels(const Query& query, MatchSink& next, const WordList* searched = nullptr)
    {
        const SearchOptions& options = query.options();
        const LevelIndex* index = query.levels().index.get();
        static const LevelIndex none;
        if (index == nullptr)
            index = &none; // no entry has a level
        const ListLevels* listLevels = query.levels().listLevels.get();
        if (listLevels == nullptr || searched == nullptr || !listLevels->isFor(*searched))
            searched = nullptr;
        const EntryLevels levels(*index, listLevels, searched);
        if (options.level)
            filter.emplace(LevelFilter{levels, *options.level});
        if (options.showLevel || options.order == ListOrder::Commonest)
            marks.emplace(levels, options, next);
    }

    const LevelFilter* filterOrNull() const noexcept { return filter ? &*filter : nullptr; }
    MatchSink& first(MatchSink& next) noexcept { return marks ? static_cast<MatchSink&>(*marks) : next; }
};

// Every piece searched, its matches given to `held` (only counted when it is
// null); nothing when the list fails to read. The status a pass writes as it goes
// reaches no screen: the summary is made once the whole list has been read.
// The levels are looked up many at a time when the query has the table
// (GatheredLevels), else one at a time in its index.
std::optional<PiecesOutcome> searchEachPiece(ListPieces& pieces, HeldLines* held, const Query& query)
{
    const Matcher matcher(query);
    StatusLine status(query.text());
    DroppingSink dropping;
    RunControl control(dropping, nullptr);
    std::optional<PieceHoldingSink> holding;
    if (held != nullptr)
        holding.emplace(*held);
    MatchSink& kept = holding ? static_cast<MatchSink&>(*holding) : dropping;
    const PendingLevelTable* table = query.levels().table.get();
    std::optional<GatheredLevels> gathered;
    if (entriesNeedLevels(query) && table != nullptr)
        gathered.emplace(*table, query.options(), kept);
    std::optional<LookedUpLevels> lookedUp;
    if (entriesNeedLevels(query) && !gathered)
        lookedUp.emplace(query, kept);
    MatchSink& sink = gathered ? static_cast<MatchSink&>(*gathered) : lookedUp ? lookedUp->first(kept) : kept;
    const LevelFilter* filter = lookedUp ? lookedUp->filterOrNull() : nullptr;
    std::size_t listed = 0;
    // Counting needs no match handed on where neither the letter rules nor
    // the levels test them.
    const bool counting = held == nullptr && query.letters().none() && !gathered && !lookedUp;
    while (const WordList* piece = pieces.next()) {
        const Pass pass{*piece, matcher, query.lengths(), sink, control, status};
        listed += counting ? countMatches(pass) : listMatchesKeeping(pass, query.letters(), filter);
    }
    if (pieces.failure() != ListPieces::Failure::None)
        return std::nullopt;
    if (gathered) {
        gathered->finish();
        listed = gathered->listed();
    }
    return PiecesOutcome{listed, std::string(status.text(listed))};
}

} // namespace

SearchRun::SearchRun(const WordList& list, SearchView& view) noexcept : SearchRun(list, view, view) {}

std::size_t SearchRun::run(const Query& query)
{
    const Matcher matcher(query);
    StatusLine status(query.text());
    RunControl control(sink_, &pacer_);
    // In another order than the list's, the matches are held until all are
    // known.
    const bool ordered = query.order() != ListOrder::AsListed;
    HeldLines held(query.order(), query.options().showLevel);
    HoldingSink holding(held, control);
    MatchSink& kept = ordered ? static_cast<MatchSink&>(holding) : control;
    std::optional<LookedUpLevels> levels;
    if (entriesNeedLevels(query))
        levels.emplace(query, kept, &list_);
    MatchSink& first = levels ? levels->first(kept) : kept;

    pacer_.clearResults();
    pacer_.setStatus({});
    pacer_.pause(kPauseBeforeScan);
    std::size_t listed = 0;
    if (control.eventPoint()) {
        listed = listMatchesKeeping(Pass{list_, matcher, query.lengths(), first, control, status}, query.letters(),
                                    levels ? levels->filterOrNull() : nullptr);
        if (ordered && !control.stopped()) {
            LinesAsMatches handing(control);
            held.handTo(handing);
        }
    }
    if (!query.info().statusAfterEachWordOfQueryLength && !control.stopped())
        control.status(status.text(listed));
    stopped_ = control.stopped();
    return listed;
}

std::optional<PiecesOutcome> searchPieces(ListPieces& pieces, ResultSink& sink, const Query& query,
                                          const Holding& holding)
{
    if (query.mode() == SearchMode::Phrases)
        return searchPhrasePieces(pieces, &sink, query);
    HeldLines held(query.order(), query.options().showLevel, holding);
    std::optional<PiecesOutcome> outcome = searchEachPiece(pieces, &held, query);
    if (outcome)
        held.handTo(sink);
    return outcome;
}

std::optional<PiecesOutcome> countPieces(ListPieces& pieces, const Query& query)
{
    if (query.mode() == SearchMode::Phrases)
        return searchPhrasePieces(pieces, nullptr, query);
    return searchEachPiece(pieces, nullptr, query);
}

} // namespace vededa
