#pragma once

#include "search/PhraseSearch.h"
#include "search/internal/HeldPhrases.h"
#include "search/internal/PhraseWork.h"

#include <cstddef>
#include <cstdint>

namespace vededa::phrase {

// The sizes findPhrases works with, which the tests shrink to reach every
// path on small lists: event points closer together, and A to Z held in
// so little memory that it takes many rounds.
struct RunTuning {
    std::uint32_t unitsPerEventPoint = PhraseWork::kUnitsPerEventPoint;
    std::size_t heldBytes = HeldPhrases::kBudgetBytes;
};

PhraseOutcome findPhrasesWith(const WordList& list, const PhraseQuery& query, const PhraseLimits& limits,
                              PhraseSink& sink, const PhraseLevels& levels, const RunTuning& tuning);

} // namespace vededa::phrase
