#pragma once

#include "search/TextOps.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace vededa {

// One match as a pass finds it: the entry as the list stores it, the form it
// is listed in (lower-cased in the modes that list so, else the entry
// itself), and its length in characters. A match of several entries (a
// phrase) names them all, in the order they are listed. What comes after a
// pass (an order, a filter, a front end) can look the stored entry up; the
// strings live only as long as the call that hands the match on.
struct Match {
    static constexpr std::size_t kUncounted = SIZE_MAX;

    std::string_view entry;
    std::string_view listed;
    // The listed form's characters, where the pass knows them already.
    std::size_t counted = kUncounted;
    // A match of several entries: all of them (`entry` is the first).
    std::span<const std::string_view> several = {};
    // The stored entry's level, once a stage has looked it up (the key of
    // the order by level); none before, or when it has none.
    std::optional<std::uint8_t> level = {};

    // A match listed as stored.
    static Match of(std::string_view entry, std::size_t counted = kUncounted) noexcept
    {
        return Match{entry, entry, counted};
    }

    std::size_t characters() const noexcept { return counted != kUncounted ? counted : characterCount(listed); }
    // Every entry the match is made of: one, or a phrase's.
    std::span<const std::string_view> entries() const noexcept
    {
        return several.empty() ? std::span<const std::string_view>(&entry, 1) : several;
    }
};

// Where a pass hands its matches, one at a time, in the order it finds them:
// a front end's view, or a stage of the run between the pass and it (an
// order, a filter). The answer is whether the pass is to go on: on false it
// hands on nothing more.
class MatchSink {
public:
    virtual ~MatchSink() = default;

    virtual bool matched(const Match& match) = 0;

    // Every entry of `text` as a match listed as stored, in order: a list's
    // text, each entry followed by an LF but the last, which the end of the
    // text ends (so "" is one empty entry). What a pass hands on when every
    // entry matches; a sink that keeps lines (the command line's hold) takes
    // them together, any other one at a time, as here.
    virtual bool matchedEntries(std::string_view text)
    {
        return forEachEntryOf(text, [this](std::string_view entry) { return matched(Match::of(entry)); });
    }

    // Calls `take(entry)` for every entry of such a text, in order, until it
    // answers false; returns whether it went through them all.
    template <class Take>
    static bool forEachEntryOf(std::string_view text, Take&& take)
    {
        for (std::size_t begin = 0;;) {
            const std::size_t end = text.find('\n', begin);
            if (!take(text.substr(begin, end == std::string_view::npos ? end : end - begin)))
                return false;
            if (end == std::string_view::npos)
                return true;
            begin = end + 1;
        }
    }
};

// Where listed lines go once they are all known, in blocks as large as can
// be: lines one after another, each followed by an LF (no line holds one).
// What the command line is given by the search over a list read in pieces
// (searchPieces), which reports nothing else as it goes; phrases, which can
// take long to find, are handed on as they are found.
class ResultSink {
public:
    virtual ~ResultSink() = default;

    virtual void addResults(std::string_view lines) = 0;
    // The lines handed on so far are to be shown now rather than when
    // convenient: the phrase search hands them on as it finds them.
    virtual void showNow() {}
};

} // namespace vededa
