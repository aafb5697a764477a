#include "search/PhraseSearch.h"

#include "search/TextOps.h"
#include "search/internal/GroupSearch.h"
#include "search/internal/HeldPhrases.h"
#include "search/internal/PhraseIndex.h"
#include "search/internal/PhraseMaker.h"
#include "search/internal/PhraseSearchRun.h"
#include "search/internal/PhraseWork.h"

#include <algorithm>
#include <memory>

namespace vededa {

std::string phraseLimitsProblem(const PhraseQuery& query, const PhraseLimits& limits)
{
    if (limits.words) {
        const std::size_t words = *limits.words;
        if (words == 0)
            return "a phrase has at least one word";
        if (words > query.letterCount)
            return "the query's " + std::to_string(query.letterCount) + " letters make at most "
                + std::to_string(query.letterCount) + " words, not " + std::to_string(words);
        if (words < query.enumeration.size())
            return "the enumeration asks for " + std::to_string(query.enumeration.size()) + " words, more than "
                + std::to_string(words);
    }
    if (limits.with.find_first_of(" \t") != std::string::npos)
        return "the word '" + limits.with + "' holds a blank; a word has none";
    return {};
}

namespace phrase {

namespace {

// What every pass of one search shares: the word it must hold, the letters
// and lengths left beside it, how many words in all.
struct Plan {
    std::uint32_t forced = PhraseIndex::kNone;
    std::vector<std::uint64_t> letters;
    std::vector<std::size_t> lengths;
    std::size_t fewestWords = 1;
    std::size_t mostWords = 1;

    std::size_t forcedWords() const noexcept { return forced == PhraseIndex::kNone ? 0 : 1; }
};

// Nullopt when no phrase can be found (the `with` word is no word of the
// query's within the limits, or no length of the enumeration is its).
std::optional<Plan> planOf(const PhraseIndex& index, const PhraseQuery& query, const PhraseLimits& limits)
{
    Plan plan;
    plan.letters.assign(index.queryCounts(), index.queryCounts() + index.lanes());
    plan.lengths = query.enumeration;
    if (!query.enumeration.empty()) {
        plan.fewestWords = plan.mostWords = query.enumeration.size();
    } else {
        plan.mostWords = std::min(limits.words.value_or(PhraseLimits::kDefaultWords), query.letterCount);
    }
    if (!limits.with.empty()) {
        plan.forced = index.findWord(lowerCase(limits.with));
        if (plan.forced == PhraseIndex::kNone)
            return std::nullopt;
        const Word& word = index.words()[plan.forced];
        if (!plan.lengths.empty()) {
            const auto length = std::find(plan.lengths.begin(), plan.lengths.end(), word.characters);
            if (length == plan.lengths.end())
                return std::nullopt;
            plan.lengths.erase(length);
        }
        // The forced word's group holds its letters.
        const auto& groups = index.groups();
        const auto group = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
            return plan.forced >= g.firstWord && plan.forced < g.firstWord + g.words;
        });
        const std::uint64_t* counts = index.counts(static_cast<std::uint32_t>(group - groups.begin()));
        for (std::size_t i = 0; i < index.lanes(); ++i)
            plan.letters[i] -= counts[i];
    }
    return plan;
}

class Run {
public:
    Run(const WordList& list, const PhraseQuery& query, PhraseWork& work, const PhraseIndex& index, const Plan& plan)
        : work_(work), index_(index), plan_(plan), search_(GroupSearch::make(index, work)),
          maker_(index, list, query.enumeration)
    {
    }

    // Pass by pass: for each level from the commonest, the phrases whose
    // rarest word is of that level, those of fewer words first.
    void commonestFirst()
    {
        std::vector<std::uint16_t> levels;
        for (const Word& word : index_.words())
            levels.push_back(word.level);
        std::sort(levels.begin(), levels.end());
        levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
        const std::uint16_t forcedLevel = plan_.forced == PhraseIndex::kNone ? 0 : index_.words()[plan_.forced].level;
        for (const std::uint16_t level : levels) {
            if (forcedLevel > level)
                continue;
            // At the commonest level every word of the pass is of it.
            const bool commonest = level == levels.front();
            PassRules rules{level, std::nullopt, plan_.lengths};
            if (!commonest)
                rules.level = level;
            search_->prepare(rules);
            const bool needLevel = !commonest && !(plan_.forced != PhraseIndex::kNone && forcedLevel == level);
            const std::optional<std::uint16_t> wordLevel = needLevel ? std::optional<std::uint16_t>(level) : std::nullopt;
            for (std::size_t words = plan_.fewestWords; words <= plan_.mostWords; ++words) {
                const GroupLeaf leaf = [&](std::span<const std::uint32_t> groups) {
                    maker_.forEachWordSet(groups, plan_.forced, level, wordLevel,
                                          [&](std::span<const std::uint32_t> set) { return offer(set); });
                };
                if (!search_->run(plan_.letters.data(), words - plan_.forcedWords(), needLevel, leaf))
                    return;
            }
        }
    }

