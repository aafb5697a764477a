#include "search/internal/PhrasePass.h"

#include "search/ListPieces.h"
#include "search/Matcher.h"
#include "search/Query.h"
#include "search/StatusLine.h"
#include "search/WordList.h"
#include "search/internal/Pass.h"

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vededa {

namespace {

// Hands each phrase on as one match, and each event point to `eventPoint`.
template <class EventPoint>
class PhrasesAsMatches final : public PhraseSink {
public:
    PhrasesAsMatches(MatchSink& sink, const Query& query, EventPoint eventPoint)
        : sink_(sink), letters_(query.phrase()->letterCount), showLevel_(query.options().showLevel),
          eventPoint_(eventPoint)
    {
    }

    bool take(const Phrase& phrase) override
    {
        entries_.clear();
        for (const PhraseWord& word : phrase.words)
            entries_.push_back(word.entry);
        // Its characters: the query's letters, and a space between words.
        const std::size_t characters = letters_ + entries_.size() - 1;
        std::string_view listed = phrase.text;
        if (showLevel_) {
            // Each word's level, in the words' order.
            listed_.assign(phrase.text);
            char between = '\t';
            for (const PhraseWord& word : phrase.words) {
                listed_ += between;
                listed_ += levelText(word.level);
                between = ',';
            }
            listed = listed_;
        }
        return sink_.matched(Match{entries_.front(), listed, characters, entries_, phrase.level});
    }
    bool eventPoint() override { return eventPoint_(); }

private:
    MatchSink& sink_;
    std::size_t letters_;
    bool showLevel_;
    EventPoint eventPoint_;
    std::vector<std::string_view> entries_;
    std::string listed_;
};

// The command line's lines, gathered into blocks: a block goes out when it
// is large, or once its first line has waited kLongestWait, so that a slow
// search shows its first phrases at once and a fast one writes in large
// blocks.
class StreamedLines final : public MatchSink {
public:
    explicit StreamedLines(ResultSink& sink) noexcept : sink_(sink) {}

    bool matched(const Match& match) override
    {
        if (block_.empty())
            firstWaiting_ = Clock::now();
        block_.append(match.listed);
        block_ += '\n';
        if (block_.size() >= kBlockBytes)
            handOn();
        return true;
    }
    // Called at every event point: well under a millisecond apart.
    void eventPoint()
    {
        if (!block_.empty() && Clock::now() - firstWaiting_ >= kLongestWait)
            handOn();
    }
    void finish()
    {
        if (!block_.empty())
            handOn();
    }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr std::size_t kBlockBytes = std::size_t{1} << 16;
    static constexpr std::chrono::milliseconds kLongestWait{50};

    void handOn()
    {
        sink_.addResults(block_);
        sink_.showNow();
        block_.clear();
    }

    ResultSink& sink_;
    std::string block_;
    Clock::time_point firstWaiting_;
};

// Nothing waits on a count but its end.
class NoWatch final : public PhraseSink {
public:
    bool take(const Phrase&) override { return true; }
};

} // namespace

PhraseLevels phraseLevels(const Query& query)
{
    // The search asks one word at a time: the index, not the table alone.
    std::shared_ptr<const LevelIndex> index = query.levels().index;
    if (!index)
        return {};
    return [index](std::size_t, std::string_view entry) { return index->levelOf(entry); };
}

std::size_t listPhrases(const Pass& pass)
{
    const Query& query = pass.matcher.query();
    RunControl& control = pass.control;
    PhrasesAsMatches sink(pass.sink, query, [&control] { return control.eventPoint(); });
    return findPhrases(pass.list, *query.phrase(), query.phraseLimits(), sink, phraseLevels(query)).listed;
}

std::optional<PiecesOutcome> searchPhrasePieces(ListPieces& pieces, ResultSink* sink, const Query& query)
{
    // The pieces follow the list's line rules already (no CR, no zero
    // byte), each entry but a piece's last followed by one LF. The source
    // reads at most WordList::kMaxBytes, so their text fits a list.
    std::string text;
    bool first = true;
    while (const WordList* piece = pieces.next()) {
        if (!first)
            text += '\n';
        text.append(piece->text());
        first = false;
    }
    if (pieces.failure() != ListPieces::Failure::None)
        return std::nullopt;
    const WordList list = WordList::borrowing(text);
    const PhraseQuery& phrase = *query.phrase();
    std::uint64_t listed = 0;
    if (sink == nullptr) {
        NoWatch watch;
        listed = countPhrases(list, phrase, query.phraseLimits(), watch, phraseLevels(query)).phrases;
    } else {
        StreamedLines lines(*sink);
        PhrasesAsMatches phrases(lines, query, [&lines] {
            lines.eventPoint();
            return true;
        });
        listed = findPhrases(list, phrase, query.phraseLimits(), phrases, phraseLevels(query)).listed;
        lines.finish();
    }
    const auto shown = static_cast<std::size_t>(listed);
    return PiecesOutcome{shown, statusMessage(query.text(), shown)};
}

} // namespace vededa
