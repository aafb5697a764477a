#pragma once

// Plain second versions of the line rules, the match rules and the
// whole search pass, written straight from their wording: the oracle the
// tests and the fuzz targets compare the real code with. Slow and simple on
// purpose: copies, sorting and std::string::find, none of the shortcuts the
// real code takes, and nothing of search/ but the names of the modes and the
// view interface, so that a fault in the real rules cannot hide in here too.

#include "search/Modes.h"
#include "search/Pacer.h"
#include "search/SearchRun.h"
#include "tests/support/ReferencePattern.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vededa::reference {

// CR, LF and CR+LF end an entry (so LF+CR is two breaks), a zero byte ends
// the text, and the text after the last break is an entry only when it is
// not empty.
inline std::vector<std::string> entries(std::string_view bytes)
{
    std::vector<std::string> result;
    std::string current;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\0')
            break;
        if (c == '\r' || c == '\n') {
            result.push_back(current);
            current.clear();
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            current += c;
        }
    }
    if (!current.empty())
        result.push_back(current);
    return result;
}

// Only A-Z fold; every other byte, 128-255 included, stays.
inline std::string lower(std::string_view text)
{
    std::string out;
    for (const char c : text)
        out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
    return out;
}

// How many bytes the UTF-8 sequence at `at` takes when it is well-formed, or
// 0: the lead byte says how many follow and gives the first bits of the
// value, each follower must be 10xxxxxx and adds six, and the value must be
// one that needs exactly that many bytes, no surrogate (D800-DFFF) and at
// most 10FFFF.
inline std::size_t wellFormedLength(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    std::uint32_t value = 0;
    std::uint32_t least = 0;
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1Fu;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0Fu;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07u;
        least = 0x10000;
    } else {
        return 0;
    }
    if (text.size() - at < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto follower = static_cast<unsigned char>(text[at + i]);
        if ((follower & 0xC0) != 0x80)
            return 0;
        value = value << 6 | (follower & 0x3Fu);
    }
    if (value < least || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
        return 0;
    return length;
}

// The characters of a text: each well-formed UTF-8 sequence is one, and so
// is every byte that is not part of one.
inline std::vector<std::string> characters(std::string_view text)
{
    std::vector<std::string> result;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = std::max<std::size_t>(wellFormedLength(text, at), 1);
        result.emplace_back(text.substr(at, length));
        at += length;
    }
    return result;
}

inline std::size_t length(std::string_view text)
{
    return characters(text).size();
}

// Not empty, and the lower-cased characters are a permutation of the
// lower-cased query's.
inline bool unscramble(std::string_view word, std::string_view query)
{
    if (word.empty())
        return false;
    std::vector<std::string> w = characters(lower(word));
    std::vector<std::string> q = characters(lower(query));
    std::sort(w.begin(), w.end());
    std::sort(q.begin(), q.end());
    return w == q;
}

// Crosses the word's lower-cased characters off a copy of the lower-cased
// query's one by one; a character the copy no longer holds takes one of the
// query's blanks (a one-byte character equal to the blank, as typed).
inline bool drawnFrom(std::string_view word, std::string_view query, const std::optional<char>& blank)
{
    std::vector<std::string> pool;
    std::size_t blanks = 0;
    for (const std::string& c : characters(query)) {
        if (blank && c.size() == 1 && c[0] == *blank)
            ++blanks;
        else
            pool.push_back(lower(c));
    }
    for (const std::string& c : characters(lower(word))) {
        const auto at = std::find(pool.begin(), pool.end(), c);
        if (at != pool.end())
            pool.erase(at);
        else if (blanks > 0)
            --blanks;
        else
            return false;
    }
    return true;
}

// With blanks: as many characters, every one drawn from the query.
inline bool unscramble(std::string_view word, std::string_view query, char blank)
{
    return !word.empty() && length(word) == length(query) && drawnFrom(word, query, blank);
}

// Some of the query's characters, each at most once; never the empty word.
inline bool words(std::string_view word, std::string_view query, const std::optional<char>& blank)
{
    return !word.empty() && drawnFrom(word, query, blank);
}

// An empty query is a prefix (and a suffix) of every word, empty ones included.
inline bool beginsWith(std::string_view word, std::string_view query)
{
    return word.size() >= query.size() && lower(word.substr(0, query.size())) == lower(query);
}

inline bool endsWith(std::string_view word, std::string_view query)
{
    return word.size() >= query.size() && lower(word.substr(word.size() - query.size())) == lower(query);
}

// The find-first routine finds nothing for an empty needle.
inline bool contains(std::string_view word, std::string_view query)
{
    return !query.empty() && lower(word).find(lower(query)) != std::string::npos;
}

// Character by character: as many of them, and each of the query's is '*'
// or the word's, case ignored.
inline bool fillIn(std::string_view word, std::string_view query)
{
    const std::vector<std::string> w = characters(lower(word));
    const std::vector<std::string> q = characters(lower(query));
    if (w.size() != q.size())
        return false;
    for (std::size_t i = 0; i < q.size(); ++i) {
        if (q[i] != "*" && q[i] != w[i])
            return false;
    }
    return true;
}

// Whether the mode's matches are single entries, which the rules here
// define: Phrases matches sets of entries (ReferencePhrases.h), so the plain
// pass below has nothing to say of it.
inline bool perEntry(SearchMode mode)
{
    return mode != SearchMode::Phrases;
}

