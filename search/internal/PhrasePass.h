#pragma once

#include "search/PhraseSearch.h"
#include "search/SearchRun.h"

#include <cstddef>
#include <optional>

namespace vededa {

class ListPieces;
class Query;
class ResultSink;
struct Pass;

// The Phrases mode's pass: the phrase search over the pass's list with the
// matcher's query, each phrase handed to the pass's sink as one Match (listed
// as its text, `several` its words' entries as stored, a phrase of one word
// too), in the search's order; the search's event points are the run's, so
// a window stays live while nothing is found. Returns how many phrases it
// listed.
std::size_t listPhrases(const Pass& pass);

// Where a phrase's words get their levels: the one place a lookup by stored
// entry is plugged in, the query's index (LevelSource). Without one no word
// has a level, and the search's order is then fewer words first, then as
// found.
PhraseLevels phraseLevels(const Query& query);

// Phrases over a list read in pieces (the command line's): words from
// anywhere in the list combine, so the whole list is gathered first (within
// WordList::kMaxBytes, as the window's load is bounded), and the phrases are
// then handed to `sink` as they are found, in blocks, each shown at once
// (ResultSink::showNow) when it has waited a moment; with no sink they are
// only counted. Nothing comes back when the list fails to read.
std::optional<PiecesOutcome> searchPhrasePieces(ListPieces& pieces, ResultSink* sink, const Query& query);

} // namespace vededa
