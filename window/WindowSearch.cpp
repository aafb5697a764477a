#include "window/WindowSearch.h"

#include <QMetaObject>
#include <QWidget>

#include <exception>
#include <utility>

namespace vededa::window {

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
    : window_(window), view_(results, status)
{
}

bool WindowSearch::run(const WordList& list, const Query& query)
{
    if (running_)
        return false;
    {
        const Running running(*this);
        view_.run(list, query);
    }
    if (std::exchange(closeRequested_, false)) {
        window_.close();
        return false;
    }
    const bool ended = !view_.stopped();
    if (afterPass_)
        afterPass_();
    return ended;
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
