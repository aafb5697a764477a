#include "window/EntryField.h"

#include <QFocusEvent>

#include <limits>

namespace vededa::window {

EntryField::EntryField(QWidget* parent) : QLineEdit(parent)
{
    // Qt caps a line edit at 32767 characters by default; a pasted query may be
    // longer than that.
    setMaxLength(std::numeric_limits<int>::max());
}

void EntryField::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    switch (event->reason()) {
    case Qt::MouseFocusReason:
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason: break;
    default: selectAll(); break;
    }
}

} // namespace vededa::window
