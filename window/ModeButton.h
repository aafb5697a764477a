#pragma once

#include <QRadioButton>

namespace vededa::window {

// A mode choice. All of them share the window as parent and so form one
// group with exactly one checked, yet each stays a Tab stop of its own: Qt
// would otherwise take the unchecked buttons of a group out of the Tab
// order as soon as one of them gains the focus.
class ModeButton : public QRadioButton {
public:
    ModeButton(const QString& caption, QWidget* parent);

protected:
    void focusInEvent(QFocusEvent* event) override;
};

} // namespace vededa::window
