#include "search/PhraseSearch.h"

#include "search/TextOps.h"
#include "search/internal/GroupSearch.h"
#include "search/internal/HeldPhrases.h"
#include "search/internal/PhraseCounts.h"
#include "search/internal/PhraseIndex.h"
#include "search/internal/PhraseMaker.h"
#include "search/internal/PhraseSearchRun.h"
#include "search/internal/PhraseWork.h"
#include "search/internal/StepSort.h"

#include <algorithm>
#include <array>
#include <memory>
#include <span>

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

    std::span<const std::uint32_t> forcedWords() const noexcept
    {
        return forced == PhraseIndex::kNone ? std::span<const std::uint32_t>() : std::span(&forced, 1);
    }
};

// The lengths without one of `length`, or nullopt when there is none (no
// lengths at all: any length will do).
std::optional<std::vector<std::size_t>> without(const std::vector<std::size_t>& lengths, std::size_t length)
{
    if (lengths.empty())
        return lengths;
    std::vector<std::size_t> left = lengths;
    const auto at = std::find(left.begin(), left.end(), length);
    if (at == left.end())
        return std::nullopt;
    left.erase(at);
    return left;
}

// Nullopt when no phrase can be found (the `with` word is no word of the
// query's within the limits, or its length is none of the enumeration's).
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
        std::optional<std::vector<std::size_t>> lengths = without(plan.lengths, word.characters);
        if (!lengths)
            return std::nullopt;
        plan.lengths = std::move(*lengths);
        const std::uint64_t* counts = index.counts(word.group);
        for (std::size_t i = 0; i < index.lanes(); ++i)
            plan.letters[i] -= counts[i];
    }
    return plan;
}

class Run {
public:
    Run(const WordList& list, const PhraseQuery& query, PhraseWork& work, const PhraseIndex& index, const Plan& plan)
        : query_(query), work_(work), index_(index), plan_(plan), search_(GroupSearch::make(index, work)),
          maker_(index, list, query.enumeration)
    {
    }

    // Pass by pass: for each level from the commonest, the phrases whose
    // rarest word is of that level, those of fewer words first.
    void commonestFirst()
    {
        std::array<bool, kNoLevel + 1> present{};
        for (const Word& word : index_.words()) {
            present[word.level] = true;
            if (!work_.spend(1))
                return;
        }
        std::vector<std::uint16_t> levels;
        for (std::uint16_t level = 0; level <= kNoLevel; ++level) {
            if (present[level])
                levels.push_back(level);
        }
        if (levels.empty())
            return;
        const std::uint16_t forcedLevel = plan_.forced == PhraseIndex::kNone ? 0 : index_.words()[plan_.forced].level;
        for (const std::uint16_t level : levels) {
            if (forcedLevel > level)
                continue;
            // At the commonest level every word of the pass is of it.
            const bool commonest = level == levels.front();
            PassRules rules{level, std::nullopt, plan_.lengths};
            if (!commonest)
                rules.level = level;
            if (!search_->prepare(rules))
                return;
            const bool needLevel = !commonest && !(plan_.forced != PhraseIndex::kNone && forcedLevel == level);
            const std::optional<std::uint16_t> wordLevel
                = needLevel ? std::optional<std::uint16_t>(level) : std::nullopt;
            const GroupLeaf leaf = [&](std::span<const std::uint32_t> groups) {
                maker_.forEachWordSet(groups, plan_.forcedWords(), level, wordLevel, PhraseIndex::kNone,
                                      [&](std::span<const std::uint32_t> set) { return offer(set); });
            };
            for (std::size_t words = plan_.fewestWords; words <= plan_.mostWords; ++words) {
                const RunAsk ask{plan_.letters.data(), words - plan_.forcedWords().size(), plan_.lengths, needLevel};
                if (!search_->run(ask, leaf))
                    return;
            }
        }
    }

