#pragma once

// A plain second version of the phrase search, for the tests and the fuzz
// target to compare the real one with: the query read character by
// character, every multiset of words tried by brute force (each word
// index at least the one before, so each set once), the phrases then
// filtered, listed and sorted. Slow on purpose and only for small lists;
// nothing of search/ is used but the plain character rules of Reference.h.

#include "tests/support/Reference.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vededa::reference {

// A level for ordering: none comes after every level.
constexpr int kNoPhraseLevel = 1000;

struct PhraseAsk {
    std::string query;
    std::optional<std::size_t> words; // at most; 3 when not given
    std::size_t min = 0;
    std::size_t max = SIZE_MAX;
    std::string with;
    std::optional<int> levelCap;
    // Aligned with the entries: each one's level, or none; empty, none for all.
    std::vector<std::optional<int>> levels;
};

struct ReferencePhraseWord {
    std::size_t entry; // the entry the word is shown as
    std::optional<int> level;
};

struct ReferencePhrase {
    std::string text;
    std::vector<ReferencePhraseWord> words; // as listed
    int level; // the rarest word's, kNoPhraseLevel for none
};

struct ReadQuery {
    std::map<std::string, std::size_t> letters; // character -> how often
    std::size_t letterCount = 0;
    std::vector<std::size_t> enumeration;
};

// The query's letters and enumeration, or nothing when it cannot be
// searched for (no letters, 40 or more, an enumeration that is not well
// formed or does not add up).
inline std::optional<ReadQuery> readQuery(const std::string& text)
{
    std::string letters = text;
    ReadQuery read;
    // The enumeration: the text ends (but for blanks) in ')', and from the
    // last '(' to it there are only digits, commas, hyphens and blanks.
    std::string ending = text;
    while (!ending.empty() && (ending.back() == ' ' || ending.back() == '\t'))
        ending.pop_back();
    const std::size_t open = ending.find_last_of('(');
    if (!ending.empty() && ending.back() == ')' && open != std::string::npos
        && ending.find_first_not_of("0123456789,- \t", open + 1) == ending.size() - 1) {
        letters = ending.substr(0, open);
        std::vector<std::string> pieces(1);
        for (std::size_t at = open + 1; at + 1 < ending.size(); ++at) {
            if (ending[at] == ',' || ending[at] == '-')
                pieces.emplace_back();
            else
                pieces.back() += ending[at];
        }
        for (std::string piece : pieces) {
            while (!piece.empty() && (piece.front() == ' ' || piece.front() == '\t'))
                piece.erase(0, 1);
            while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\t'))
                piece.pop_back();
            // No length, or blanks inside one.
            if (piece.empty() || piece.find_first_not_of("0123456789") != std::string::npos)
                return std::nullopt;
            while (piece.size() > 1 && piece.front() == '0')
                piece.erase(0, 1);
            if (piece.size() > 6)
                return std::nullopt; // far past any query: it cannot add up
            const std::size_t length = std::stoul(piece);
            if (length == 0)
                return std::nullopt;
            read.enumeration.push_back(length);
        }
    }
    for (const std::string& c : characters(letters)) {
        if (c == " " || c == "\t")
            continue;
        ++read.letters[lower(c)];
        ++read.letterCount;
    }
    if (read.letterCount == 0 || read.letterCount >= 40)
        return std::nullopt;
    std::size_t sum = 0;
    for (const std::size_t length : read.enumeration)
        sum += length;
    if (!read.enumeration.empty() && sum != read.letterCount)
        return std::nullopt;
    return read;
}

struct ReferenceWord {
    std::string lowered;
    std::vector<std::string> characters;
    std::size_t first; // its first entry: its place in list order
    std::size_t entry; // the entry it is shown as: the first of its commonest
    int level;
};

