#pragma once

#include <QRect>
#include <QString>

class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace vededa::window {

// The kinds of control the form is drawn with, made to look and behave as the
// classic desktop's do. Where each goes is the form's business (Unit1).

// A caption must never be cut off, even where a fallback font is wider than
// Tahoma: the control then grows to the right, into the gap beside it.
void widenToFitCaption(QWidget& control);

// A sunken strip (a bevelled panel with nothing in it).
QFrame* createStrip(QWidget* parent, const QString& name, const QRect& geometry);

// A push button that is never a default button: Enter in the entry field is
// the form's to handle, not a dialog's.
QPushButton* createPushButton(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry);

// A flat tool button that takes no focus, its caption bold and navy.
void makeSpeedButton(QToolButton& button);

// Puts `window` in the middle of its screen's free area.
void centreOnScreen(QWidget& window);
// Gives `window` the height `height`, growing or shrinking downwards; where
// it would then reach below its screen's free area, it moves up as far as
// it must (never above that area's top).
void resizeDownwardsOnScreen(QWidget& window, int height);
// Grows `window` downwards by `by` pixels (shrinks it, for a negative `by`)
// as resizeDownwardsOnScreen does, and its minimum height with it: what it
// shows there is part of the smallest it may be made.
void growDownwardsOnScreen(QWidget& window, int by);

// A field of at most one printable ASCII character (! to ~), one byte in any
// list's encoding. The rule holds however the text is set: typed, pasted,
// dropped, by the program or through the accessibility interface (a screen
// reader's or a test tool's editing); text that breaks it is refused, and the
// field keeps what it held.
void makePrintableCharacterField(QLineEdit& field);

// A plain multi-line text area with both scroll bars and a flat border, where
// Tab moves on to the next control instead of typing a tab.
void makeResultArea(QPlainTextEdit& area);

} // namespace vededa::window
