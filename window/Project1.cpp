// vededa: the word-puzzle aid's window. Sets the title, creates the main
// window (which loads the word list, or says it is missing and ends the
// program), then runs the event loop until the window is closed.

#include "search/WordListLoader.h"
#include "window/ApplicationSetup.h"
#include "window/MessageBoxes.h"
#include "window/Unit1.h"

#include <QApplication>

#include <exception>
#include <filesystem>

namespace {
constexpr int kExitNoWordList = 1;
}

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    vededa::window::setUpApplication();

    // Where the system cannot tell the program's folder, the list cannot be
    // looked for: say so and end, as for a missing list.
    std::filesystem::path wordListPath;
    try {
        wordListPath = vededa::defaultWordListPath();
    } catch (const std::exception& error) {
        vededa::window::showErrorMessage(QString::fromUtf8(error.what()));
        return kExitNoWordList;
    }

    TForm1 form(wordListPath);
    Form1 = &form;
    if (form.endedAtCreation())
        return kExitNoWordList;
    form.show();
    const int status = QApplication::exec();
    Form1 = nullptr;
    return status;
}
