#pragma once

#include <QMessageBox>
#include <QString>

namespace vededa::window {

// Modal boxes captioned with the program's title, one OK button, centred on
// the screen (they have no parent window, so none shifts them).
void showPlainMessage(const QString& text);
void showErrorMessage(const QString& text);
void showMessageBox(QMessageBox::Icon icon, const QString& text);

// The nine lines of the About box, one per entry.
QStringList aboutLines();
QString aboutText();

} // namespace vededa::window
