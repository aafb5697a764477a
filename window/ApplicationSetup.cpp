#include "window/ApplicationSetup.h"

#include "window/TahomaFont.h"

#include <QApplication>
#include <QIcon>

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
    QApplication::setWindowIcon(applicationIcon());
    TahomaFont::makeAvailable();
    // Message boxes and tool tips follow the window's font.
    QApplication::setFont(TahomaFont::regular());
}

} // namespace vededa::window
