#pragma once

#include "search/SearchView.h"
#include "window/ResultWriter.h"

#include <QElapsedTimer>

#include <chrono>
#include <string>
#include <string_view>

class QPlainTextEdit;
class QStatusBar;

namespace vededa::window {

// Shows a search run in the window: listed strings go into the result area in
// large chunks, the status text into the status line, and waiting events are
// handled at most about once a frame, so that even a pass listing the whole
// list keeps the window responsive without spending its time repainting.
// The command line's counterpart, cli::ConsoleView, is given only the
// matches, once its list has been read, and then the summary.
class WindowView final : public SearchView {
public:
    WindowView(QPlainTextEdit& results, QStatusBar& status) noexcept;

    // Around one pass: the result area takes no typing and keeps no undo
    // record while lines go in.
    void beginPass();
    // Shows what is still held back (unless the output was dropped) and gives
    // the result area back to the user.
    void endPass();
    // How listed strings and the status (which holds the query) are shown:
    // as the list is encoded.
    void setEncoding(ListEncoding encoding) noexcept
    {
        encoding_ = encoding;
        results_.setEncoding(encoding);
    }
    // The window is closing during a pass: nobody will see the rest, so
    // nothing more is listed and no more events are handled for this pass.
    void dropOutput() noexcept { dropping_ = true; }

    void clearResults() override;
    void addResult(std::string_view line) override;
    void setStatus(std::string_view text) override;
    void processEvents() override;
    void pause(std::chrono::milliseconds duration) override;

private:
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
    QElapsedTimer sinceEvents_;
};

} // namespace vededa::window
