#include "window/MorePanel.h"

#include "search/PhraseSearch.h"
#include "search/WordLevels.h"
#include "window/FormControls.h"
#include "window/OrderBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QToolButton>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <variant>

namespace vededa::window {

namespace {

// The longest bound that can be typed: far beyond any word.
constexpr int kLongestBound = 999999;
// The most words a phrase may be asked to have: beyond any phrase a puzzle
// asks for (a query of fewer letters is told why in the status line).
constexpr int kMostPhraseWords = 99;

// How common a word must be: at most one of these levels (WordLevels.h;
// SCOWL's sizes, 10 the commonest words, 95 the rarest), or any word.
struct CommonStep {
    const char* name;
    WordLevel level;
};
constexpr CommonStep kCommonSteps[] = {
    {"Very common", 20}, {"Common", 35}, {"Everyday", 50}, {"Less common", 70}, {"Rare", 80},
};

QString levelsTip()
{
    return QStringLiteral("How common a word must be, by its level in SCOWL: from 10, the commonest words, to 95, "
                          "the rarest.");
}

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

    // Row by row (Row): the panel's modes (placed by the form), then the
    // word count of Phrases, the blank and As you type, the bounds, the
    // letters, the word a phrase holds, the order and the list.
    const auto at = [](Row row, int left, int width, int height = 21, int down = 0) {
        return QRect(left, rowTop(row) + down, width, height);
    };
    phraseWords = new QSpinBox(&form);
    phraseWords->setObjectName(QStringLiteral("SpinEdit3"));
    phraseWords->setAccessibleName(QStringLiteral("Up to"));
    phraseWords->setToolTip(QStringLiteral("The most words a phrase may have."));
    phraseWords->setRange(1, kMostPhraseWords);
    phraseWords->setValue(static_cast<int>(PhraseLimits::kDefaultWords));
    phraseWords->setGeometry(at(Row::Phrases, 167, 74));
    const auto countWords = [this](int words) {
        phraseWords->setSuffix(words == 1 ? QStringLiteral(" word") : QStringLiteral(" words"));
    };
    countWords(phraseWords->value());
    QObject::connect(phraseWords, &QSpinBox::valueChanged, phraseWords, countWords);

    blank = new QCheckBox(QStringLiteral("&Blank"), &form);
    blank->setObjectName(QStringLiteral("CheckBox1"));
    blank->setAccessibleName(QStringLiteral("Blank"));
    blank->setGeometry(at(Row::Blank, 27, 52, 17, 2));
    widenToFitCaption(*blank);

    blankCharacter = new QLineEdit(QStringLiteral("?"), &form);
    blankCharacter->setObjectName(QStringLiteral("Edit2"));
    blankCharacter->setAccessibleName(QStringLiteral("Blank character"));
    // One byte, whatever the list's encoding: a printable ASCII character.
    makePrintableCharacterField(*blankCharacter);
    blankCharacter->setAlignment(Qt::AlignCenter);
    blankCharacter->setGeometry(at(Row::Blank, 83, 24));

    // Unticked at every start: the window searches on Find unless asked.
    asYouType = new QCheckBox(QStringLiteral("As you &type"), &form);
    asYouType->setObjectName(QStringLiteral("CheckBox2"));
    asYouType->setAccessibleName(QStringLiteral("As you type"));
    asYouType->setToolTip(QStringLiteral("Search whenever the query, the mode or an option changes."));
    asYouType->setGeometry(at(Row::Blank, 131, 110, 17, 2));
    widenToFitCaption(*asYouType);

    shortest = createBound(form, QStringLiteral("SpinEdit1"), QStringLiteral("Shortest"), at(Row::Bounds, 77, 48));
    longest = createBound(form, QStringLiteral("SpinEdit2"), QStringLiteral("Longest"), at(Row::Bounds, 193, 48));

    has = createLetters(form, QStringLiteral("Edit3"), QStringLiteral("Has"),
                        QStringLiteral("Only words that hold each of these letters, at least as often as typed here."),
                        at(Row::Has, 77, 164));
    lacks = createLetters(form, QStringLiteral("Edit4"), QStringLiteral("Lacks"),
                          QStringLiteral("Only words that hold none of these letters."), at(Row::Lacks, 77, 164));
    with = createLetters(form, QStringLiteral("Edit5"), QStringLiteral("With"),
                         QStringLiteral("Only the phrases holding this word."), at(Row::With, 77, 164));

    order = new OrderBox(&form);
    order->setObjectName(QStringLiteral("ComboBox1"));
    order->setAccessibleName(QStringLiteral("Order"));
    order->addItem(QStringLiteral("As listed"), static_cast<int>(ListOrder::AsListed));
    order->addItem(QStringLiteral("Longest first"), static_cast<int>(ListOrder::LongestFirst));
    order->addItem(QStringLiteral("A to Z"), static_cast<int>(ListOrder::AToZ));
    order->addItem(QStringLiteral("Commonest first"), static_cast<int>(ListOrder::Commonest));
    order->setGeometry(at(Row::Order, 77, 164));

