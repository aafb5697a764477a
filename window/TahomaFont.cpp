/*
 * Looks the family up in Qt, registers the candidate files only when it is missing, and builds
 * both faces from one regular font.
 */
#include "window/TahomaFont.h"

#include <QFileInfo>
#include <QFontDatabase>

namespace vededa::window {

// prepareAhead and standInFolders depend on how the system finds its fonts:
// TahomaFontUnix.cpp (fontconfig) and TahomaFontWindows.cpp.

bool TahomaFont::makeAvailable()
{
    if (QFontDatabase::hasFamily(kFamily))
        return true;
    bool registered = false;
    // registerFile stands left of ||, so one success does not end the attempts: the bold file is
    // still registered after the regular one.
    for (const QString& path : candidateFiles())
        registered = registerFile(path) || registered;
    // A file can load yet carry another family name, so Qt is asked again.
    return registered && QFontDatabase::hasFamily(kFamily);
}

QStringList TahomaFont::candidateFiles()
{
    QStringList files;
    for (const QString& folder : standInFolders()) {
        for (const char* name : kFileNames)
            files.push_back(folder + QLatin1Char('/') + QLatin1String(name));
    }
    return files;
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
    // Steers Qt towards a sans-serif substitute when the family is missing.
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
