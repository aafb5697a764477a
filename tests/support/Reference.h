#pragma once

// Plain second versions of the line rules, the match rules and the
// whole search pass, written straight from their wording: the oracle the
// tests and the fuzz targets compare the real code with. Slow and simple on
// purpose: copies, sorting and std::string::find, none of the shortcuts the
// real code takes, and nothing of search/ but the names of the modes and the
// view interface, so that a fault in the real rules cannot hide in here too.

#include "search/Modes.h"
#include "search/SearchRun.h"
#include "search/SearchView.h"

#include <algorithm>
#include <cstdint>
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

// Same length, not empty, and the lower-cased bytes are a permutation of the
// lower-cased query's.
inline bool unscramble(std::string_view word, std::string_view query)
{
    if (word.empty() || word.size() != query.size())
        return false;
    std::string w = lower(word);
    std::string q = lower(query);
    std::sort(w.begin(), w.end());
    std::sort(q.begin(), q.end());
    return w == q;
}

// Crosses the word's lower-cased bytes off a copy of the lower-cased query one
// by one; a byte the copy no longer holds takes one of the query's blanks.
inline bool drawnFrom(std::string_view word, std::string_view query, const std::optional<char>& blank)
{
    std::string pool;
    std::size_t blanks = 0;
    for (const char c : query) {
        if (blank && c == *blank)
            ++blanks;
        else
            pool += lower(std::string_view(&c, 1));
    }
    for (const char c : lower(word)) {
        const std::size_t at = pool.find(c);
        if (at != std::string::npos)
            pool.erase(at, 1);
        else if (blanks > 0)
            --blanks;
        else
            return false;
    }
    return true;
}

// With blanks: the same length, and every byte drawn from the query.
inline bool unscramble(std::string_view word, std::string_view query, char blank)
{
    return !word.empty() && word.size() == query.size() && drawnFrom(word, query, blank);
}

// Some of the query's bytes, each at most once; never the empty word.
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

// Overwrite the word wherever the query holds '*', then compare.
inline bool fillIn(std::string_view word, std::string_view query)
{
    if (word.size() != query.size())
        return false;
    std::string w = lower(word);
    const std::string q = lower(query);
    for (std::size_t i = 0; i < q.size(); ++i) {
        if (q[i] == '*')
            w[i] = '*';
    }
    return w == q;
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
    }
    return false;
}

// Unscramble and Words list the word lower-cased, every other mode as it
// stands.
inline std::string listed(SearchMode mode, std::string_view word)
{
    return mode == SearchMode::Unscramble || mode == SearchMode::Words ? lower(word) : std::string(word);
}

// What a search may be narrowed by: a blank (Unscramble and Words only), and
// inclusive bounds on the length of a listed entry.
struct Narrowing {
    std::optional<char> blank;
    std::size_t min = 0;
    std::size_t max = SIZE_MAX;
};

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
// events, after every entry of the query's length (and so writes none when
// no entry has that length). Only entries within the length bounds are
// listed and counted.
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
        const bool inBounds = narrowing.min <= entry.size() && entry.size() <= narrowing.max;
        const bool matched = takesBlank ? matches(mode, entry, query, narrowing.blank) : matches(mode, entry, query);
        if (inBounds && matched) {
            view.addResult(listed(mode, entry));
            ++count;
        }
        if (mode == SearchMode::FillIn && entry.size() == query.size()) {
            view.setStatus(status(query, count));
            view.processEvents();
        }
    }
    if (mode != SearchMode::FillIn) {
        view.setStatus(status(query, count));
        view.processEvents();
    }
}

} // namespace vededa::reference
