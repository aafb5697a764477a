#include "search/internal/LetterPass.h"

#include "search/LetterRules.h"
#include "search/Matcher.h"
#include "search/SearchOptions.h"
#include "search/SearchView.h"
#include "search/WordList.h"
#include "search/internal/Passes.h"
#include "search/internal/StatusLine.h"

#include <string>

namespace vededa {

std::size_t listMatchesKeeping(SearchMode mode, const Pass& pass, const std::optional<LetterRules>& letters)
{
    if (letters && letters->none())
        return listMatches(mode, pass);
    // The letter rules read the whole entry, so no shortcut that passes over
    // entries unread applies: every entry is tested, the mode's rule (which
    // turns most away at once) before the letters.
    const Matcher& matcher = pass.matcher;
    const bool statusPerWord = modeInfo(mode).statusAfterEachWordOfQueryLength;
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
        if (statusPerWord && characterCount(word) == matcher.queryCharacters()) {
            pass.view.setStatus(pass.status.text(listed));
            stopped = !pass.view.processEvents();
        }
    });
    return listed;
}

} // namespace vededa
