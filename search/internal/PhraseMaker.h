#pragma once

#include "search/PhraseSearch.h"
#include "search/WordList.h"
#include "search/internal/PhraseIndex.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vededa::phrase {

// From a set of groups to the phrases of their words, and from a set of
// words to the phrase as it is listed.
class PhraseMaker {
public:
    // `enumeration`: the lengths the phrase's words are listed by, in order;
    // empty, longest first.
    PhraseMaker(const PhraseIndex& index, const WordList& list, std::vector<std::size_t> enumeration);

    // Every set of words the groups make: for a group used n times, every
    // choice of n of its words of at most `levelCap` (a word again allowed),
    // with the words `forced` beside them; with `level`, only the sets
    // holding a word of that level; with a `leading` word (one of `forced`),
    // only the sets it is listed first in. `each` gets the words (in no
    // order) and answers whether to go on; so does this.
    bool forEachWordSet(std::span<const std::uint32_t> groups, std::span<const std::uint32_t> forced,
                        std::uint16_t levelCap, std::optional<std::uint16_t> level, std::uint32_t leading,
                        const std::function<bool(std::span<const std::uint32_t>)>& each);

    // Whether `word` may be in a phrase that lists `leading` first: it is
    // `leading`, or listed after it.
    bool listedAfter(std::uint32_t word, std::uint32_t leading) const noexcept
    {
        const Word& w = index_.words()[word];
        const Word& lead = index_.words()[leading];
        if (w.characters != lead.characters)
            return enumeration_.empty() ? w.characters < lead.characters : true;
        return w.first >= lead.first;
    }

    // How many sets forEachWordSet would give without a level (saturating).
    std::uint64_t countWordSets(std::span<const std::uint32_t> groups, std::uint16_t levelCap);

    // The words in their listed order: longest first (in characters), ties
    // in list order; with an enumeration, in its order of lengths.
    void arrange(std::vector<std::uint32_t>& words) const;

    // The phrase of these words, already arranged; valid until the next call.
    Phrase make(std::span<const std::uint32_t> words);
    // Its text alone, into `text`.
    void writeText(std::span<const std::uint32_t> words, std::string& text) const;

private:
    struct Use {
        std::uint32_t group;
        std::uint32_t times;
    };
    bool chooseFrom(std::size_t use, std::uint32_t from, std::uint32_t left, std::size_t levelWords);
    void takeUses(std::span<const std::uint32_t> groups);

    const PhraseIndex& index_;
    const WordList& list_;
    std::vector<std::size_t> enumeration_;

    // forEachWordSet's state.
    std::vector<Use> uses_;
    std::vector<std::uint32_t> sortedGroups_;
    std::vector<std::uint32_t> chosen_;
    std::uint16_t levelCap_ = kNoLevel;
    std::optional<std::uint16_t> level_;
    std::uint32_t leading_ = PhraseIndex::kNone;
    const std::function<bool(std::span<const std::uint32_t>)>* each_ = nullptr;

    // make's phrase.
    std::string text_;
    std::vector<PhraseWord> words_;
    mutable std::vector<std::uint32_t> arranged_;
    mutable std::vector<bool> placed_;
};

} // namespace vededa::phrase
