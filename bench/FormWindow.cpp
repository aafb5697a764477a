// The second yardstick for the window's start-up: a Qt Widgets program that
// shows a window of the main window's size holding the same kinds of
// controls in the same places (entry field, mode buttons, push buttons,
// label, result area, status bar), built the plain Qt way and nothing else:
// no word list, no font of its own, no work moved to other threads. It shows
// what Qt itself takes to bring such a window up.
//
//   vededa-form-window

#include "window/FormModes.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolButton>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Form window"));
    window.resize(268, 409);

    for (const int top : {7, 369}) {
        auto* strip = new QFrame(&window);
        strip->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        strip->setGeometry(27, top, 214, 9);
    }
    (new QLineEdit(&window))->setGeometry(27, 29, 214, 21);
    // The mode buttons of the window as it starts: those on the form itself
    // (the More panel's lie below).
    for (const vededa::window::FormMode& row : vededa::window::kFormModes) {
        if (row.shownOn == vededa::window::ShownOn::Form)
            (new QRadioButton(QString::fromUtf8(row.caption), &window))->setGeometry(row.geometry);
    }
    auto* about = new QToolButton(&window);
    about->setText(QStringLiteral("?"));
    about->setGeometry(213, 65, 28, 30);
    (new QPushButton(QStringLiteral("&Find"), &window))->setGeometry(27, 137, 75, 25);
    (new QPushButton(QStringLiteral("E&xit"), &window))->setGeometry(147, 137, 75, 25);
    (new QLabel(QStringLiteral("Result"), &window))->setGeometry(31, 174, 30, 13);
    (new QPlainTextEdit(&window))->setGeometry(27, 193, 214, 168);
    (new QStatusBar(&window))->setGeometry(0, 389, 268, 20);

    window.show();
    return QApplication::exec();
}
