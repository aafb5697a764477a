#include "window/WindowSearch.h"

#include <QMetaObject>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace vededa::window {

namespace {

// The most phrases a search lists. A long query can make millions, which
// would take the result area minutes to lay out and gigabytes to hold; they
// come commonest first, so the first ten thousand are more than anyone reads,
// and the status line says when there were more.
constexpr std::size_t kMostPhrasesListed = 10000;

std::size_t mostListed(SearchMode mode)
{
    return mode == SearchMode::Phrases ? kMostPhrasesListed : SIZE_MAX;
}

} // namespace

// Marks a pass as running for as long as it runs, however it ends.
class WindowSearch::Running {
public:
    explicit Running(WindowSearch& search) noexcept : search_(search)
    {
        search_.running_ = true;
        search_.closeRequested_ = false;
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

    ~Running()
    {
        search_.running_ = false;
        // A pass that failed still lets the close asked for during it happen,
        // from the event loop, once the failure has been shown.
        if (std::uncaught_exceptions() > unwinding_ && std::exchange(search_.closeRequested_, false))
            QMetaObject::invokeMethod(&search_.window_, &QWidget::close, Qt::QueuedConnection);
    }

private:
    WindowSearch& search_;
    const int unwinding_ = std::uncaught_exceptions();
};

WindowSearch::WindowSearch(QWidget& window, QPlainTextEdit& results, QStatusBar& status) noexcept
    : window_(window), results_(results), status_(status), view_(results, status)
{
}

void WindowSearch::run(SearchRequest request)
{
    if (running_)
        return;
    if (request.problem) {
        answer(request.problem->text);
        return;
    }
    shown_.reset();
    // Listed strings and the status (which holds the query) are shown as the
    // list is encoded.
    view_.setEncoding(request.list.encoding);
    {
        const Running running(*this);
        view_.run(*request.list.list, *request.compiled, mostListed(request.mode));
    }
    if (std::exchange(closeRequested_, false)) {
        window_.close();
        return;
    }
    if (!view_.stopped())
        shown_ = shownBy(request);
    if (afterPass_)
        afterPass_();
}

void WindowSearch::answer(const QString& status)
{
    if (running_)
        return;
    shown_.reset();
    results_.clear();
    if (status.isEmpty())
        status_.clearMessage();
    else
        status_.showMessage(status);
}

bool WindowSearch::shows(const SearchRequest& request) const
{
    return shown_ && *shown_ == shownBy(request);
}

WindowSearch::Shown WindowSearch::shownBy(const SearchRequest& request)
{
    return {request.query, request.mode, request.options, request.list.list.get()};
}

bool WindowSearch::mayCloseNow()
{
    if (!running_)
        return true;
    closeRequested_ = true;
    view_.dropOutput();
    return false;
}

} // namespace vededa::window
