#pragma once

#include "search/Modes.h"
#include "search/SearchOptions.h"

#include <QObject>
#include <QTimer>

#include <optional>
#include <string>
#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QStatusBar;
class QString;

namespace vededa {
class WordList;
} // namespace vededa

namespace vededa::window {

class ListChoice;
class MorePanel;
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

    // What a search showed: enough to tell whether another would show the
    // same.
    struct Shown {
        std::string query;
        SearchMode mode = SearchMode::Unscramble;
        // Nothing when no entry can keep the options (MorePanel::options).
        std::optional<SearchOptions> options;
        const WordList* list = nullptr;
        bool operator==(const Shown&) const = default;
    };

    // What searching as the user types needs of the form it serves: its
    // controls, its search, and Find's own steps (taking the query, the
    // checked mode, running its search).
    class Form {
    public:
        virtual QLineEdit& entry() = 0;
        virtual QPlainTextEdit& results() = 0;
        virtual QStatusBar& statusLine() = 0;
        virtual const std::vector<QRadioButton*>& modeButtons() const = 0;
        virtual MorePanel& more() = 0;
        virtual WindowSearch& search() = 0;
        virtual ListChoice& lists() = 0;
        virtual bool onScreen() const = 0;
        // The query trimmed and encoded as Find takes it; nothing when it
        // holds a character the list cannot hold.
        virtual std::optional<std::string> queryFor(const QString& typed) = 0;
        virtual SearchMode checkedMode() const = 0;
        virtual void runCheckedMode() = 0;
        virtual Shown shownBy(SearchMode mode) const = 0;

    protected:
        virtual ~Form() = default;
    };

    // Follows the form's entry, mode buttons and More panel from now on.
    explicit LiveSearch(Form& form);

    // Whether Find may run now. During a search it may not (one search at a
    // time); but where the user's change has already stopped that search,
    // the search of the current text follows it at once, without waiting.
    bool findMayRun();
    // Find runs: a search that was waiting for the typing to pause is not
    // needed any more.
    void findRuns() { quiet_.stop(); }
    // A search of the form's current query is about to run; what it is to
    // show, and then whether it ran to its end.
    void searchStarts(const Shown& shown) { starting_ = shown; }
    void searchEnded(bool ranToItsEnd);
    // The result area shows no search's results any more.
    void nothingShown() noexcept { shown_.reset(); }

    bool waiting() const noexcept { return quiet_.isActive() || due_; }

    // The change that starts a search once the changes pause, if searching
    // as the user types applies.
    void changed();

private:
    void searchNow();
    void afterPass();
    void clearResults(const QString& status);

    Form& form_;
    QTimer quiet_;
    // A change has stopped the running search.
    bool stopAsked_ = false;
    // A search is due as soon as the running one has returned.
    bool due_ = false;
    std::optional<Shown> starting_;
    // What the result area shows in full, if it shows a search's results.
    std::optional<Shown> shown_;
};

} // namespace vededa::window