    common = new OrderBox(&form);
    common->setObjectName(QStringLiteral("ComboBox3"));
    common->setAccessibleName(QStringLiteral("How common"));
    common->addItem(QStringLiteral("Any word"), 0);
    common->setItemData(0, QStringLiteral("Every word, whatever its level."), Qt::ToolTipRole);
    for (const CommonStep& step : kCommonSteps) {
        common->addItem(QString::fromLatin1(step.name), static_cast<int>(step.level));
        common->setItemData(common->count() - 1,
                            QStringLiteral("Words of level %1 or below.").arg(static_cast<int>(step.level)),
                            Qt::ToolTipRole);
    }
    common->setToolTip(levelsTip());

    list = new OrderBox(&form);
    list->setObjectName(QStringLiteral("ComboBox2"));
    list->setAccessibleName(QStringLiteral("List"));
    list->setGeometry(at(Row::List, 77, 164));

    // Each label sits 4 pixels below its field's top, as the text in the
    // field does.
    const auto labelAt = [&at](Row row, int left, int width = 46) { return at(row, left, width, 13, 4); };
    phraseWordsLabel_ = createLabel(form, QStringLiteral("Label8"), QStringLiteral("&Up to"), phraseWords,
                                    labelAt(Row::Phrases, 131, 32));
    // Each letter of "With" is already another control's key.
    withLabel_ = createLabel(form, QStringLiteral("Label9"), QStringLiteral("With"), with, labelAt(Row::With, 27));
    commonLabel_
        = createLabel(form, QStringLiteral("Label10"), QStringLiteral("How &common"), common, labelAt(Row::Common, 27));
    // The drop-down starts past its label, which is longer than the others.
    const int commonLeft = std::max(77, commonLabel_->geometry().right() + 5);
    common->setGeometry(at(Row::Common, commonLeft, 241 - commonLeft));
    labels_ = {
        phraseWordsLabel_,
        createLabel(form, QStringLiteral("Label2"), QStringLiteral("&Shortest"), shortest, labelAt(Row::Bounds, 27)),
        createLabel(form, QStringLiteral("Label3"), QStringLiteral("&Longest"), longest, labelAt(Row::Bounds, 131)),
        createLabel(form, QStringLiteral("Label6"), QStringLiteral("&Has"), has, labelAt(Row::Has, 27)),
        createLabel(form, QStringLiteral("Label7"), QStringLiteral("L&acks"), lacks, labelAt(Row::Lacks, 27)),
        withLabel_,
        createLabel(form, QStringLiteral("Label4"), QStringLiteral("&Order"), order, labelAt(Row::Order, 27)),
        commonLabel_,
        createLabel(form, QStringLiteral("Label5"), QStringLiteral("L&ist"), list, labelAt(Row::List, 27)),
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
    const bool phrases = mode == SearchMode::Phrases;
    for (QWidget* phraseOnly : std::initializer_list<QWidget*>{phraseWords, phraseWordsLabel_, with, withLabel_})
        phraseOnly->setEnabled(phrases);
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
    if (const int level = common->currentData().toInt(); level > 0)
        options.level = static_cast<WordLevel>(level);

    const std::optional<QByteArray> had = bytesOf(trimmedLikeFind(has->text()), encoding);
    if (!had)
        return std::nullopt; // a character no entry of this list can hold
    options.has = had->toStdString();
    for (const char32_t lacked : trimmedLikeFind(lacks->text()).toUcs4()) {
        if (const std::optional<QByteArray> bytes = bytesOf(QString::fromUcs4(&lacked, 1), encoding))
            options.lacks += bytes->toStdString();
    }
    if (mode != SearchMode::Phrases)
        return options;
    if (const auto words = static_cast<std::size_t>(phraseWords->value()); words != PhraseLimits::kDefaultWords)
        options.words = words;
    const std::optional<QByteArray> word = bytesOf(trimmedLikeFind(with->text()), encoding);
    if (!word)
        return std::nullopt; // a word no entry of this list can be
    options.with = word->toStdString();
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

void MorePanel::offerLevels(const QString& problem)
{
    const bool offered = problem.isEmpty();
    const QString why = QStringLiteral("No levels: ") + problem;
    common->setEnabled(offered);
    commonLabel_->setEnabled(offered);
    common->setToolTip(offered ? levelsTip() : why);
    // The order's other items stay.
    if (auto* items = qobject_cast<QStandardItemModel*>(order->model())) {
        QStandardItem* const commonest = items->item(order->findData(static_cast<int>(ListOrder::Commonest)));
        commonest->setEnabled(offered);
        commonest->setToolTip(offered ? QString() : why);
    }
    if (!offered) {
        common->setCurrentIndex(0);
        if (order->currentData().toInt() == static_cast<int>(ListOrder::Commonest))
            order->setCurrentIndex(0);
    }
}

std::vector<QWidget*> MorePanel::controls() const
{
    std::vector<QWidget*> controls(modes_.begin(), modes_.end());
    controls.insert(
        controls.end(),
        {phraseWords, blank, blankCharacter, asYouType, shortest, longest, has, lacks, with, order, common, list});
    return controls;
}

bool MorePanel::searchesAsYouType() const
{
    // Closing the panel leaves the tick alone, so opening it again brings searching while typing
    // back.
    return open_ && asYouType->isChecked();
}

} // namespace vededa::window
