#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include <future>

namespace vededa::window {

// The window's typeface: Tahoma at 11 pixels (8 point at 96 dpi), the size the
// layout was drawn for. Where the system has no Tahoma of its own, a copy
// beside the program (on Linux also Wine's metric-compatible one) is
// registered instead, so that every caption keeps the width it was laid out
// with.
class TahomaFont {
public:
    static constexpr int kPixelSize = 11;
    static inline const QString kFamily = QStringLiteral("Tahoma");

    // Starts the font work that would otherwise lie on the way to the first
    // paint, on a thread of its own, before the application object exists:
    // reading the system's font configuration, and, where the system has no
    // Tahoma, adding a stand-in to the fonts that configuration lists. Qt
    // then finds Tahoma among the system's fonts the first time it looks, and
    // makeAvailable has nothing left to register. Wait for the result before
    // makeAvailable. Where Qt does not use fontconfig there is nothing to do
    // ahead, and makeAvailable registers the stand-in with Qt itself.
    static std::future<void> prepareAhead();

    // True when "Tahoma" can be used (already installed, or registered now).
    static bool makeAvailable();

    static QFont regular();
    static QFont bold();

    // Font files tried, in order, when the system lacks Tahoma.
    static QStringList candidateFiles();

private:
    // The stand-ins' files: the regular face, then the bold one.
    static constexpr const char* kFileNames[] = {"tahoma.ttf", "tahomabd.ttf"};

    // Where the stand-ins are looked for, in order (each system its own).
    static QStringList standInFolders();
    static bool registerFile(const QString& path);
};

} // namespace vededa::window
