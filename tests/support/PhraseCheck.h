#pragma once

// The real phrase search against the brute force (ReferencePhrases.h) for
// one query over one list, as the differential tests and the fuzz target
// run it: the first difference found, told readably, or nothing.

#include "search/PhraseQuery.h"
#include "search/PhraseSearch.h"
#include "search/WordList.h"
#include "search/internal/PhraseSearchRun.h"
#include "tests/support/PhraseRecorder.h"
#include "tests/support/ReferencePhrases.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vededa::testing_support {

inline PhraseLevels phraseLevelsFrom(const std::vector<std::optional<int>>& levels)
{
    if (levels.empty())
        return {};
    return [levels](std::size_t index, std::string_view) -> std::optional<std::uint8_t> {
        if (index >= levels.size() || !levels[index])
            return std::nullopt;
        return static_cast<std::uint8_t>(*levels[index]);
    };
}

inline std::string phraseLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += "[" + line + "]";
    return text;
}

// `entries` are the list's entries as the plain line rules read `bytes`.
// Every phrase, its words' entries and levels, A to Z (in `tuning`'s budget);
// the same phrases by level, in its order and each with its level; the
// count; then the same query with the enumeration of its phrase of most
// words.
inline std::optional<std::string> phraseDifference(std::string_view bytes, const std::vector<std::string>& entries,
                                                   const reference::PhraseAsk& ask, const PhraseLimits& limits,
                                                   const phrase::RunTuning& tuning)
{
    const PhraseQueryReading reading = readPhraseQuery(ask.query);
    const std::optional<std::vector<reference::ReferencePhrase>> expected = reference::phrases(entries, ask);
    if (reading.query.has_value() != expected.has_value())
        return "the query is read otherwise: " + (reading.query ? std::string("read") : reading.error);
    if (!reading.query || !phraseLimitsProblem(*reading.query, limits).empty())
        return std::nullopt;
    const WordList list = WordList::fromText(bytes);
    const PhraseLevels levels = phraseLevelsFrom(ask.levels);
    std::vector<std::string> texts;
    for (const reference::ReferencePhrase& phrase : *expected)
        texts.push_back(phrase.text);

    PhraseLimits alphabetical = limits;
    alphabetical.order = PhraseOrder::AToZ;
    PhraseRecorder inOrder;
    phrase::findPhrasesWith(list, *reading.query, alphabetical, inOrder, levels, tuning);
    if (inOrder.texts() != texts)
        return "A to Z: " + phraseLines(inOrder.texts()) + " instead of " + phraseLines(texts);
    for (std::size_t i = 0; i < expected->size(); ++i) {
        const reference::ReferencePhrase& want = (*expected)[i];
        const PhraseRecorder::Taken& got = inOrder.taken[i];
        std::vector<std::size_t> wantEntries;
        std::vector<std::optional<std::uint8_t>> wantLevels;
        for (const reference::ReferencePhraseWord& word : want.words) {
            wantEntries.push_back(word.entry);
            wantLevels.push_back(word.level ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(*word.level))
                                            : std::nullopt);
        }
        if (got.entries != wantEntries || got.levels != wantLevels)
            return "the words of [" + want.text + "] are other entries or levels";
    }

    PhraseRecorder byLevel;
    phrase::findPhrasesWith(list, *reading.query, limits, byLevel, levels, tuning);
    std::vector<std::string> found = byLevel.texts();
    std::sort(found.begin(), found.end());
    if (found != texts)
        return "by level: " + phraseLines(found) + " instead of " + phraseLines(texts);
    std::pair<int, std::size_t> before{0, 0};
    for (const PhraseRecorder::Taken& got : byLevel.taken) {
        const auto at = std::lower_bound(texts.begin(), texts.end(), got.text);
        const int level = (*expected)[static_cast<std::size_t>(at - texts.begin())].level;
        const std::pair<int, std::size_t> key{level, got.entries.size()};
        if ((got.level ? *got.level : reference::kNoPhraseLevel) != level)
            return "[" + got.text + "] has another level";
        if (key < before)
            return "[" + got.text + "] comes too late by level";
        before = key;
    }

    PhraseRecorder counting;
    const PhraseCount count = countPhrases(list, *reading.query, limits, counting, levels);
    if (count.phrases != expected->size())
        return "counted " + std::to_string(count.phrases) + " instead of " + std::to_string(expected->size());

    if (!expected->empty() && reading.query->enumeration.empty()) {
        // The phrase of most words, where the search goes deepest.
        const reference::ReferencePhrase& most
            = *std::max_element(expected->begin(), expected->end(),
                                [](const reference::ReferencePhrase& a, const reference::ReferencePhrase& b) {
                                    return a.words.size() < b.words.size();
                                });
        std::string enumeration;
        std::size_t start = 0;
        for (std::size_t at = 0; at <= most.text.size(); ++at) {
            if (at == most.text.size() || most.text[at] == ' ') {
                enumeration += (enumeration.empty() ? "" : "-")
                    + std::to_string(reference::length(most.text.substr(start, at - start)));
                start = at + 1;
            }
        }
        reference::PhraseAsk enumerated = ask;
        enumerated.query += "(" + enumeration + ")";
        enumerated.words.reset();
        PhraseLimits unlimited = limits;
        unlimited.words.reset();
        if (std::optional<std::string> difference = phraseDifference(bytes, entries, enumerated, unlimited, tuning))
            return "with '" + enumerated.query + "': " + *difference;
    }
    return std::nullopt;
}

} // namespace vededa::testing_support
