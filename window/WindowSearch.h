#pragma once

#include "search/Query.h"
#include "window/ListText.h"
#include "window/WindowView.h"

#include <functional>
#include <string>
#include <utility>

class QPlainTextEdit;
class QStatusBar;
class QWidget;

namespace vededa {
class WordList;
} // namespace vededa

namespace vededa::window {

// The life of the window's searches. A pass handles waiting events as it
// goes, so the user's Find and close can arrive in the middle of one: one
// search runs at a time (a Find that arrives during a pass starts none), and
// a close asked for during a pass waits until the pass has returned, since
// the pass still reads the list the close releases.
class WindowSearch {
public:
    // `window` is the one to close once a pass during which a close was
    // asked for has returned.
    WindowSearch(QWidget& window, QPlainTextEdit& results, QStatusBar& status) noexcept;

    bool running() const noexcept { return running_; }
    // How listed strings and the status are shown: as the list is encoded.
    void setEncoding(ListEncoding encoding) noexcept { view_.setEncoding(encoding); }

    // One pass over `list` with `query` (kept for the whole pass, whatever
    // is typed meanwhile), shown in the result area and the status
    // line; nothing while a pass runs. True when the pass ran to its end.
    bool run(const WordList& list, const Query& query);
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

    QWidget& window_;
    WindowView view_;
    bool running_ = false;
    bool closeRequested_ = false;
    std::function<void()> afterPass_;
};

} // namespace vededa::window
