#pragma once

#include "search/PhraseQuery.h"
#include "search/SearchOptions.h"
#include "search/WordList.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vededa {

// Phrase anagrams: every set of the list's words that together use exactly
// the query's letters (PhraseQuery.h).
//
// A word is a non-empty entry holding no blank (space, tab), lower-cased
// as Unscramble lists it; entries that lower-case alike are one word. A
// phrase is a set of words, a word repeated where the letters allow ("a a"),
// and each set is found once, never its permutations. A phrase lists its
// words longest first (in characters), ties in list order; with an
// enumeration, in the enumeration's order (equal lengths in list order).

// How a word's level is known: the entry's place in the list and its text,
// to its level (10 commonest ... 95 rarest), or none. Asked once for each
// entry that can be in a phrase of the query, never for the others.
using PhraseLevels = std::function<std::optional<std::uint8_t>(std::size_t index, std::string_view entry)>;

enum class PhraseOrder {
    // By the level of the phrase's rarest word (a word without a level after
    // every level), then fewer words first, then as found. Produced as the
    // search goes, level by level, so the first phrases come at once.
    Commonest,
    // By the listed text's bytes. The phrases are held to be sorted, within
    // a fixed amount of memory: a search that finds more is made again for
    // the phrases after the last one listed (PhraseSearch.cpp).
    AToZ,
};

struct PhraseLimits {
    static constexpr std::size_t kDefaultWords = 3;

    // At most this many words (kDefaultWords when not given). An
    // enumeration sets the number itself; given as well, it must allow it.
    std::optional<std::size_t> words;
    // Each word's length, in characters.
    LengthBounds lengths;
    // Only the phrases holding this word (as typed; A-Z folded); empty, any.
    std::string with;
    // Only words of at most this level; then a word without one is left out.
    std::optional<std::uint8_t> level;
    PhraseOrder order = PhraseOrder::Commonest;

    bool operator==(const PhraseLimits&) const = default;
};

// Why these limits cannot go with this query (a word limit of 0, or above
// the query's letters, or below its enumeration's words; a `with` word
// holding a blank), or empty. Told before searching, as a usage error;
// the search itself finds nothing for limits with a problem.
std::string phraseLimitsProblem(const PhraseQuery& query, const PhraseLimits& limits);

// One word of a phrase.
struct PhraseWord {
    // As stored in the list (of the entries that lower-case alike, the one
    // that gives the word its level: the first of the commonest).
    std::string_view entry;
    std::size_t index = 0;
    std::optional<std::uint8_t> level;
};

struct Phrase {
    // The words lower-cased, in their listed order, joined by one space.
    std::string_view text;
    // The same words, in the same order.
    std::span<const PhraseWord> words;
    // The level of its rarest word; none when a word has none.
    std::optional<std::uint8_t> level;
};

// Where phrases go. Both calls answer whether the search is to go on; on
// false it stops there and offers nothing more. The phrase's text and words
// are valid only during the call.
class PhraseSink {
public:
    virtual ~PhraseSink() = default;

    virtual bool take(const Phrase& phrase) = 0;
    // Reached after every bounded stretch of work, found phrases or not,
    // reading the list included: where a window handles its events. A
    // millisecond or less apart for everyday queries on a current machine
    // (docs/performance.md#phrases).
    virtual bool eventPoint() { return true; }
};

struct PhraseOutcome {
    // Phrases given to the sink.
    std::uint64_t listed = 0;
    bool stopped = false;
};

// The phrases of `query` in `list` within `limits`, each given to `sink` in
// the limits' order. Without `levels` no word has a level. Nothing is found
// for limits with a problem.
PhraseOutcome findPhrases(const WordList& list, const PhraseQuery& query, const PhraseLimits& limits, PhraseSink& sink,
                          const PhraseLevels& levels = {});

struct PhraseCount {
    // Saturates at UINT64_MAX.
    std::uint64_t phrases = 0;
    bool stopped = false;
};

// How many phrases findPhrases would list, without making any: the sets of
// words are counted group by group. The sink is only asked at event points.
PhraseCount countPhrases(const WordList& list, const PhraseQuery& query, const PhraseLimits& limits, PhraseSink& sink,
                         const PhraseLevels& levels = {});

} // namespace vededa
