#pragma once

#include "search/Modes.h"
#include "search/SearchOptions.h"
#include "window/SearchRequest.h"
#include "window/WindowView.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

class QPlainTextEdit;
class QStatusBar;
class QString;
class QWidget;

namespace vededa {
class WordList;
} // namespace vededa

namespace vededa::window {

// The life of the window's searches, and what the result area shows. A pass
// handles waiting events as it goes, so the user's Find and close can arrive
// in the middle of one: one search runs at a time (a Find that arrives during
// a pass starts none), and a close asked for during a pass waits until the
// pass has returned, since the pass still reads the list the close releases.
class WindowSearch {
public:
    // `window` is the one to close once a pass during which a close was
    // asked for has returned.
    WindowSearch(QWidget& window, QPlainTextEdit& results, QStatusBar& status) noexcept;

    bool running() const noexcept { return running_; }

    // One pass of `request` (its own copy, kept for the whole pass, whatever
    // is typed or chosen meanwhile), shown in the result area and the status
    // line; or, when the request has a problem, that answer, in the status
    // line with nothing listed. Nothing while a pass runs.
    void run(SearchRequest request);
    // A search's answer that lists nothing: the result area cleared and
    // `status` in the status line (cleared too when it is empty). Nothing
    // while a pass runs.
    void answer(const QString& status);
    // Whether the result area shows in full what a pass of `request` would
    // show: the last pass ran to its end with the same query, mode, options
    // and list, and nothing has been answered since.
    bool shows(const SearchRequest& request) const;

    // Stops the running pass at its next event point, leaving no trace of it
    // (WindowView::stop); nothing when none runs.
    void stop() noexcept
    {
        if (running_)
            view_.stop();
    }
    // Called once a pass has returned and another may start (not when the
    // window is closing).
    void setAfterPass(std::function<void()> afterPass) { afterPass_ = std::move(afterPass); }

    // Whether the window may close now. During a pass it may not: nobody
    // will see the rest of the pass's output, so it is dropped, and the
    // window is closed when the pass returns.
    bool mayCloseNow();

private:
    class Running;

    // What a pass showed: enough to tell whether another would show the same.
    struct Shown {
        std::string query;
        SearchMode mode = SearchMode::Unscramble;
        SearchOptions options;
        const WordList* list = nullptr;
        bool operator==(const Shown&) const = default;
    };
    static Shown shownBy(const SearchRequest& request);

    QWidget& window_;
    QPlainTextEdit& results_;
    QStatusBar& status_;
    WindowView view_;
    bool running_ = false;
    bool closeRequested_ = false;
    std::function<void()> afterPass_;
    // What the result area shows in full, if it shows a pass's results.
    std::optional<Shown> shown_;
};

} // namespace vededa::window
