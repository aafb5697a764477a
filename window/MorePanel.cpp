/*
 * Builds the option controls as direct children of the form and turns their state into the
 * SearchOptions of a search. open_ gates the results: setOpen() changes it together with the More
 * button, the controls' visibility and the form's height, and options(), problem() and
 * searchesAsYouType() read it before they look at a control. A caller should ask problem() before
 * searching, because options() silently drops a blank without a character and passes crossed
 * bounds on as they are. modeChosen() has to follow a change of mode, or the blank's controls keep
 * the enabled state of the previous one.
 */
#include "window/MorePanel.h"

#include "window/FormControls.h"
#include "window/OrderBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>

namespace vededa::window {

namespace {

// The longest bound that can be typed: far beyond any word.
constexpr int kLongestBound = 999999;

QLabel* createLabel(QWidget& form, const QString& name, const QString& caption, QWidget* buddy, const QRect& geometry)
{
    auto* label = new QLabel(caption, &form);
    label->setObjectName(name);
    label->setBuddy(buddy);
    label->setGeometry(geometry);
    // Comes after setGeometry(), which would otherwise set the width back.
    widenToFitCaption(*label);
    return label;
}

QSpinBox* createBound(QWidget& form, const QString& name, const QString& accessibleName, const QRect& geometry)
{
    auto* bound = new QSpinBox(&form);
    bound->setObjectName(name);
    bound->setAccessibleName(accessibleName);
    // The special text set below appears only at the range's minimum, so the range has to start at
    // 0.
    bound->setRange(0, kLongestBound);
    // 0 is "no bound", and says so.
    bound->setSpecialValueText(QStringLiteral("-"));
    bound->setGeometry(geometry);
    return bound;
}

// The More button: below the About button, its right edge on the right edge of
// the window's column (the entry field's and the result area's). Where a font
// draws its caption wider than the room Tahoma needs, it grows leftwards, and
// moves down off the row beside it if it would overlap it; again whenever its
// font changes.
class MoreButton final : public QToolButton {
public:
    MoreButton(QWidget& form, const QRect& place) : QToolButton(&form), place_(place) {}

