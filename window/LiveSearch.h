#pragma once

#include "window/SearchRequest.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <vector>

class QLineEdit;
class QRadioButton;

namespace vededa::window {

class WindowSearch;

// Searching as the user types, while the More panel's As you type applies:
// every change to the entry, the mode or an option starts a search once the
// changes pause for a moment. A change while a search runs stops that search
// at its next event point; the new one starts when it has returned. Find and
// Enter still search at once. The typed text is never rewritten: the search
// trims its query as Find does, but the entry keeps what was typed. An entry
// that is empty once trimmed clears the result area and the status line, and
// options that cannot apply clear them and say why in the status line (no
// error box while the user is still typing).
class LiveSearch : public QObject {
public:
    // How long the changes must pause before a search starts.
    static constexpr int kQuietMs = 50;

    // Follows `entry` (in the window it searches for), the mode buttons
    // `modes`, the panel's options and the list in use from now on. When the
    // changes pause, `request` gives the search the window would run now
    // (the checked mode's, for what the entry holds), which `search` runs
    // unless the result area shows it already.
    LiveSearch(QLineEdit& entry, const std::vector<QRadioButton*>& modes, MorePanel& more, ListChoice& lists,
               WindowSearch& search, std::function<SearchRequest()> request);

    // Whether Find may run now. During a search it may not (one search at a
    // time); but where the user's change has already stopped that search,
    // the search of the current text follows it at once, without waiting.
    bool findMayRun();
    // Find runs: a search that was waiting for the typing to pause is not
    // needed any more.
    void findRuns() { quiet_.stop(); }

    bool waiting() const noexcept { return quiet_.isActive() || due_; }

    // The change that starts a search once the changes pause, if searching
    // as the user types applies.
    void changed();

private:
    void searchNow();
    void afterPass();

    QLineEdit& entry_;
    MorePanel& more_;
    WindowSearch& search_;
    std::function<SearchRequest()> request_;
    QTimer quiet_;
    // A change has stopped the running search.
    bool stopAsked_ = false;
    // A search is due as soon as the running one has returned.
    bool due_ = false;
};

} // namespace vededa::window
