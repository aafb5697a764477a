// The yardstick for the window's start-up: a Qt Widgets program that shows an
// empty window of the main window's size and does nothing else.
//
//   vededa-empty-window

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Empty window"));
    window.resize(268, 409);
    window.show();
    return QApplication::exec();
}
