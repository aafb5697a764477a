// vededa [WORDLIST]: the word-puzzle aid's window. Sets the title, creates the
// main window (which loads the word list, or says it is missing and ends the
// program), then runs the event loop until the window is closed.

#include "search/Platform.h"
#include "window/Application.h"
#include "window/ApplicationSetup.h"
#include "window/LevelLoad.h"
#include "window/MessageBoxes.h"
#include "window/TahomaFont.h"
#include "window/Unit1.h"
#include "window/WordListLoad.h"

#include <QApplication>
#ifdef VEDEDA_HAVE_QT_DBUS
#  include <QDBusConnection>
#endif

#include <cstddef>
#include <cstdio>
#include <exception>
#include <future>
#include <string>
#include <vector>

namespace {

constexpr int kExitNoWordList = 1;
constexpr int kExitUsage = 2;

int usageError(const QString& problem)
{
    const QString text = problem + QStringLiteral("\nUsage: vededa [--] [WORDLIST]");
    std::fprintf(stderr, "vededa: %s\n", qPrintable(text));
    vededa::window::showErrorMessage(text);
    return kExitUsage;
}

} // namespace

int main(int argc, char* argv[])
{
    // The first thing on the way to the window that needs no Qt: done while
    // the application object connects to the display and loads its plugins.
    std::future<void> fontsPrepared = vededa::window::TahomaFont::prepareAhead();
    // The command line as UTF-8 on Windows (argv there is in the ANSI code
    // page, which loses a list's name outside it), as bytes elsewhere. Qt
    // reads its options wherever they stand, so it is shown only the part
    // before "--"; its options are ASCII, the same in either form.
    std::vector<std::string> commandLine = vededa::platform::commandLineArguments(argc, argv);
    if (commandLine.empty())
        commandLine.emplace_back("vededa");
    std::vector<char*> qtArgv;
    std::vector<std::string> afterDashes;
    for (std::size_t i = 0; i < commandLine.size(); ++i) {
        if (i > 0 && commandLine[i] == "--") {
            afterDashes.assign(commandLine.begin() + static_cast<std::ptrdiff_t>(i) + 1, commandLine.end());
            break;
        }
        qtArgv.push_back(commandLine[i].data());
    }
    int qtArgc = static_cast<int>(qtArgv.size());
    qtArgv.push_back(nullptr);
    vededa::window::Application application(qtArgc, qtArgv.data());
    // Qt's screen-reader support connects to the session bus, and waits for
    // it, the first time a widget reports a change, which building the window
    // does at once. Connecting meanwhile on another thread takes that wait off
    // the way to the window; the connection is shared, so it is made once.
#ifdef VEDEDA_HAVE_QT_DBUS
    const auto sessionBus = std::async(std::launch::async, [] { QDBusConnection::sessionBus(); });
#endif
    // What Qt left of the part before "--" once it took its own options.
    const std::vector<std::string> arguments(qtArgv.begin() + 1, qtArgv.begin() + qtArgc);
    fontsPrepared.wait();
    vededa::window::setUpApplication();

    // Where the system cannot tell the program's folder, the default list
    // cannot be looked for: say so and end, as for a missing list.
    vededa::window::WordListRequest request;
    try {
        request = vededa::window::requestedWordList(arguments, afterDashes);
    } catch (const std::exception& error) {
        vededa::window::showErrorMessage(vededa::window::errorText(error));
        return kExitNoWordList;
    }
    if (!request.choice)
        return usageError(request.usageProblem);
    // Started before the window is built, so the list is read meanwhile.
    vededa::window::WordListLoad load(std::move(*request.choice));
    // The level table for the More panel's options once the window has
    // been painted (LevelLoad: it would slow the window down meanwhile).
    vededa::window::LevelLoad levels(std::nullopt, vededa::window::LevelLoad::Start::Later);

    TForm1 Form1(std::move(load), std::move(levels));
    if (Form1.endedAtCreation())
        return kExitNoWordList;
    Form1.show();
    return QApplication::exec();
}
