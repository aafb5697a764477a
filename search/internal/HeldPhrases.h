#pragma once

#include "search/internal/PhraseWork.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vededa::phrase {

// Phrases held to be listed A to Z, in a fixed budget of memory.
//
// What is held is searched for in rounds. A round holds the phrases after
// the last one listed so far; when what it holds outgrows the budget, it
// sorts them, keeps the first half and from then on passes over every
// phrase after the last one kept. At the round's end what it holds is
// exactly the next phrases in order: they are listed, and when any was
// passed over the search is made again for those after them. A search whose
// phrases fit is made once; one with more, once for each budget's worth.
class HeldPhrases {
public:
    // 4 MiB of phrases (and as much again, briefly, to sort them): for three
    // words, about 150,000 at a time.
    static constexpr std::size_t kBudgetBytes = 4u << 20;

    explicit HeldPhrases(std::size_t budgetBytes = kBudgetBytes) : budgetBytes_(budgetBytes) {}

    // Before a search of other phrases: forgets what was listed.
    void reset();
    // Before each round's search.
    void startRound();
    // A phrase found: its text and its words as listed. False when the work
    // was stopped (sorting to make room spends it).
    bool add(std::string_view text, std::span<const std::uint32_t> words, PhraseWork& work);
    // Lists what the round holds, in order, to `each` (which answers
    // whether to go on). Whether another round is needed.
    bool finishRound(PhraseWork& work, const std::function<bool(std::span<const std::uint32_t>)>& each);

    // How many rounds have been started.
    std::size_t rounds() const noexcept { return rounds_; }

private:
    struct Held {
        std::uint32_t text;
        std::uint32_t words;
        std::uint16_t bytes;
        std::uint16_t wordCount;
    };

    std::string_view textOf(const Held& held) const noexcept { return {texts_.data() + held.text, held.bytes}; }
    std::size_t heldBytes() const noexcept
    {
        return texts_.size() + words_.size() * sizeof(std::uint32_t) + held_.size() * sizeof(Held);
    }
    bool sortHeld(PhraseWork& work);
    // Keeps the first `count` held (sorted), in fresh storage.
    void keepFirst(std::size_t count);

    std::size_t budgetBytes_;
    std::size_t rounds_ = 0;
    std::vector<Held> held_;
    std::string texts_;
    std::vector<std::uint32_t> words_;
    // Listed already: this and every phrase before it.
    std::optional<std::string> after_;
    // Passed over in this round: every phrase after this.
    std::optional<std::string> upTo_;
};

} // namespace vededa::phrase
