#pragma once

#include "search/Pacer.h"
#include "window/ResultWriter.h"

#include <QElapsedTimer>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class QPlainTextEdit;
class QStatusBar;

namespace vededa {
class Query;
class WordList;
} // namespace vededa

namespace vededa::window {

// Shows a search run in the window: listed strings go into the result area in
// large chunks, the status text into the status line, and waiting events are
// handled at most about once a frame, so that even a pass listing the whole
// list keeps the window responsive without spending its time repainting.
// The command line's counterpart, cli::ConsoleView, is given only the
// matches' lines, once its list has been read, and then the summary.
class WindowView final : public SearchView {
public:
    WindowView(QPlainTextEdit& results, QStatusBar& status);

    // One search run over `list`, shown here from the cleared result area to
    // its final status. While it runs, the result area takes no typing and
    // keeps no undo record; however it ends, what is still held back is
    // shown (unless the output was dropped) and the result area is given
    // back to the user. At most `mostListed` strings are listed: once one
    // more is found the run stops there, and the status line says that only
    // the first were listed. Returns how many strings were listed.
    std::size_t run(const WordList& list, const Query& query, std::size_t mostListed = SIZE_MAX);
    // How listed strings and the status (which holds the query) are shown:
    // as the list is encoded.
    void setEncoding(ListEncoding encoding) noexcept
    {
        encoding_ = encoding;
        results_.setEncoding(encoding);
    }
    // The window is closing during a pass: nobody will see the rest, so
    // nothing more is listed, no more events are handled and the pass stops
    // at its next event point.
    void dropOutput() noexcept { dropping_ = true; }
    // The user has changed what to search for during a pass: it stops at its
    // next event point, shows nothing more, and leaves the result area and
    // the status line empty, with no trace of it.
    void stop() noexcept
    {
        dropping_ = true;
        clearWhenDone_ = true;
    }
    // Whether the last pass was stopped before its end.
    bool stopped() const noexcept { return stopped_; }

    void clearResults() override;
    // Takes the listed form; on a stop or a close, answers to stop.
    bool matched(const Match& match) override;
    void setStatus(std::string_view text) override;
    bool processEvents() override;
    void pause(std::chrono::milliseconds duration) override;

private:
    class Showing;

    void showPendingOutput();
    void handleEventsNow();
    bool eventsAreDue() const;

    QPlainTextEdit& memo_;
    QStatusBar& statusBar_;
    ResultWriter results_;
    ListEncoding encoding_ = ListEncoding::Utf8;
    std::string pendingStatus_;
    bool statusPending_ = false;
    bool dropping_ = false;
    bool clearWhenDone_ = false;
    bool stopped_ = false;
    // Whether the running pass has put lines into the result area yet.
    bool shownLines_ = false;
    // The cap of the running pass, what it has listed, and whether it found
    // more than the cap.
    std::size_t mostListed_ = SIZE_MAX;
    std::size_t listed_ = 0;
    bool capped_ = false;
    QElapsedTimer sinceEvents_;
};

} // namespace vededa::window
