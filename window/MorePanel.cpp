#include "window/MorePanel.h"

#include "window/FormControls.h"
#include "window/OrderBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>
#include <string>
#include <utility>
#include <variant>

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
    widenToFitCaption(*label);
    return label;
}

// A field of letters (Has, Lacks): any characters, each counted as the
// search counts them.
QLineEdit* createLetters(QWidget& form, const QString& name, const QString& accessibleName, const QString& tip,
                         const QRect& geometry)
{
    auto* letters = new QLineEdit(&form);
    letters->setObjectName(name);
    letters->setAccessibleName(accessibleName);
    letters->setToolTip(tip);
    letters->setGeometry(geometry);
    return letters;
}

QSpinBox* createBound(QWidget& form, const QString& name, const QString& accessibleName, const QRect& geometry)
{
    auto* bound = new QSpinBox(&form);
    bound->setObjectName(name);
    bound->setAccessibleName(accessibleName);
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
        QRect placed(place_.right() + 1 - width, place_.top(), width, place_.height());
        for (bool moved = true; moved;) {
            moved = false;
            for (const QWidget* other : parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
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
        QToolButton::changeEvent(event);
        if (event->type() == QEvent::FontChange)
            fit();
    }

private:
    QRect place_;
};

} // namespace

MorePanel::MorePanel(QWidget& form, std::vector<QRadioButton*> modes, QRadioButton& fallback)
    : form_(form), modes_(std::move(modes)), fallback_(fallback)
{
    for (QRadioButton* mode : modes_)
        mode->setAccessibleName(QString(mode->text()).remove(QLatin1Char('&')));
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
    QObject::connect(toggle, &QToolButton::toggled, &form, [this](bool open) { setOpen(open); });

    // Row by row, 25 pixels apart: the panel's modes (placed by the form),
    // then the blank and As you type, the bounds, the letters, the order
    // and the list.
    const int top = kTop;
    const int row = 25;
    blank = new QCheckBox(QStringLiteral("&Blank"), &form);
    blank->setObjectName(QStringLiteral("CheckBox1"));
    blank->setAccessibleName(QStringLiteral("Blank"));
    blank->setGeometry(27, top + row + 2, 52, 17);
    widenToFitCaption(*blank);

    blankCharacter = new QLineEdit(QStringLiteral("?"), &form);
    blankCharacter->setObjectName(QStringLiteral("Edit2"));
    blankCharacter->setAccessibleName(QStringLiteral("Blank character"));
    // One byte, whatever the list's encoding: a printable ASCII character.
    makePrintableCharacterField(*blankCharacter);
    blankCharacter->setAlignment(Qt::AlignCenter);
    blankCharacter->setGeometry(83, top + row, 24, 21);

    // Unticked at every start: the window searches on Find unless asked.
    asYouType = new QCheckBox(QStringLiteral("As you &type"), &form);
    asYouType->setObjectName(QStringLiteral("CheckBox2"));
    asYouType->setAccessibleName(QStringLiteral("As you type"));
    asYouType->setToolTip(QStringLiteral("Search whenever the query, the mode or an option changes."));
    asYouType->setGeometry(131, top + row + 2, 110, 17);
    widenToFitCaption(*asYouType);

    shortest
        = createBound(form, QStringLiteral("SpinEdit1"), QStringLiteral("Shortest"), QRect(77, top + 2 * row, 48, 21));
    longest
        = createBound(form, QStringLiteral("SpinEdit2"), QStringLiteral("Longest"), QRect(193, top + 2 * row, 48, 21));

    has = createLetters(form, QStringLiteral("Edit3"), QStringLiteral("Has"),
                        QStringLiteral("Only words that hold each of these letters, at least as often as typed here."),
                        QRect(77, top + 3 * row, 164, 21));
    lacks = createLetters(form, QStringLiteral("Edit4"), QStringLiteral("Lacks"),
                          QStringLiteral("Only words that hold none of these letters."),
                          QRect(77, top + 4 * row, 164, 21));

    order = new OrderBox(&form);
    order->setObjectName(QStringLiteral("ComboBox1"));
    order->setAccessibleName(QStringLiteral("Order"));
    order->addItem(QStringLiteral("As listed"), static_cast<int>(ListOrder::AsListed));
    order->addItem(QStringLiteral("Longest first"), static_cast<int>(ListOrder::LongestFirst));
    order->addItem(QStringLiteral("A to Z"), static_cast<int>(ListOrder::AToZ));
    order->setGeometry(77, top + 5 * row, 164, 21);

    list = new OrderBox(&form);
    list->setObjectName(QStringLiteral("ComboBox2"));
    list->setAccessibleName(QStringLiteral("List"));
    list->setGeometry(77, top + 6 * row, 164, 21);

    // Each label sits 4 pixels below its field's top, as the text in the
    // field does.
    const auto labelAt = [top](int left, int rowIndex) { return QRect(left, top + rowIndex * row + 4, 46, 13); };
    labels_ = {
        createLabel(form, QStringLiteral("Label2"), QStringLiteral("&Shortest"), shortest, labelAt(27, 2)),
        createLabel(form, QStringLiteral("Label3"), QStringLiteral("&Longest"), longest, labelAt(131, 2)),
        createLabel(form, QStringLiteral("Label6"), QStringLiteral("&Has"), has, labelAt(27, 3)),
        createLabel(form, QStringLiteral("Label7"), QStringLiteral("L&acks"), lacks, labelAt(27, 4)),
        createLabel(form, QStringLiteral("Label4"), QStringLiteral("&Order"), order, labelAt(27, 5)),
        createLabel(form, QStringLiteral("Label5"), QStringLiteral("L&ist"), list, labelAt(27, 6)),
    };
    for (QWidget* control : controls())
        control->hide();
    for (QLabel* label : labels_)
        label->hide();
    modeChosen(SearchMode::Unscramble);
}

