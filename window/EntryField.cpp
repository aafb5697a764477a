#include "window/EntryField.h"

#include <QFocusEvent>
#include <QKeyEvent>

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

char typedCharacter(const QKeyEvent& event)
{
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    if (enter && (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
        return '\r';
    return 0;
}

} // namespace vededa::window
