#pragma once

#include <QApplication>

namespace vededa::window {

// The application object of the window program, and the one place where a
// handler's failure is caught: an error thrown by any handler (a click, a
// key, the close, an event handled during a search) is shown in the error box
// and the event counts as not handled (a failed close leaves the window
// open); the program then goes on, instead of the error ending it from inside
// Qt's event loop.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace vededa::window
