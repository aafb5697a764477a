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

// Runs `handler`; a failure it throws is shown in the error box (its text, or
// a general one for what is not a std::exception) and goes no further. Returns
// whether the handler finished.
template <class Handler>
bool showingErrors(Handler&& handler)
{
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        showErrorMessage(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        showErrorMessage(QStringLiteral("An unexpected error occurred."));
    }
    return false;
}

// The nine lines of the About box, one per entry.
QStringList aboutLines();
QString aboutText();

} // namespace vededa::window