// The blank counts only in the modes that take one (Unscramble, Words).
inline bool matches(SearchMode mode, std::string_view word, std::string_view query,
                    const std::optional<char>& blank = std::nullopt)
{
    switch (mode) {
    case SearchMode::Unscramble: return blank ? unscramble(word, query, *blank) : unscramble(word, query);
    case SearchMode::Words: return words(word, query, blank);
    case SearchMode::BeginsWith: return beginsWith(word, query);
    case SearchMode::Contains: return contains(word, query);
    case SearchMode::FillIn: return fillIn(word, query);
    case SearchMode::EndsWith: return endsWith(word, query);
    case SearchMode::Pattern: return patternMatches(query, word).value_or(false);
    case SearchMode::Phrases: return false; // no one entry is a phrase's match
    }
    return false;
}

// Unscramble and Words list the word lower-cased, every other mode as it
// stands.
inline std::string listed(SearchMode mode, std::string_view word)
{
    return mode == SearchMode::Unscramble || mode == SearchMode::Words ? lower(word) : std::string(word);
}

// What a search may be narrowed by: a blank (Unscramble and Words only),
// inclusive bounds on the length of a listed entry, in characters, and the
// letter rules (has, lacks).
struct Narrowing {
    std::optional<char> blank;
    std::size_t min = 0;
    std::size_t max = SIZE_MAX;
    std::string has = {};
    std::string lacks = {};
    // Only entries `levels` gives a level of at most `most` (looked up as
    // stored).
    const std::map<std::string, int>* levels = nullptr;
    std::optional<int> most = {};
};

// The entry's level in `levels`, or none.
inline std::optional<int> levelIn(const std::map<std::string, int>* levels, const std::string& entry)
{
    if (levels == nullptr)
        return std::nullopt;
    const auto found = levels->find(entry);
    return found == levels->end() ? std::nullopt : std::optional<int>(found->second);
}

// Whether a search can be made at all: a pattern that cannot be read, or a
// character both had and lacked, is refused before any pass.
inline bool searchable(SearchMode mode, std::string_view query, const Narrowing& narrowing = {})
{
    if (mode == SearchMode::Pattern && !parsePattern(query))
        return false;
    return lettersAdmit(narrowing.has, narrowing.lacks, "").has_value();
}

inline std::string trimmed(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= 32)
        ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32)
        --end;
    return std::string(text.substr(begin, end - begin));
}

inline std::string status(std::string_view query, std::size_t listed)
{
    if (listed == 0)
        return "No match found for: " + std::string(query);
    return "Total match found for: " + std::string(query) + " = " + std::to_string(listed);
}

// The whole pass over a list's `lines` as the view sees it: clear, empty status,
// the pause, events; then every match in list order; then the summary and
// events. Fill In instead writes the summary as it stands, and handles
// events, after every entry of the query's length in characters (and so
// writes none when no entry has that length). Only entries within the length
// bounds are listed and counted.
inline void pass(const std::vector<std::string>& lines, SearchMode mode, std::string_view query, SearchView& view,
                 const Narrowing& narrowing = {})
{
    const bool takesBlank = mode == SearchMode::Unscramble || mode == SearchMode::Words;
    view.clearResults();
    view.setStatus("");
    view.pause(SearchRun::kPauseBeforeScan);
    view.processEvents();
    std::size_t count = 0;
    for (const std::string& entry : lines) {
        const std::size_t entryLength = length(entry);
        const std::optional<int> level = levelIn(narrowing.levels, entry);
        const bool inBounds = narrowing.min <= entryLength && entryLength <= narrowing.max
            && lettersAdmit(narrowing.has, narrowing.lacks, entry).value_or(false)
            && (!narrowing.most || (level && *level <= *narrowing.most));
        const bool matched = takesBlank ? matches(mode, entry, query, narrowing.blank) : matches(mode, entry, query);
        if (inBounds && matched) {
            const std::string line = listed(mode, entry);
            view.matched(Match{entry, line});
            ++count;
        }
        if (mode == SearchMode::FillIn && entryLength == length(query)) {
            view.setStatus(status(query, count));
            view.processEvents();
        }
    }
    if (mode != SearchMode::FillIn) {
        view.setStatus(status(query, count));
        view.processEvents();
    }
}

// What a pass lists with the level options, plainly: its matches (as
// `pass` finds them, the level filter included), commonest first when asked
// (by the stored entry's level, those without one after every level, ties in
// list order), each followed by a tab and its level ("-" for none) when asked.
inline std::vector<std::string> listedByLevel(const std::vector<std::string>& lines, SearchMode mode,
                                              std::string_view query, const Narrowing& narrowing, bool commonest,
                                              bool show)
{
    struct Listed {
        std::string line;
        int key;
    };
    std::vector<Listed> kept;
    for (const std::string& entry : lines) {
        const std::size_t entryLength = length(entry);
        const std::optional<int> level = levelIn(narrowing.levels, entry);
        if (narrowing.min > entryLength || entryLength > narrowing.max
            || !lettersAdmit(narrowing.has, narrowing.lacks, entry).value_or(false)
            || (narrowing.most && !(level && *level <= *narrowing.most)))
            continue;
        const bool takesBlank = mode == SearchMode::Unscramble || mode == SearchMode::Words;
        if (!(takesBlank ? matches(mode, entry, query, narrowing.blank) : matches(mode, entry, query)))
            continue;
        std::string line = listed(mode, entry);
        if (show)
            line += "\t" + (level ? std::to_string(*level) : std::string("-"));
        kept.push_back({line, level.value_or(1000)});
    }
    if (commonest)
        std::stable_sort(kept.begin(), kept.end(), [](const Listed& a, const Listed& b) { return a.key < b.key; });
    std::vector<std::string> out;
    for (Listed& one : kept)
        out.push_back(std::move(one.line));
    return out;
}

} // namespace vededa::reference
