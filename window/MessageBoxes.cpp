#include "window/MessageBoxes.h"

#include "window/ApplicationSetup.h"

namespace vededa::window {

void showMessageBox(QMessageBox::Icon icon, const QString& text)
{
    // A box may come before the main window was ever painted.
    setUpApplicationIcon();
    QMessageBox box(icon, applicationTitle(), text, QMessageBox::Ok);
    // File names and list lines are shown as they are, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void showPlainMessage(const QString& text)
{
    showMessageBox(QMessageBox::NoIcon, text);
}

void showErrorMessage(const QString& text)
{
    showMessageBox(QMessageBox::Critical, text);
}

QString errorText(const std::exception& error)
{
    return QString::fromUtf8(error.what());
}

QStringList aboutLines()
{
    return {
        QString(),
        applicationTitle(),
        QString(),
        QStringLiteral("For instruction follow the readme.txt."),
        QStringLiteral("With thanks to an earlier freeware word tool and its author, who inspired it."),
        QString(49, QLatin1Char('-')),
        QStringLiteral("The Vededa Rado Riri developers."),
        QStringLiteral("Report issues through the project's issue tracker."),
        QStringLiteral("15 December 2026."),
    };
}

QString aboutText()
{
    // The message box breaks lines at LF.
    return aboutLines().join(QLatin1Char('\n'));
}

} // namespace vededa::window
