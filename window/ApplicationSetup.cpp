#include "window/ApplicationSetup.h"

#include "window/TahomaFont.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QTimer>
#include <QWidget>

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

class IconAfterFirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // After this paint has been put on the screen.
            QTimer::singleShot(0, this, [this] {
                setUpApplicationIcon();
                deleteLater();
            });
        }
        return false;
    }
};

} // namespace

void setIconAfterFirstPaint(QWidget& window)
{
    window.installEventFilter(new IconAfterFirstPaint(&window));
}

} // namespace vededa::window
