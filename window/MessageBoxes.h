#pragma once

#include <QMessageBox>
#include <QString>

#include <exception>

namespace vededa::window {

// Modal boxes captioned with the program's title, one OK button, centred on
// the screen (they have no parent window, so none shifts them).
void showPlainMessage(const QString& text);
void showErrorMessage(const QString& text);
void showMessageBox(QMessageBox::Icon icon, const QString& text);

// What the user is told of a failure: its text, which this program's own
// errors and the system's reasons in them write in UTF-8.
QString errorText(const std::exception& error);

// The nine lines of the About box, one per entry.
QStringList aboutLines();
QString aboutText();

} // namespace vededa::window
