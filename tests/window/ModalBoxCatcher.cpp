/*
 * Every 5 ms a timer looks for an active modal message box, notes what it shows and closes it; the
 * box's own event loop keeps the timer firing while its caller waits.
 */
#include "tests/window/ModalBoxCatcher.h"

#include <QAbstractButton>
#include <QApplication>

namespace vededa::testing_support {

ModalBoxCatcher::ModalBoxCatcher()
{
    poll_.setInterval(5);
    connect(&poll_, &QTimer::timeout, this, [this] { dismissShownBox(); });
    poll_.start();
}

void ModalBoxCatcher::dismissShownBox()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible())
        return;
    boxes_.append({box->windowTitle(), box->text(), box->icon(), box->standardButtons(), box->textFormat(),
                   box->parentWidget() != nullptr});
    // Without an OK button, reject() closes it.
    if (QAbstractButton* ok = box->button(QMessageBox::Ok))
        ok->click();
    else
        box->reject();
}

} // namespace vededa::testing_support
