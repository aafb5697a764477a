// vededa: the word-puzzle aid's window. Sets the title, creates the main
// window (which loads the word list, or says it is missing and ends the
// program), then runs the event loop until the window is closed.

#include "window/ApplicationSetup.h"
#include "window/Unit1.h"

#include <QApplication>

namespace {
constexpr int kExitNoWordList = 1;
}

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    vededa::window::setUpApplication();

    TForm1 form;
    Form1 = &form;
    if (form.endedAtCreation())
        return kExitNoWordList;
    form.show();
    const int status = QApplication::exec();
    Form1 = nullptr;
    return status;
}
