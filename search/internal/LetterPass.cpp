#include "search/internal/LetterPass.h"

#include "search/LetterRules.h"
#include "search/Matcher.h"
#include "search/SearchOptions.h"
#include "search/StatusLine.h"
#include "search/WordList.h"
#include "search/internal/LevelStages.h"
#include "search/internal/Pass.h"
#include "search/internal/Passes.h"
#include "search/internal/Stages.h"

#include <string>

namespace vededa {

std::size_t listMatchesKeeping(const Pass& pass, const LetterRules& letters, const LevelFilter* levels)
{
    if (letters.none() && levels == nullptr)
        return listMatches(pass);
    const auto keeps = [&letters, levels](std::string_view entry) {
        return letters.admits(entry) && (levels == nullptr || levels->admits(entry));
    };
    const Matcher& matcher = pass.matcher;
    // Where nothing sees Fill In's status, its own pass may skip entries too.
    if (!modeInfo(matcher.mode()).statusAfterEachWordOfQueryLength || !pass.control.watched()) {
        // The mode's own pass, shortcuts and all, picks its matches, and only
        // those are read for the letters. The rules fold only A-Z, as
        // lower-casing a listed form does, so a match keeps them in its
        // listed form exactly when it does as stored.
        KeepingSink filter([&keeps](const Match& match) { return keeps(match.entry); }, pass.sink);
        listMatches(Pass{pass.list, pass.matcher, pass.lengths, filter, pass.control, pass.status});
        return filter.listed();
    }
    // Fill In writes its status after every entry of the query's length, the
    // count so far in it, so every entry is tested in turn: the mode's rule
    // (which turns most away at once) before the letters.
    std::size_t listed = 0;
    std::string scratch;
    bool stopped = false;
    const auto visit = [&](std::string_view word) {
        if (stopped)
            return;
        if (pass.lengths.admitsEntry(word) && matcher.matches(word) && keeps(word)) {
            stopped = !pass.sink.matched(Match{word, matcher.listedForm(word, scratch)});
            ++listed;
        }
        if (!stopped && characterCount(word) == matcher.queryCharacters())
            stopped = !pass.control.status(pass.status.text(listed));
    };
    // In blocks with their work told, so that entries of other lengths make
    // event points too.
    forEachEntryTelling(pass, 0, pass.list.count(), visit);
    return listed;
}

} // namespace vededa
