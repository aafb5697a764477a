#include "ApplicationSetup.h"

#include "TahomaFont.h"

#include <QApplication>

namespace vededa::window {

void setUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("vededa"));
    QApplication::setApplicationDisplayName(applicationTitle());
    TahomaFont::makeAvailable();
    // Message boxes and tool tips follow the window's font.
    QApplication::setFont(TahomaFont::regular());
}

} // namespace vededa::window
