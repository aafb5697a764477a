#include "window/ModeButton.h"

namespace vededa::window {

ModeButton::ModeButton(const QString& caption, QWidget* parent) : QRadioButton(caption, parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void ModeButton::focusInEvent(QFocusEvent* event)
{
    // QAbstractButton's own handler is where the siblings lose Tab focus;
    // going straight to QWidget's keeps every button reachable.
    QWidget::focusInEvent(event);
}

} // namespace vededa::window
