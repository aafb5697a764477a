/*
 * Wraps Qt's event delivery in a try block, so that a handler's exception ends in a message.
 */
#include "window/Application.h"

#include "window/MessageBoxes.h"

#include <QEvent>

#include <exception>

namespace vededa::window {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        showErrorMessage(errorText(error));
    } catch (...) {
        showErrorMessage(QStringLiteral("An unexpected error occurred."));
    }
    // A close event starts out accepted, so returning false alone would not keep the window open.
    event->ignore();
    return false;
}

} // namespace vededa::window