    // Word by word in the order of the phrases they begin: for each word
    // that can be listed first, its phrase alone, and the phrases it
    // begins, each such search made for the words listed after it and its
    // phrases sorted (HeldPhrases.h, in rounds should they outgrow the
    // budget). Only one first word's phrases are held at a time.
    void alphabetical(std::size_t budgetBytes)
    {
        if (!search_->prepare({kNoLevel, std::nullopt, plan_.lengths}))
            return;
        std::vector<Leading> leading = leadingWords();
        if (work_.stopped())
            return;
        const auto text = [&](std::uint32_t word) { return index_.text(index_.words()[word]); };
        // A phrase alone is its first word's text; the phrases it begins
        // start with that and a space.
        const auto before = [&](const Leading& a, const Leading& b) {
            const std::string_view first = text(a.word);
            const std::string_view second = text(b.word);
            const std::size_t common = std::min(first.size(), second.size());
            const int order = first.substr(0, common).compare(second.substr(0, common));
            if (order != 0)
                return order < 0;
            if (first.size() == second.size())
                return !a.begins && b.begins;
            if (first.size() < second.size())
                return !a.begins || static_cast<unsigned char>(' ') < static_cast<unsigned char>(second[common]);
            return b.begins && static_cast<unsigned char>(first[common]) < static_cast<unsigned char>(' ');
        };
        if (!sortInSteps(leading, before, work_))
            return;

        HeldPhrases held(budgetBytes);
        std::string line;
        std::vector<std::uint64_t> letters(index_.lanes());
        for (const Leading& one : leading) {
            const std::uint32_t word = one.word;
            if (!one.begins) {
                if (!work_.offer(maker_.make(std::span(&word, 1))))
                    return;
                continue;
            }
            // The word, the `with` word beside it unless it is that word,
            // and the letters and lengths they leave.
            const bool forcedToo = plan_.forced != PhraseIndex::kNone && plan_.forced != word;
            std::array<std::uint32_t, 2> forced{word, plan_.forced};
            const std::span<const std::uint32_t> forcedWords(forced.data(), forcedToo ? 2 : 1);
            std::vector<std::size_t> lengths = plan_.lengths;
            std::copy(plan_.letters.begin(), plan_.letters.end(), letters.begin());
            if (plan_.forced != word) {
                lengths = *without(plan_.lengths, index_.words()[word].characters);
                const std::uint64_t* counts = index_.counts(index_.words()[word].group);
                for (std::size_t i = 0; i < letters.size(); ++i)
                    letters[i] -= counts[i];
            }
            const std::size_t longest = query_.enumeration.empty() ? index_.words()[word].characters : SIZE_MAX;
            const GroupLeaf leaf = [&](std::span<const std::uint32_t> groups) {
                maker_.forEachWordSet(groups, forcedWords, kNoLevel, std::nullopt, word,
                                      [&](std::span<const std::uint32_t> set) {
                                          arranged_.assign(set.begin(), set.end());
                                          maker_.arrange(arranged_);
                                          maker_.writeText(arranged_, line);
                                          return held.add(line, arranged_, work_);
                                      });
            };
            held.reset();
            for (bool more = true; more;) {
                held.startRound();
                for (std::size_t words = std::max<std::size_t>(2, plan_.fewestWords); words <= plan_.mostWords;
                     ++words) {
                    if (words < forcedWords.size())
                        continue;
                    const RunAsk ask{letters.data(), words - forcedWords.size(), lengths, false, longest};
                    if (!search_->run(ask, leaf))
                        return;
                }
                more = held.finishRound(
                    work_, [&](std::span<const std::uint32_t> words) { return work_.offer(maker_.make(words)); });
                if (work_.stopped())
                    return;
            }
        }
    }

    std::uint64_t count()
    {
        std::uint64_t total = 0;
        if (!search_->prepare({kNoLevel, std::nullopt, plan_.lengths}))
            return total;
        const GroupLeaf leaf = [&](std::span<const std::uint32_t> groups) {
            const std::uint64_t sets = maker_.countWordSets(groups, kNoLevel);
            total = sets > UINT64_MAX - total ? UINT64_MAX : total + sets;
        };
        for (std::size_t words = plan_.fewestWords; words <= plan_.mostWords; ++words) {
            const RunAsk ask{plan_.letters.data(), words - plan_.forcedWords().size(), plan_.lengths};
            if (!search_->run(ask, leaf))
                break;
        }
        return total;
    }

private:
    // A word that can be listed first: its phrase alone, or the phrases of
    // more words it begins.
    struct Leading {
        std::uint32_t word;
        bool begins;
    };

    std::vector<Leading> leadingWords()
    {
        std::vector<Leading> leading;
        const std::vector<Word>& words = index_.words();
        const bool anyWith = plan_.forced == PhraseIndex::kNone;
        for (std::uint32_t at = 0; at < words.size(); ++at) {
            const Word& word = words[at];
            work_.spend(1);
            if (!query_.enumeration.empty() && word.characters != query_.enumeration.front())
                continue;
            const std::uint64_t* counts = index_.counts(word.group);
            const bool isWith = plan_.forced == at;
            if (plan_.fewestWords == 1 && (anyWith || isWith)
                && std::equal(counts, counts + index_.lanes(), index_.queryCounts()))
                leading.push_back({at, false});
            // Beside the `with` word, it must leave it room: be listed before
            // it, leave it its letters and a place in the enumeration.
            if (plan_.mostWords >= 2
                && (anyWith || isWith
                    || (maker_.listedAfter(plan_.forced, at)
                        && holdsCounts(plan_.letters.data(), counts, index_.lanes())
                        && without(plan_.lengths, word.characters))))
                leading.push_back({at, true});
        }
        return leading;
    }

    bool offer(std::span<const std::uint32_t> set)
    {
        arranged_.assign(set.begin(), set.end());
        maker_.arrange(arranged_);
        return work_.offer(maker_.make(arranged_));
    }

    const PhraseQuery& query_;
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
    const std::optional<PhraseIndex> index
        = PhraseIndex::build(list, query, limits.lengths, levels, limits.level, work);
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

PhraseOutcome findPhrases(const WordList& list, const PhraseQuery& query, const PhraseLimits& limits, PhraseSink& sink,
                          const PhraseLevels& levels)
{
    return phrase::findPhrasesWith(list, query, limits, sink, levels, {});
}

PhraseCount countPhrases(const WordList& list, const PhraseQuery& query, const PhraseLimits& limits, PhraseSink& sink,
                         const PhraseLevels& levels)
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
