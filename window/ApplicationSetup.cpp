#include "window/ApplicationSetup.h"

#include "window/TahomaFont.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

namespace vededa::window {

QIcon applicationIcon()
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/vededa-rado-riri-%1.png").arg(size), QSize(size, size));
    return icon;
}

void setUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("vededa"));
    QApplication::setApplicationDisplayName(applicationTitle());
    // Lets a desktop match the running window to its menu entry and icon.
    QApplication::setDesktopFileName(QStringLiteral("vededa-rado-riri"));
    TahomaFont::makeAvailable();
    // Message boxes and tool tips follow the window's font.
    QApplication::setFont(TahomaFont::regular());
}

void setUpApplicationIcon()
{
    if (QApplication::windowIcon().isNull())
        QApplication::setWindowIcon(applicationIcon());
}

namespace {

class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QObject* parent, std::function<void()> work) : QObject(parent), work_(std::move(work)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // After this paint has been put on the screen.
            QTimer::singleShot(0, this, [this] {
                work_();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> work_;
};

} // namespace

void runAfterFirstPaint(QWidget& window, std::function<void()> work)
{
    window.installEventFilter(new AfterFirstPaint(&window, std::move(work)));
}

void setIconAfterFirstPaint(QWidget& window)
{
    runAfterFirstPaint(window, [] { setUpApplicationIcon(); });
}

} // namespace vededa::window
