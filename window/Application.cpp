#include "window/Application.h"

#include "window/MessageBoxes.h"

#include <QEvent>

namespace vededa::window {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    if (showingErrors([&] { handled = QApplication::notify(receiver, event); }))
        return handled;
    event->ignore();
    return false;
}

} // namespace vededa::window
