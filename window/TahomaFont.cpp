#include "window/TahomaFont.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontDatabase>

#ifdef VEDEDA_HAVE_FONTCONFIG
#  include <fontconfig/fontconfig.h>
#endif

namespace vededa::window {

std::future<void> TahomaFont::readSystemConfigurationAhead()
{
#ifdef VEDEDA_HAVE_FONTCONFIG
    // Loads the configuration and the font caches that Qt's own FcInit() then
    // finds loaded. Safe on any thread: fontconfig installs its configuration
    // atomically.
    return std::async(std::launch::async, [] { FcInit(); });
#else
    std::promise<void> nothingToRead;
    nothingToRead.set_value();
    return nothingToRead.get_future();
#endif
}

bool TahomaFont::makeAvailable()
{
    if (QFontDatabase::hasFamily(kFamily))
        return true;
    bool registered = false;
    for (const QString& path : candidateFiles())
        registered = registerFile(path) || registered;
    return registered && QFontDatabase::hasFamily(kFamily);
}

QStringList TahomaFont::candidateFiles()
{
    const QString besideProgram = QCoreApplication::applicationDirPath();
    // Debian's fonts-wine ships a Tahoma drawn to the same metrics as the
    // original one.
    const QString wineFonts = QStringLiteral("/usr/share/wine/fonts");
    return {besideProgram + QStringLiteral("/tahoma.ttf"), besideProgram + QStringLiteral("/tahomabd.ttf"),
            wineFonts + QStringLiteral("/tahoma.ttf"), wineFonts + QStringLiteral("/tahomabd.ttf")};
}

bool TahomaFont::registerFile(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return false;
    return QFontDatabase::addApplicationFont(path) >= 0;
}

QFont TahomaFont::regular()
{
    QFont font(kFamily);
    font.setPixelSize(kPixelSize);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont TahomaFont::bold()
{
    QFont font = regular();
    font.setBold(true);
    return font;
}

} // namespace vededa::window
