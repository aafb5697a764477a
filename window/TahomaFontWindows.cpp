// Tahoma on Windows: one of the system's own fonts, which Qt finds through
// the system when it first looks, so nothing is read ahead. Only a copy
// beside the program is tried as a stand-in (where a system lacks it, or on
// Qt's offscreen platform, which sees no system fonts on Windows).

#include "window/TahomaFont.h"

#include <QCoreApplication>

namespace vededa::window {

std::future<void> TahomaFont::prepareAhead()
{
    std::promise<void> nothingToRead;
    nothingToRead.set_value();
    return nothingToRead.get_future();
}

QStringList TahomaFont::standInFolders()
{
    return {QCoreApplication::applicationDirPath()};
}

} // namespace vededa::window
