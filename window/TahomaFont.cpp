#include "window/TahomaFont.h"

#include "search/Platform.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontDatabase>

#ifdef VEDEDA_HAVE_FONTCONFIG
#  include <fontconfig/fontconfig.h>

#  include <exception>
#  include <filesystem>
#  include <system_error>
#endif

namespace vededa::window {

namespace {

// The stand-ins for a missing Tahoma: the regular face, then the bold one,
// first from the program's own folder, then from Debian's fonts-wine, which
// ships a Tahoma drawn to the same metrics as the original.
constexpr const char* kFileNames[] = {"tahoma.ttf", "tahomabd.ttf"};
constexpr const char* kWineFonts = "/usr/share/wine/fonts";

#ifdef VEDEDA_HAVE_FONTCONFIG

bool fontconfigHasFamily(const char* family)
{
    FcPattern* pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family, nullptr);
    FcObjectSet* properties = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = pattern != nullptr && properties != nullptr ? FcFontList(nullptr, pattern, properties) : nullptr;
    const bool found = fonts != nullptr && fonts->nfont > 0;
    if (fonts != nullptr)
        FcFontSetDestroy(fonts);
    if (properties != nullptr)
        FcObjectSetDestroy(properties);
    if (pattern != nullptr)
        FcPatternDestroy(pattern);
    return found;
}

void addStandInsToFontconfig()
{
    std::filesystem::path programFolder;
    try {
        programFolder = platform::executableDirectory();
    } catch (const std::exception&) {
        // Without the program's folder only Wine's copy is looked for; the
        // window itself says why the folder is missing when it needs it.
    }
    for (const std::filesystem::path& folder : {programFolder, std::filesystem::path(kWineFonts)}) {
        if (folder.empty())
            continue;
        for (const char* name : kFileNames) {
            const std::filesystem::path file = folder / name;
            std::error_code error;
            if (std::filesystem::is_regular_file(file, error))
                FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(file.c_str()));
        }
    }
}

#endif

} // namespace

std::future<void> TahomaFont::prepareAhead()
{
#ifdef VEDEDA_HAVE_FONTCONFIG
    // Safe on any thread: fontconfig installs its configuration atomically,
    // and nothing else uses fontconfig until the main thread waits for this.
    // The stand-in goes into the configuration's own application fonts, the
    // set Qt's addApplicationFont adds to as well, so Qt lists it with the
    // system's fonts; done through Qt, it cost a few milliseconds on the way
    // to the first paint and made Qt list every font twice.
    return std::async(std::launch::async, [] {
        FcInit();
        if (!fontconfigHasFamily("Tahoma"))
            addStandInsToFontconfig();
    });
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
    QStringList files;
    for (const QString& folder : {QCoreApplication::applicationDirPath(), QString::fromLatin1(kWineFonts)}) {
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
