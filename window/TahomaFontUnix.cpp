// Tahoma on Linux and other Unix desktops: not a font of the system, so a
// stand-in is looked for beside the program, then in Debian's fonts-wine,
// which ships a Tahoma drawn to the same metrics as the original.

#include "window/TahomaFont.h"

#include "search/Platform.h"

#include <QCoreApplication>

#ifdef VEDEDA_HAVE_FONTCONFIG
#  include <fontconfig/fontconfig.h>

#  include <exception>
#  include <filesystem>
#  include <system_error>
#endif

namespace vededa::window {

namespace {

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

void addStandInsToFontconfig(const char* const (&fileNames)[2])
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
        for (const char* name : fileNames) {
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
            addStandInsToFontconfig(kFileNames);
    });
#else
    std::promise<void> nothingToRead;
    nothingToRead.set_value();
    return nothingToRead.get_future();
#endif
}

QStringList TahomaFont::standInFolders()
{
    return {QCoreApplication::applicationDirPath(), QString::fromLatin1(kWineFonts)};
}

} // namespace vededa::window
