#pragma once

#include <QLineEdit>

class QKeyEvent;

namespace vededa::window {

// The character a key handler of the form sees for `event`: Enter (either
// key) as a carriage return; with Ctrl, Shift or Alt held it is another key,
// not a carriage return (the keypad's own flag does not count). Other keys
// are not the handlers' to see: 0.
char typedCharacter(const QKeyEvent& event);

// A single-line entry with no practical length limit that selects its whole
// text whenever it gains the focus other than by a mouse click (Tab, Shift+Tab,
// a mnemonic, or the program moving the focus here), so that typing replaces
// the previous query. A click keeps the caret where the user put it, and so
// does coming back to the window or closing a context menu, which return the
// focus rather than move it.
class EntryField : public QLineEdit {
public:
    explicit EntryField(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
};

} // namespace vededa::window
