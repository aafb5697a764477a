#include "search/internal/LetterPass.h"

#include "search/LetterRules.h"
#include "search/Matcher.h"
#include "search/SearchOptions.h"
#include "search/SearchView.h"
#include "search/StatusLine.h"
#include "search/WordList.h"
#include "search/internal/KeepingView.h"
#include "search/internal/Passes.h"

#include <string>

namespace vededa {

std::size_t listMatchesKeeping(SearchMode mode, const Pass& pass, const std::optional<LetterRules>& letters)
{
    if (letters && letters->none())
        return listMatches(mode, pass);
    const bool statusPerWord = modeInfo(mode).statusAfterEachWordOfQueryLength;
    if (!statusPerWord) {
        // Rules nothing can keep list nothing, and a mode that writes no
        // status as it goes has nothing else to do. Otherwise the mode's own
        // pass, shortcuts and all, picks its matches, and only those are
        // read for the letters.
        if (!letters)
            return 0;
        // The rules fold only A-Z, as lower-casing a listed form does, so a
        // match keeps them in its listed form exactly when it does as stored.
        const LetterRules& rules = *letters;
        KeepingView filter([&rules](std::string_view line) { return rules.admits(line); }, pass.view);
        listMatches(mode, Pass{pass.list, pass.matcher, pass.lengths, filter, pass.status});
        return filter.listed();
    }
    // Fill In writes its status after every entry of the query's length, the
    // count so far in it, so every entry is tested in turn: the mode's rule
    // (which turns most away at once) before the letters.
    const Matcher& matcher = pass.matcher;
    std::size_t listed = 0;
    std::string scratch;
    bool stopped = false; // by the view, at an event point
    pass.list.forEachEntry([&](std::string_view word) {
        if (stopped)
            return;
        if (letters && pass.lengths.admitsEntry(word) && matcher.matches(word) && letters->admits(word)) {
            pass.view.addResult(matcher.listedForm(word, scratch));
            ++listed;
        }
        if (characterCount(word) == matcher.queryCharacters()) {
            pass.view.setStatus(pass.status.text(listed));
            stopped = !pass.view.processEvents();
        }
    });
    return listed;
}

} // namespace vededa