// The words of the list within the bounds and the level cap, entries that
// lower-case alike made one, in order of first appearance.
inline std::vector<ReferenceWord> referenceWords(const std::vector<std::string>& entries, const PhraseAsk& ask)
{
    std::vector<ReferenceWord> words;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& entry = entries[i];
        if (entry.empty() || entry.find(' ') != std::string::npos || entry.find('\t') != std::string::npos)
            continue;
        const std::string lowered = lower(entry);
        const std::vector<std::string> chars = characters(lowered);
        if (chars.size() < ask.min || chars.size() > ask.max)
            continue;
        const std::optional<int> level = i < ask.levels.size() ? ask.levels[i] : std::nullopt;
        if (ask.levelCap && (!level || *level > *ask.levelCap))
            continue;
        const int ordered = level ? *level : kNoPhraseLevel;
        auto same
            = std::find_if(words.begin(), words.end(), [&](const ReferenceWord& w) { return w.lowered == lowered; });
        if (same == words.end()) {
            words.push_back({lowered, chars, i, i, ordered});
        } else if (ordered < same->level) {
            same->level = ordered;
            same->entry = i;
        }
    }
    return words;
}

// Every phrase, sorted by its text.
inline std::optional<std::vector<ReferencePhrase>> phrases(const std::vector<std::string>& entries,
                                                           const PhraseAsk& ask)
{
    const std::optional<ReadQuery> read = readQuery(ask.query);
    if (!read)
        return std::nullopt;
    const std::size_t mostWords = read->enumeration.empty() ? ask.words.value_or(3) : read->enumeration.size();
    const std::vector<ReferenceWord> words = referenceWords(entries, ask);

    std::vector<std::vector<std::size_t>> sets;
    std::vector<std::size_t> chosen;
    std::map<std::string, std::size_t> left = read->letters;
    const auto tryFrom = [&](const auto& self, std::size_t from) -> void {
        bool empty = true;
        for (const auto& [c, n] : left)
            empty = empty && n == 0;
        if (empty && !chosen.empty())
            sets.push_back(chosen);
        if (empty || chosen.size() == mostWords)
            return;
        for (std::size_t w = from; w < words.size(); ++w) {
            std::map<std::string, std::size_t> before = left;
            bool fits = true;
            for (const std::string& c : words[w].characters) {
                auto at = left.find(c);
                if (at == left.end() || at->second == 0) {
                    fits = false;
                    break;
                }
                --at->second;
            }
            if (fits) {
                chosen.push_back(w);
                self(self, w);
                chosen.pop_back();
            }
            left = before;
        }
    };
    tryFrom(tryFrom, 0);

    std::vector<ReferencePhrase> found;
    for (std::vector<std::size_t> set : sets) {
        if (!ask.with.empty()) {
            const std::string with = lower(ask.with);
            if (std::none_of(set.begin(), set.end(), [&](std::size_t w) { return words[w].lowered == with; }))
                continue;
        }
        // Listed: longest first, ties in list order; with an enumeration,
        // each of its lengths in turn takes the first such word left.
        std::stable_sort(set.begin(), set.end(),
                         [&](std::size_t a, std::size_t b) { return words[a].first < words[b].first; });
        std::vector<std::size_t> listed;
        if (read->enumeration.empty()) {
            listed = set;
            std::stable_sort(listed.begin(), listed.end(), [&](std::size_t a, std::size_t b) {
                return words[a].characters.size() > words[b].characters.size();
            });
        } else {
            std::vector<std::size_t> pool = set;
            for (const std::size_t length : read->enumeration) {
                const auto take = std::find_if(pool.begin(), pool.end(),
                                               [&](std::size_t w) { return words[w].characters.size() == length; });
                if (take == pool.end())
                    break;
                listed.push_back(*take);
                pool.erase(take);
            }
            if (!pool.empty() || listed.size() != read->enumeration.size())
                continue;
        }
        ReferencePhrase phrase{"", {}, 0};
        for (const std::size_t w : listed) {
            phrase.text += (phrase.text.empty() ? "" : " ") + words[w].lowered;
            const std::optional<int> level
                = words[w].level == kNoPhraseLevel ? std::nullopt : std::optional<int>(words[w].level);
            phrase.words.push_back({words[w].entry, level});
            phrase.level = std::max(phrase.level, words[w].level);
        }
        found.push_back(phrase);
    }
    std::sort(found.begin(), found.end(),
              [](const ReferencePhrase& a, const ReferencePhrase& b) { return a.text < b.text; });
    return found;
}

} // namespace vededa::reference