    void fit()
    {
        const int width = std::max(place_.width(), sizeHint().width());
        // QRect::right() is left + width - 1, hence the + 1 that keeps the right edge still. With
        // the place (213, 100, 28, 30) and a hint 40 wide, the left edge becomes 240 + 1 - 40 =
        // 201 and the right edge stays at 240.
        QRect placed(place_.right() + 1 - width, place_.top(), width, place_.height());
        // A move down can run into a further widget, so the siblings are gone through again until
        // a whole round finds no overlap. Each move increases the top, so the loop comes to an
        // end.
        for (bool moved = true; moved;) {
            moved = false;
            for (const QWidget* other : parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                // isHidden() is asked and not isVisible(): while the form itself has not been
                // shown, its children are not visible, yet they already occupy their places.
                if (other != this && !other->isHidden() && other->geometry().intersects(placed)) {
                    placed.moveTop(other->geometry().bottom() + 1);
                    moved = true;
                }
            }
        }
        setGeometry(placed);
    }

protected:
    void changeEvent(QEvent* event) override
    {
        // The base class reacts to the new font first, so that fit() measures the size hint that
        // goes with it.
        QToolButton::changeEvent(event);
        if (event->type() == QEvent::FontChange)
            fit();
    }

private:
    // The place asked for, kept apart from the current geometry so that each fit() starts from it
    // and earlier growth or moves do not add up.
    QRect place_;
};

} // namespace

MorePanel::MorePanel(QWidget& form, QRadioButton& words, QRadioButton& fallback)
    : form_(form), words_(words), fallback_(fallback)
{
    words.setAccessibleName(QStringLiteral("Words"));
    // Below the About button, in its style.
    auto* more = new MoreButton(form, QRect(213, 100, 28, 30));
    toggle = more;
    toggle->setObjectName(QStringLiteral("SpeedButton2"));
    toggle->setText(QStringLiteral("&More"));
    toggle->setAccessibleName(QStringLiteral("More"));
    toggle->setToolTip(QStringLiteral("More options."));
    toggle->setCheckable(true);
    makeSpeedButton(*toggle);
    more->fit();
    // The panel is no QObject, so the form serves as the connection's context. The lambda holds
    // this, so the panel must stay at its address as long as the button can be toggled.
    QObject::connect(toggle, &QToolButton::toggled, &form, [this](bool open) { setOpen(open); });

    const int top = kTop;
    blank = new QCheckBox(QStringLiteral("&Blank"), &form);
    blank->setObjectName(QStringLiteral("CheckBox1"));
    blank->setAccessibleName(QStringLiteral("Blank"));
    blank->setGeometry(131, top + 2, 52, 17);
    widenToFitCaption(*blank);

    blankCharacter = new QLineEdit(QStringLiteral("?"), &form);
    blankCharacter->setObjectName(QStringLiteral("Edit2"));
    blankCharacter->setAccessibleName(QStringLiteral("Blank character"));
    blankCharacter->setMaxLength(1);
    // One byte, whatever the list's encoding: a printable ASCII character.
    blankCharacter->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[!-~]")), blankCharacter));
    blankCharacter->setAlignment(Qt::AlignCenter);
    blankCharacter->setGeometry(187, top, 24, 21);

    shortest = createBound(form, QStringLiteral("SpinEdit1"), QStringLiteral("Shortest"), QRect(77, top + 25, 48, 21));
    longest = createBound(form, QStringLiteral("SpinEdit2"), QStringLiteral("Longest"), QRect(193, top + 25, 48, 21));

    order = new OrderBox(&form);
    order->setObjectName(QStringLiteral("ComboBox1"));
    order->setAccessibleName(QStringLiteral("Order"));
    // Each item carries its ListOrder as data, which options() reads back, so the items can be
    // reworded or rearranged without a change there.
    order->addItem(QStringLiteral("As listed"), static_cast<int>(ListOrder::AsListed));
    order->addItem(QStringLiteral("Longest first"), static_cast<int>(ListOrder::LongestFirst));
    order->addItem(QStringLiteral("A to Z"), static_cast<int>(ListOrder::AToZ));
    order->setGeometry(77, top + 52, 164, 21);

    list = new OrderBox(&form);
    list->setObjectName(QStringLiteral("ComboBox2"));
    list->setAccessibleName(QStringLiteral("List"));
    list->setGeometry(77, top + 77, 164, 21);

    // Unticked at every start: the window searches on Find unless asked.
    asYouType = new QCheckBox(QStringLiteral("As you &type"), &form);
    asYouType->setObjectName(QStringLiteral("CheckBox2"));
    asYouType->setAccessibleName(QStringLiteral("As you type"));
    asYouType->setToolTip(QStringLiteral("Search whenever the query, the mode or an option changes."));
    asYouType->setGeometry(27, top + 104, 120, 17);
    widenToFitCaption(*asYouType);

    labels_ = {
        createLabel(form, QStringLiteral("Label2"), QStringLiteral("&Shortest"), shortest, QRect(27, top + 29, 46, 13)),
        createLabel(form, QStringLiteral("Label3"), QStringLiteral("&Longest"), longest, QRect(131, top + 29, 46, 13)),
        createLabel(form, QStringLiteral("Label4"), QStringLiteral("&Order"), order, QRect(27, top + 56, 46, 13)),
        createLabel(form, QStringLiteral("Label5"), QStringLiteral("L&ist"), list, QRect(27, top + 81, 46, 13)),
    };
    // controls() hands out the member pointers, so this loop must come after all of them are
    // created. It hides the Words button too, which the panel did not create.
    for (QWidget* control : controls())
        control->hide();
    for (QLabel* label : labels_)
        label->hide();
    modeChosen(SearchMode::Unscramble);
}

void MorePanel::setOpen(bool open)
{
    // setChecked() below emits toggled when the state differs, and that calls this method again;
    // open_ is updated by then, so the nested call ends here. Without the check the form's height
    // would change twice.
    if (open == open_)
        return;
    open_ = open;
    toggle->setChecked(open);
    // Words is not one of the classic modes.
    if (!open && words_.isChecked())
        fallback_.setChecked(true);
    words_.setVisible(open);
    for (QWidget* control : controls())
        control->setVisible(open);
    for (QLabel* label : labels_)
        label->setVisible(open);
    // The change is relative, so a height the form got by other means is kept: 380 grows to 512
    // and goes back to 380.
    form_.resize(form_.width(), form_.height() + (open ? kHeight : -kHeight));
}

void MorePanel::modeChosen(SearchMode mode)
{
    // Only the enabled state changes; the tick and the character stay for the next mode that takes
    // a blank.
    const bool takesBlank = modeInfo(mode).takesBlank;
    blank->setEnabled(takesBlank);
    blankCharacter->setEnabled(takesBlank);
}

SearchOptions MorePanel::options(SearchMode mode) const
{
    SearchOptions options;
    if (!open_)
        return options;
    const QByteArray character = blankCharacter->text().toLatin1();
    // An empty field gives an array of size 0, and the blank then stays unset.
    if (modeInfo(mode).takesBlank && blank->isChecked() && character.size() == 1)
        options.blank = character[0];
    options.lengths.min = static_cast<std::size_t>(shortest->value());
    // Shortest is stored even at 0, which excludes no length, but Longest at 0 means no bound and
    // must leave the default max in place.
    if (longest->value() > 0)
        options.lengths.max = static_cast<std::size_t>(longest->value());
    options.order = static_cast<ListOrder>(order->currentData().toInt());
    return options;
}

std::optional<MorePanel::Problem> MorePanel::problem(SearchMode mode) const
{
    if (!open_)
        return std::nullopt;
    if (modeInfo(mode).takesBlank && blank->isChecked() && blankCharacter->text().isEmpty())
        return Problem{
            QStringLiteral("Blank is ticked but has no character: type the one a blank stands for, or untick Blank."),
            blankCharacter};
    // Equal bounds are allowed. With Shortest at 5, a Longest of 5 or 0 passes and a Longest of 4
    // is reported.
    if (longest->value() > 0 && shortest->value() > longest->value())
        return Problem{QStringLiteral("Shortest (%1) is above Longest (%2): nothing can match.")
                           .arg(shortest->value())
                           .arg(longest->value()),
                       shortest};
    return std::nullopt;
}

std::vector<QWidget*> MorePanel::controls() const
{
    // The constructor and setOpen() go through this list, so an option missing from it would not
    // be hidden and shown with the panel.
    return {&words_, blank, blankCharacter, shortest, longest, order, list, asYouType};
}

bool MorePanel::searchesAsYouType() const
{
    // Closing the panel leaves the tick alone, so opening it again brings searching while typing
    // back.
    return open_ && asYouType->isChecked();
}

} // namespace vededa::window
