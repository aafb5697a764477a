#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vededa {

// What a phrase search is asked for: the letters its phrases use, all of
// them and each as often as given, and optionally how many words of what
// lengths.
//
// Reading: spaces and tabs only separate what was typed; every other
// character is a letter, folded and counted as Unscramble counts the query (a
// character is one well-formed UTF-8 sequence, else one byte; A-Z fold to
// a-z). A crossword enumeration at the end, "(5,4)" or "(3-5)" (lengths
// between commas or hyphens, blanks allowed around them), asks for exactly
// that many words of those lengths, listed in that order. Parentheses that
// hold anything but lengths, separators and blanks are letters like any
// other.
struct PhraseQuery {
    // Past this the number of phrases, and of ways to reach them, is beyond
    // any use; the search keeps its letter counts in small fixed tables.
    static constexpr std::size_t kMaxLetters = 39;

    struct Letter {
        // The character's bytes, A-Z lower-cased.
        std::string character;
        std::size_t count = 0;
    };
    // Each character once, in the order it first appears.
    std::vector<Letter> letters;
    // The letters with their repeats: the characters a phrase holds.
    std::size_t letterCount = 0;
    // The enumeration's word lengths, in characters and in its order; empty
    // when the query has none.
    std::vector<std::size_t> enumeration;

    bool operator==(const PhraseQuery&) const = default;
};

// The query, or why it cannot be searched for: no letters, more than
// PhraseQuery::kMaxLetters of them, an enumeration that cannot be read or
// that does not add up to the letters. A problem is told as a value, so that
// the command line can report it as a usage error and the window in its
// status line, neither of them searching.
struct PhraseQueryReading {
    std::optional<PhraseQuery> query;
    // Empty when the query was read.
    std::string error;
};

PhraseQueryReading readPhraseQuery(std::string_view text);

} // namespace vededa
