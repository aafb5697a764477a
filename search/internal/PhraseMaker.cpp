#include "search/internal/PhraseMaker.h"

#include "search/TextOps.h"

#include <algorithm>
#include <utility>

namespace vededa::phrase {

namespace {

std::uint64_t timesSaturating(std::uint64_t a, std::uint64_t b) noexcept
{
    if (a != 0 && b > UINT64_MAX / a)
        return UINT64_MAX;
    return a * b;
}

// The ways to choose `times` of `kinds` things, a thing again allowed:
// C(kinds + times - 1, times), saturating.
std::uint64_t multichoose(std::uint64_t kinds, std::uint64_t times) noexcept
{
    if (times == 0)
        return 1;
    if (kinds == 0)
        return 0;
    std::uint64_t ways = 1;
    // Each partial product C(kinds - 1 + i, i) is a whole number.
    for (std::uint64_t i = 1; i <= times; ++i) {
        const std::uint64_t grown = timesSaturating(ways, kinds - 1 + i);
        if (grown == UINT64_MAX)
            return UINT64_MAX;
        ways = grown / i;
    }
    return ways;
}

} // namespace

PhraseMaker::PhraseMaker(const PhraseIndex& index, const WordList& list, std::vector<std::size_t> enumeration)
    : index_(index), list_(list), enumeration_(std::move(enumeration))
{
}

void PhraseMaker::takeUses(std::span<const std::uint32_t> groups)
{
    uses_.clear();
    sortedGroups_.assign(groups.begin(), groups.end());
    std::sort(sortedGroups_.begin(), sortedGroups_.end());
    for (const std::uint32_t group : sortedGroups_) {
        if (!uses_.empty() && uses_.back().group == group)
            ++uses_.back().times;
        else
            uses_.push_back({group, 1});
    }
}

bool PhraseMaker::forEachWordSet(std::span<const std::uint32_t> groups, std::span<const std::uint32_t> forced,
                                 std::uint16_t levelCap, std::optional<std::uint16_t> level, std::uint32_t leading,
                                 const std::function<bool(std::span<const std::uint32_t>)>& each)
{
    takeUses(groups);
    chosen_.assign(forced.begin(), forced.end());
    std::size_t levelWords = 0;
    for (const std::uint32_t word : forced)
        levelWords += level && index_.words()[word].level == *level ? 1u : 0u;
    levelCap_ = levelCap;
    level_ = level;
    leading_ = leading;
    each_ = &each;
    const bool goOn = chooseFrom(0, 0, uses_.empty() ? 0 : uses_[0].times, levelWords);
    each_ = nullptr;
    return goOn;
}

bool PhraseMaker::chooseFrom(std::size_t use, std::uint32_t from, std::uint32_t left, std::size_t levelWords)
{
    if (use == uses_.size()) {
        if (level_ && levelWords == 0)
            return true;
        return (*each_)(chosen_);
    }
    if (left == 0) {
        const std::size_t next = use + 1;
        return chooseFrom(next, 0, next < uses_.size() ? uses_[next].times : 0, levelWords);
    }
    const Group& group = index_.groups()[uses_[use].group];
    for (std::uint32_t i = from; i < group.words; ++i) {
        const std::uint32_t word = group.firstWord + i;
        const std::uint16_t wordLevel = index_.words()[word].level;
        if (wordLevel > levelCap_ || (leading_ != PhraseIndex::kNone && !listedAfter(word, leading_)))
            continue;
        chosen_.push_back(word);
        const bool goOn = chooseFrom(use, i, left - 1, levelWords + (level_ && wordLevel == *level_ ? 1 : 0));
        chosen_.pop_back();
        if (!goOn)
            return false;
    }
    return true;
}

std::uint64_t PhraseMaker::countWordSets(std::span<const std::uint32_t> groups, std::uint16_t levelCap)
{
    takeUses(groups);
    std::uint64_t sets = 1;
    for (const Use& use : uses_) {
        const Group& group = index_.groups()[use.group];
        std::uint64_t words = 0;
        for (std::uint32_t i = 0; i < group.words; ++i)
            words += index_.words()[group.firstWord + i].level <= levelCap ? 1u : 0u;
        sets = timesSaturating(sets, multichoose(words, use.times));
    }
    return sets;
}

void PhraseMaker::arrange(std::vector<std::uint32_t>& words) const
{
    const std::vector<Word>& all = index_.words();
    const auto inListOrder = [&](std::uint32_t a, std::uint32_t b) { return all[a].first < all[b].first; };
    if (enumeration_.empty()) {
        std::sort(words.begin(), words.end(), [&](std::uint32_t a, std::uint32_t b) {
            return all[a].characters != all[b].characters ? all[a].characters > all[b].characters : inListOrder(a, b);
        });
        return;
    }
    // Each length of the enumeration in turn takes the first word of that
    // length in list order not placed yet.
    std::sort(words.begin(), words.end(), inListOrder);
    arranged_.clear();
    placed_.assign(words.size(), false);
    for (const std::size_t length : enumeration_) {
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (!placed_[i] && all[words[i]].characters == length) {
                placed_[i] = true;
                arranged_.push_back(words[i]);
                break;
            }
        }
    }
    words.swap(arranged_);
}

void PhraseMaker::writeText(std::span<const std::uint32_t> words, std::string& text) const
{
    text.clear();
    for (const std::uint32_t word : words) {
        if (!text.empty())
            text += ' ';
        text += index_.text(index_.words()[word]);
    }
}

Phrase PhraseMaker::make(std::span<const std::uint32_t> words)
{
    writeText(words, text_);
    words_.clear();
    std::uint16_t rarest = 0;
    for (const std::uint32_t at : words) {
        const Word& word = index_.words()[at];
        std::optional<std::uint8_t> level;
        if (word.level != kNoLevel)
            level = static_cast<std::uint8_t>(word.level);
        words_.push_back({list_.text().substr(word.at, word.bytes), word.entry, level});
        rarest = std::max(rarest, word.level);
    }
    std::optional<std::uint8_t> level;
    if (rarest != kNoLevel)
        level = static_cast<std::uint8_t>(rarest);
    return {text_, words_, level};
}

} // namespace vededa::phrase
