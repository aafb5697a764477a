#include "window/FormControls.h"

#include "window/TahomaFont.h"

#include <QFrame>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTextOption>
#include <QToolButton>

#include <algorithm>

namespace vededa::window {

void widenToFitCaption(QWidget& control)
{
    const int needed = control.sizeHint().width();
    if (needed > control.width())
        control.resize(needed, control.height());
}

QFrame* createStrip(QWidget* parent, const QString& name, const QRect& geometry)
{
    auto* strip = new QFrame(parent);
    strip->setObjectName(name);
    strip->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    strip->setLineWidth(1);
    strip->setFocusPolicy(Qt::NoFocus);
    strip->setGeometry(geometry);
    return strip;
}

QPushButton* createPushButton(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setGeometry(geometry);
    return button;
}

void makeSpeedButton(QToolButton& button)
{
    button.setAutoRaise(true);
    button.setFocusPolicy(Qt::NoFocus);
    button.setFont(TahomaFont::bold());
    QPalette navy = button.palette();
    navy.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    button.setPalette(navy);
}

void centreOnScreen(QWidget& window)
{
    const QScreen* const screen = window.screen();
    if (screen == nullptr)
        return;
    QRect placed = window.rect();
    placed.moveCenter(screen->availableGeometry().center());
    window.move(placed.topLeft());
}

void resizeDownwardsOnScreen(QWidget& window, int height)
{
    // The frame (title bar, borders) as it is now, before the resize.
    const QRect frame = window.frameGeometry();
    const int frameHeight = frame.height() - window.height() + height;
    window.resize(window.width(), height);
    const QScreen* const screen = window.screen();
    if (screen == nullptr || !window.isVisible())
        return;
    const QRect room = screen->availableGeometry();
    const int below = frame.top() + frameHeight - 1 - room.bottom();
    const int rise = std::min(below, frame.top() - room.top());
    if (rise > 0)
        window.move(frame.left(), frame.top() - rise);
}

void growDownwardsOnScreen(QWidget& window, int by)
{
    // Lowered before the window shrinks, raised once it has grown: never above
    // the height the window has.
    const int minimum = window.minimumHeight() + by;
    if (by < 0)
        window.setMinimumHeight(minimum);
    resizeDownwardsOnScreen(window, window.height() + by);
    if (by > 0)
        window.setMinimumHeight(minimum);
}

void makePrintableCharacterField(QLineEdit& field)
{
    field.setMaxLength(1);
    field.setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[!-~]")), &field));
    // Typing, pasting and dropping are held to the validator by the field
    // itself; setText is not, nor is the accessibility interface's editing
    // (AT-SPI's SetTextContents and InsertText). Whatever breaks the rule is
    // undone here, whichever way it came.
    QObject::connect(&field, &QLineEdit::textChanged, &field,
                     [&field, kept = field.text()](const QString& text) mutable {
                         if (text.isEmpty() || field.hasAcceptableInput())
                             kept = text;
                         else
                             field.setText(kept);
                     });
}

void makeResultArea(QPlainTextEdit& area)
{
    area.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Wrap at the area's width wherever the line reaches it. Looking for a
    // word boundary first (Qt's default) makes a long line without blanks
    // cost time that grows much faster than its length: 64 KiB took a second,
    // 256 KiB fifteen.
    area.setWordWrapMode(QTextOption::WrapAnywhere);
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A flat one-pixel border rather than a sunken bevel.
    area.setFrameStyle(QFrame::Box | QFrame::Plain);
    area.setLineWidth(1);
    QPalette border = area.palette();
    border.setColor(QPalette::WindowText, border.color(QPalette::Dark));
    area.setPalette(border);
    // Tab leaves the result area like any other control instead of typing a tab.
    area.setTabChangesFocus(true);
}

} // namespace vededa::window
