#include "search/internal/HeldPhrases.h"

#include "search/internal/StepSort.h"

#include <algorithm>

namespace vededa::phrase {

void HeldPhrases::reset()
{
    after_.reset();
    startRound();
    rounds_ = 0;
}

void HeldPhrases::startRound()
{
    ++rounds_;
    held_.clear();
    texts_.clear();
    words_.clear();
    upTo_.reset();
}

bool HeldPhrases::add(std::string_view text, std::span<const std::uint32_t> words, PhraseWork& work)
{
    if ((after_ && text <= *after_) || (upTo_ && text > *upTo_))
        return !work.stopped();
    held_.push_back({static_cast<std::uint32_t>(texts_.size()), static_cast<std::uint32_t>(words_.size()),
                     static_cast<std::uint16_t>(text.size()), static_cast<std::uint16_t>(words.size())});
    texts_ += text;
    words_.insert(words_.end(), words.begin(), words.end());
    if (heldBytes() <= budgetBytes_)
        return !work.stopped();
    if (!sortHeld(work))
        return false;
    keepFirst(std::max<std::size_t>(1, held_.size() / 2));
    upTo_ = std::string(textOf(held_.back()));
    return true;
}

bool HeldPhrases::sortHeld(PhraseWork& work)
{
    return sortInSteps(
        held_, [&](const Held& a, const Held& b) { return textOf(a) < textOf(b); }, work);
}

void HeldPhrases::keepFirst(std::size_t count)
{
    std::vector<Held> held;
    std::string texts;
    std::vector<std::uint32_t> words;
    held.reserve(count);
    for (std::size_t i = 0; i < count && i < held_.size(); ++i) {
        const Held& one = held_[i];
        held.push_back({static_cast<std::uint32_t>(texts.size()), static_cast<std::uint32_t>(words.size()), one.bytes,
                        one.wordCount});
        texts += textOf(one);
        words.insert(words.end(), words_.begin() + one.words, words_.begin() + one.words + one.wordCount);
    }
    held_.swap(held);
    texts_.swap(texts);
    words_.swap(words);
}

bool HeldPhrases::finishRound(PhraseWork& work, const std::function<bool(std::span<const std::uint32_t>)>& each)
{
    if (!sortHeld(work))
        return false;
    for (const Held& one : held_) {
        if (!each(std::span<const std::uint32_t>(words_.data() + one.words, one.wordCount)))
            return false;
    }
    if (!upTo_ || held_.empty())
        return false;
    after_ = std::string(textOf(held_.back()));
    return true;
}

} // namespace vededa::phrase