void MorePanel::setOpen(bool open)
{
    if (open == open_)
        return;
    open_ = open;
    toggle->setChecked(open);
    // The panel's modes are not among the classic ones.
    if (!open && std::any_of(modes_.begin(), modes_.end(), [](const QRadioButton* mode) { return mode->isChecked(); }))
        fallback_.setChecked(true);
    for (QWidget* control : controls())
        control->setVisible(open);
    for (QLabel* label : labels_)
        label->setVisible(open);
    growDownwardsOnScreen(form_, open ? kHeight : -kHeight);
}

void MorePanel::modeChosen(SearchMode mode)
{
    const bool takesBlank = modeInfo(mode).takesBlank;
    blank->setEnabled(takesBlank);
    blankCharacter->setEnabled(takesBlank);
}

std::optional<SearchOptions> MorePanel::options(SearchMode mode, ListEncoding encoding) const
{
    SearchOptions options;
    if (!open_)
        return options;
    const QByteArray character = blankCharacter->text().toLatin1();
    if (modeInfo(mode).takesBlank && blank->isChecked() && character.size() == 1)
        options.blank = character[0];
    options.lengths.min = static_cast<std::size_t>(shortest->value());
    if (longest->value() > 0)
        options.lengths.max = static_cast<std::size_t>(longest->value());
    options.order = static_cast<ListOrder>(order->currentData().toInt());

    const std::optional<QByteArray> had = bytesOf(trimmedLikeFind(has->text()), encoding);
    if (!had)
        return std::nullopt; // a character no entry of this list can hold
    options.has = had->toStdString();
    for (const char32_t lacked : trimmedLikeFind(lacks->text()).toUcs4()) {
        if (const std::optional<QByteArray> bytes = bytesOf(QString::fromUcs4(&lacked, 1), encoding))
            options.lacks += bytes->toStdString();
    }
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
    if (longest->value() > 0 && shortest->value() > longest->value())
        return Problem{QStringLiteral("Shortest (%1) is above Longest (%2): nothing can match.")
                           .arg(shortest->value())
                           .arg(longest->value()),
                       shortest};
    return std::nullopt;
}

std::vector<QWidget*> MorePanel::controls() const
{
    std::vector<QWidget*> controls(modes_.begin(), modes_.end());
    controls.insert(controls.end(), {blank, blankCharacter, asYouType, shortest, longest, has, lacks, order, list});
    return controls;
}

bool MorePanel::searchesAsYouType() const
{
    return open_ && asYouType->isChecked();
}

} // namespace vededa::window