    // Round by round (HeldPhrases.h).
    void alphabetical(std::size_t budgetBytes)
    {
        search_->prepare({kNoLevel, std::nullopt, plan_.lengths});
        HeldPhrases held(budgetBytes);
        std::string text;
        for (bool more = true; more;) {
            held.startRound();
            for (std::size_t words = plan_.fewestWords; words <= plan_.mostWords; ++words) {
                const GroupLeaf leaf = [&](std::span<const std::uint32_t> groups) {
                    maker_.forEachWordSet(groups, plan_.forced, kNoLevel, std::nullopt,
                                          [&](std::span<const std::uint32_t> set) {
                                              arranged_.assign(set.begin(), set.end());
                                              maker_.arrange(arranged_);
                                              maker_.writeText(arranged_, text);
                                              return held.add(text, arranged_, work_);
                                          });
                };
                if (!search_->run(plan_.letters.data(), words - plan_.forcedWords(), false, leaf))
                    return;
            }
            more = held.finishRound(work_, [&](std::span<const std::uint32_t> words) {
                return work_.offer(maker_.make(words));
            });
            if (work_.stopped())
                return;
        }
    }

    std::uint64_t count()
    {
        search_->prepare({kNoLevel, std::nullopt, plan_.lengths});
        std::uint64_t total = 0;
        for (std::size_t words = plan_.fewestWords; words <= plan_.mostWords; ++words) {
            const GroupLeaf leaf = [&](std::span<const std::uint32_t> groups) {
                const std::uint64_t sets = maker_.countWordSets(groups, kNoLevel);
                total = sets > UINT64_MAX - total ? UINT64_MAX : total + sets;
            };
            if (!search_->run(plan_.letters.data(), words - plan_.forcedWords(), false, leaf))
                break;
        }
        return total;
    }

private:
    bool offer(std::span<const std::uint32_t> set)
    {
        arranged_.assign(set.begin(), set.end());
        maker_.arrange(arranged_);
        return work_.offer(maker_.make(arranged_));
    }

    PhraseWork& work_;
    const PhraseIndex& index_;
    const Plan& plan_;
    std::unique_ptr<GroupSearch> search_;
    PhraseMaker maker_;
    std::vector<std::uint32_t> arranged_;
};

} // namespace

PhraseOutcome findPhrasesWith(const WordList& list, const PhraseQuery& query, const PhraseLimits& limits,
                              PhraseSink& sink, const PhraseLevels& levels, const RunTuning& tuning)
{
    PhraseWork work(sink, tuning.unitsPerEventPoint);
    if (!phraseLimitsProblem(query, limits).empty())
        return {};
    const std::optional<PhraseIndex> index = PhraseIndex::build(list, query, limits.lengths, levels, limits.level, work);
    if (!index)
        return {work.listed(), true};
    const std::optional<Plan> plan = planOf(*index, query, limits);
    if (plan) {
        Run run(list, query, work, *index, *plan);
        if (limits.order == PhraseOrder::AToZ)
            run.alphabetical(tuning.heldBytes);
        else
            run.commonestFirst();
    }
    return {work.listed(), work.stopped()};
}

} // namespace phrase

PhraseOutcome findPhrases(const WordList& list, const PhraseQuery& query, const PhraseLimits& limits,
                          PhraseSink& sink, const PhraseLevels& levels)
{
    return phrase::findPhrasesWith(list, query, limits, sink, levels, {});
}

PhraseCount countPhrases(const WordList& list, const PhraseQuery& query, const PhraseLimits& limits,
                         PhraseSink& sink, const PhraseLevels& levels)
{
    phrase::PhraseWork work(sink);
    if (!phraseLimitsProblem(query, limits).empty())
        return {};
    const std::optional<phrase::PhraseIndex> index
        = phrase::PhraseIndex::build(list, query, limits.lengths, levels, limits.level, work);
    if (!index)
        return {0, true};
    const std::optional<phrase::Plan> plan = phrase::planOf(*index, query, limits);
    if (!plan)
        return {};
    phrase::Run run(list, query, work, *index, *plan);
    const std::uint64_t phrases = run.count();
    return {work.stopped() ? 0 : phrases, work.stopped()};
}

} // namespace vededa
