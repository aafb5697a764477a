// The More panel: closed at every start and when closed again, so that the
// window is the classic one; open, the solver's options, each reached by the
// keyboard and announced by its label, giving what vededa-find gives for the
// same options, and saying why when they cannot apply.

#include "tests/window/ModalBoxCatcher.h"
#include "tests/window/WindowFixture.h"
#include "window/ApplicationSetup.h"
#include "window/EntryField.h"
#include "window/Unit1.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include "search/ListLevels.h"
#include "search/WordLevels.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <utility>

using vededa::testing_support::anagramWords;
using vededa::testing_support::memoLines;
using vededa::testing_support::ModalBoxCatcher;
using vededa::testing_support::WindowFixture;

namespace {

// The text of what labels `accessible` (its "labelled by" relation), as a
// screen reader says it; empty when nothing does.
QString labelledBy(QAccessibleInterface& accessible)
{
    const auto labels = accessible.relations(QAccessible::Label);
    return labels.isEmpty() ? QString() : labels.front().first->text(QAccessible::Name);
}

// Words of several lengths, cases and letters, some twice, so that bounds,
// blanks and both orders each change what is listed.
const QByteArray kList = "act\nCat\ncats\ntac\ncoat\nCOT\ndog\nact\nscat\nA\nta\nacts\ncast\nstack\nat\n";

// Words that make phrases of "dormitory" of one to four words, some only
// with others of certain lengths.
const QByteArray kPhraseList
    = "dirty\nroom\nmoor\nRoomy\ndirt\ndormitory\ntidy\nmy\nor\nrot\nmid\nrod\ni\nto\ny\nmoody\ntry\n";

// How common's items after Any word, and the level each stands for.
constexpr std::array kCommonLevels = {20, 35, 50, 70, 80};
// The Order drop-down's items: vededa-find's --sort for each.
const QStringList kSortOf{"", "length", "alpha", "common"};

// Lines the result area lists at most of one phrase search.
constexpr int kMostPhrasesListed = 10000;

// vededa-find run over `list` with `arguments`, its lines and its summary.
struct FindOutput {
    QStringList lines;
    QString summary;
    int exitCode = 0;
};

FindOutput runFind(const QStringList& arguments)
{
    QProcess find;
    find.start(QStringLiteral(VEDEDA_FIND_PATH), arguments);
    FindOutput output;
    if (!find.waitForFinished(30000))
        return output;
    // On Windows the command line ends its lines with CR+LF.
    const QString out
        = QString::fromUtf8(find.readAllStandardOutput()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The summary is one line; an empty query's ends in a blank.
    output.summary = QString::fromUtf8(find.readAllStandardError());
    while (output.summary.endsWith(QLatin1Char('\n')) || output.summary.endsWith(QLatin1Char('\r')))
        output.summary.chop(1);
    output.lines = out.isEmpty() ? QStringList() : out.chopped(1).split(QLatin1Char('\n'));
    output.exitCode = find.exitCode();
    return output;
}

} // namespace

class MorePanelTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void closedAtStartAndOpenedByAltM();
    void openingGrowsTheWindowDownwardsAndClosingShrinksIt();
    void openingLowOnTheScreenMovesTheWindowUp();
    void eachControlHasItsNameAndMnemonic_data();
    void eachControlHasItsNameAndMnemonic();
    void eachControlIsAnnouncedByItsLabel_data();
    void eachControlIsAnnouncedByItsLabel();
    void everyDropDownSaysItsLabelItsChoiceAndItsItems();
    void noTwoControlsShareAMnemonic();
    void moreButtonStaysWithinTheColumn_data();
    void moreButtonStaysWithinTheColumn();
    void tabVisitsThePanelAfterTheResultArea();
    void enterInAnyControlFindsAndReturnsToTheEntry();
    void blankIsOfferedOnlyWhereItApplies();
    void theBlankCharacterKeepsItsRuleHoweverItIsSet_data();
    void theBlankCharacterKeepsItsRuleHoweverItIsSet();
    void closingStopsEveryOptionAndLeavesWords();
    void closingOnPatternChecksUnscrambleAndDropsTheLetters();
    void searchesAsTheCommandLineDoes_data();
    void searchesAsTheCommandLineDoes();
    void optionsThatCannotApplySayWhy_data();
    void optionsThatCannotApplySayWhy();
    void unreadablePatternsAndLettersAnswerInTheStatusLine_data();
    void unreadablePatternsAndLettersAnswerInTheStatusLine();
    void lettersAreEncodedAsTheListIs_data();
    void lettersAreEncodedAsTheListIs();
    void phraseOptionsAreOfferedOnlyForPhrases();
    void searchesPhrasesAsTheCommandLineDoes_data();
    void searchesPhrasesAsTheCommandLineDoes();
    void phraseOptionsThatCannotApplySayWhy_data();
    void phraseOptionsThatCannotApplySayWhy();
    void searchesByLevelAsTheCommandLineDoes_data();
    void searchesByLevelAsTheCommandLineDoes();
    void aListLoadedAgainGetsFreshLevels();
    void levelOptionsAreGreyedWithoutATable_data();
    void levelOptionsAreGreyedWithoutATable();
    void aListWithoutLevelsSaysSoInTheStatusLine();

private:
    TForm1& form() { return fixture_.form(); }
    template <class Control>
    Control* control(const char* accessibleName);
    void openPanel();
    void find(const QString& query);

    // The window is there from open() in init() to close() in cleanup(), so form() is for use
    // between the two.
    WindowFixture fixture_;
};

// Takes the first child of the asked type with this accessible name, or with this object name if
// it has no accessible name. So "Blank" finds the check box whose object name is CheckBox1, but
// "CheckBox1" does not. Gives null when nothing fits.
template <class Control>
Control* MorePanelTest::control(const char* accessibleName)
{
    for (Control* candidate : form().findChildren<Control*>()) {
        if (candidate->accessibleName() == QLatin1String(accessibleName)
            || (candidate->accessibleName().isEmpty() && candidate->objectName() == QLatin1String(accessibleName)))
            return candidate;
    }
    return nullptr;
}

// Runs once, before init() opens the first window.
void MorePanelTest::initTestCase()
{
    vededa::window::setUpApplication();
}

// When this QVERIFY fails, QtTest skips the test itself, so no test goes on with a window that did
// not open.
void MorePanelTest::init()
{
    QVERIFY(fixture_.open(kList));
}

// QtTest calls this after a failed test too, so its window does not stay behind for the next one.
void MorePanelTest::cleanup()
{
    fixture_.close();
}

// Alt+M toggles the panel, so it must be closed when this is called; a second call would close it
// again.
void MorePanelTest::openPanel()
{
    QTest::keyClick(&form(), Qt::Key_M, Qt::AltModifier);
    QVERIFY(form().More->isOpen());
}

// Replaces the whole query and presses Find with the mouse. The tests read the result area
// straight afterwards, so they count on the search having ended when the click returns.
void MorePanelTest::find(const QString& query)
{
    form().Edit1->setText(query);
    QTest::mouseClick(form().Button1, Qt::LeftButton);
}

void MorePanelTest::closedAtStartAndOpenedByAltM()
{
    auto* more = control<QToolButton>("More");
    QVERIFY(more != nullptr);
    QVERIFY(more->isVisible());
    QVERIFY(!form().More->isOpen());
    for (QWidget* hidden : form().More->controls())
        QVERIFY(!hidden->isVisible());
    QCOMPARE(form().size(), QSize(TForm1::kClientWidth, TForm1::kClientHeight));

    // The focus stays in the entry field, as with Alt+F.
    form().Edit1->setFocus(Qt::OtherFocusReason);
    openPanel();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form().Edit1));
    for (QWidget* shown : form().More->controls())
        QVERIFY(shown->isVisible());
    // The same key closes the panel; Words is the one mode button that goes with it.
    QTest::keyClick(&form(), Qt::Key_M, Qt::AltModifier);
    QVERIFY(!form().More->isOpen());
    QVERIFY(!form().Words->isVisible());
}

void MorePanelTest::openingGrowsTheWindowDownwardsAndClosingShrinksIt()
{
    // Taken before the panel opens, to compare with the places after it.
    const QRect memo = form().Memo1->geometry();
    const QRect find = form().Button1->geometry();
    openPanel();
    QCOMPARE(form().height(), TForm1::kClientHeight + vededa::window::MorePanel::kHeight);
    QCOMPARE(form().width(), TForm1::kClientWidth);
    // Nothing of the classic window moves; the status line stays at the bottom.
    QCOMPARE(form().Memo1->geometry(), memo);
    QCOMPARE(form().Button1->geometry(), find);
    // bottom() is the last row inside a rectangle, top + height - 1: in a window 300 pixels high,
    // a status line at the very bottom ends at 299.
    QCOMPARE(form().StatusBar1->geometry().bottom(), form().height() - 1);
    // Every control of the panel lies between the classic window and the status line.
    for (const QWidget* shown : form().More->controls()) {
        // Panel2 marks the lower edge of the classic window. geometry() is relative to the parent,
        // so these comparisons hold for widgets that share one parent.
        QVERIFY2(shown->geometry().top() > form().Panel2->geometry().bottom(), qPrintable(shown->accessibleName()));
        QVERIFY2(shown->geometry().bottom() < form().StatusBar1->geometry().top(), qPrintable(shown->accessibleName()));
        QVERIFY2(shown->geometry().right() < form().width(), qPrintable(shown->accessibleName()));
    }
    // Closing must give back exactly the height that opening added and bring the status line up
    // with it.
    QTest::keyClick(&form(), Qt::Key_M, Qt::AltModifier);
    QCOMPARE(form().size(), QSize(TForm1::kClientWidth, TForm1::kClientHeight));
    QCOMPARE(form().StatusBar1->geometry().bottom(), form().height() - 1);
}

// A window centred on a small screen would reach below it once the panel
// opens, its status line out of sight.
void MorePanelTest::openingLowOnTheScreenMovesTheWindowUp()
{
    const QRect room = form().screen()->availableGeometry();
    const int left = form().frameGeometry().left();
    form().move(left, room.bottom() + 1 - form().frameGeometry().height() - 20);
    QTRY_VERIFY(form().frameGeometry().bottom() > room.bottom() - 30);
    openPanel();
    QTRY_VERIFY2(form().frameGeometry().bottom() <= room.bottom() || form().frameGeometry().top() == room.top(),
                 qPrintable(QStringLiteral("frame from %1 to %2, screen to %3")
                                .arg(form().frameGeometry().top())
                                .arg(form().frameGeometry().bottom())
                                .arg(room.bottom())));
    QVERIFY(form().frameGeometry().top() >= room.top());
    QCOMPARE(form().frameGeometry().left(), left);
    QCOMPARE(form().height(), TForm1::kClientHeight + vededa::window::MorePanel::kHeight);
}

void MorePanelTest::eachControlHasItsNameAndMnemonic_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("key");
    QTest::newRow("Words") << "Words" << int(Qt::Key_W);
    QTest::newRow("Pattern") << "Pattern" << int(Qt::Key_P);
    QTest::newRow("Phrases") << "Phrases" << int(Qt::Key_R);
    QTest::newRow("Up to") << "Up to" << int(Qt::Key_U);
    QTest::newRow("Blank") << "Blank" << int(Qt::Key_B);
    QTest::newRow("Shortest") << "Shortest" << int(Qt::Key_S);
    QTest::newRow("Longest") << "Longest" << int(Qt::Key_L);
    QTest::newRow("Has") << "Has" << int(Qt::Key_H);
    QTest::newRow("Lacks") << "Lacks" << int(Qt::Key_A);
    QTest::newRow("Order") << "Order" << int(Qt::Key_O);
    QTest::newRow("How common") << "How common" << int(Qt::Key_C);
    QTest::newRow("List") << "List" << int(Qt::Key_I);
    QTest::newRow("As you type") << "As you type" << int(Qt::Key_T);
}

void MorePanelTest::eachControlHasItsNameAndMnemonic()
{
    QFETCH(QString, name);
    QFETCH(int, key);
    openPanel();
    QWidget* target = control<QWidget>(qPrintable(name));
    QVERIFY(target != nullptr);
    // The word count is reached once Phrases is chosen.
    if (!target->isEnabled())
        form().Phrases->click();
    form().Edit1->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(&form(), static_cast<Qt::Key>(key), Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(), target);
}

void MorePanelTest::eachControlIsAnnouncedByItsLabel_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("name");
    QTest::newRow("Words") << "Words"
                           << "Words";
    QTest::newRow("Pattern") << "Pattern"
                             << "Pattern";
    QTest::newRow("Phrases") << "Phrases"
                             << "Phrases";
    QTest::newRow("Up to") << "SpinEdit3"
                           << "Up to";
    QTest::newRow("With") << "Edit5"
                          << "With";
    QTest::newRow("Blank") << "CheckBox1"
                           << "Blank";
    QTest::newRow("Blank character") << "Edit2"
                                     << "Blank character";
    QTest::newRow("Shortest") << "SpinEdit1"
                              << "Shortest";
    QTest::newRow("Longest") << "SpinEdit2"
                             << "Longest";
    QTest::newRow("Has") << "Edit3"
                         << "Has";
    QTest::newRow("Lacks") << "Edit4"
                           << "Lacks";
    QTest::newRow("Order") << "ComboBox1"
                           << "Order";
    QTest::newRow("How common") << "ComboBox3"
                                << "How common";
    QTest::newRow("List") << "ComboBox2"
                          << "List";
    QTest::newRow("As you type") << "CheckBox2"
                                 << "As you type";
}

// What a screen reader is told: each control by the name its label shows
// (the label beside it, or its own caption), a value apart from it.
void MorePanelTest::eachControlIsAnnouncedByItsLabel()
{
    QFETCH(QString, objectName);
    QFETCH(QString, name);
    openPanel();
    auto* target = form().findChild<QWidget*>(objectName);
    QVERIFY(target != nullptr);
    QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(target);
    QVERIFY(accessible != nullptr);
    // A drop-down is labelled by its label, and Qt names it by its chosen
    // item on Linux (everyDropDownSaysItsLabelItsChoiceAndItsItems).
    QCOMPARE(qobject_cast<QComboBox*>(target) != nullptr ? labelledBy(*accessible)
                                                         : accessible->text(QAccessible::Name),
             name);

    // The name is the one the user reads on the form.
    QString shown;
    for (const QLabel* label : form().findChildren<QLabel*>()) {
        if (label->buddy() == target)
            shown = label->text();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(target))
        shown = button->text();
    if (objectName == QLatin1String("Edit2"))
        shown = form().More->blank->text() + QStringLiteral(" character");
    QCOMPARE(shown.remove(QLatin1Char('&')), name);
}

// What a screen reader is told of each drop-down, as Orca reads it over
// AT-SPI (Qt's bridge passes these on as they are): a combo box labelled by
// its label (the "labelled by" relation: "Order, combo box"), the chosen item
// as its value ("A to Z"; on Linux also its name, as Qt names every
// drop-down), and a list of the items as its one child, the chosen one
// selected, which the user browses without opening the drop-down.
void MorePanelTest::everyDropDownSaysItsLabelItsChoiceAndItsItems()
{
    openPanel();
    const QList<QComboBox*> boxes = form().findChildren<QComboBox*>();
    QVERIFY(boxes.size() >= 2);
    for (QComboBox* box : boxes) {
        const char* const which = qPrintable(box->objectName());
        QVERIFY2(box->count() >= 2, which);
        QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(box);
        QVERIFY2(accessible != nullptr, which);
        QCOMPARE(accessible->role(), QAccessible::ComboBox);
        QString caption;
        for (const QLabel* label : form().findChildren<QLabel*>()) {
            if (label->buddy() == box)
                caption = QString(label->text()).remove(QLatin1Char('&'));
        }
        QVERIFY2(!caption.isEmpty(), which);
        QCOMPARE(labelledBy(*accessible), caption);
        QCOMPARE(accessible->childCount(), 1);
        QAccessibleInterface* const items = accessible->child(0);
        QVERIFY2(items != nullptr, which);
        QCOMPARE(items->role(), QAccessible::List);
        QCOMPARE(items->childCount(), box->count());
        for (const int chosen : {box->count() - 1, 0, 1}) {
            box->setCurrentIndex(chosen);
            QCOMPARE(accessible->text(QAccessible::Value), box->itemText(chosen));
            for (int i = 0; i < box->count(); ++i) {
                QAccessibleInterface* const item = items->child(i);
                QVERIFY2(item != nullptr, which);
                QCOMPARE(item->text(QAccessible::Name), box->itemText(i));
                QVERIFY2(
                    item->state().selected == (i == chosen),
                    qPrintable(QStringLiteral("%1: item %2, %3 chosen").arg(box->objectName()).arg(i).arg(chosen)));
            }
        }
    }
}

// Alt plus a letter reaches one control only, the panel's included.
void MorePanelTest::noTwoControlsShareAMnemonic()
{
    openPanel();
    QMap<QChar, QString> taken;
    const auto note = [&taken](const QString& caption) {
        for (qsizetype at = caption.indexOf(QLatin1Char('&')); at >= 0 && at + 1 < caption.size();
             at = caption.indexOf(QLatin1Char('&'), at + 2)) {
            if (caption[at + 1] == QLatin1Char('&'))
                continue; // "&&" is a plain ampersand
            const QChar key = caption[at + 1].toLower();
            QVERIFY2(!taken.contains(key),
                     qPrintable(QStringLiteral("Alt+%1: %2 and %3").arg(key).arg(taken.value(key), caption)));
            taken.insert(key, caption);
        }
    };
    for (const QAbstractButton* button : form().findChildren<QAbstractButton*>())
        note(button->text());
    for (const QLabel* label : form().findChildren<QLabel*>())
        note(label->text());
    for (const QChar key : {QLatin1Char('f'), QLatin1Char('x'), QLatin1Char('m'), QLatin1Char('p'), QLatin1Char('h'),
                            QLatin1Char('a'), QLatin1Char('r'), QLatin1Char('u'), QLatin1Char('c')})
        QVERIFY2(taken.contains(key), qPrintable(QString(key)));
}

void MorePanelTest::moreButtonStaysWithinTheColumn_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    // Tahoma, and what a system without it may give instead, some wider.
    QTest::newRow("Tahoma") << "Tahoma" << 11;
    QTest::newRow("DejaVu Sans") << "DejaVu Sans" << 11;
    QTest::newRow("DejaVu Serif") << "DejaVu Serif" << 11;
    QTest::newRow("DejaVu Sans Mono") << "DejaVu Sans Mono" << 11;
    // The same family at 15 pixels instead of 11 makes the caption wider still.
    QTest::newRow("DejaVu Sans, larger") << "DejaVu Sans" << 15;
}

// The entry field and the result area make the window's column; the More
// button keeps within it whatever its caption's width, and off the controls
// beside it.
void MorePanelTest::moreButtonStaysWithinTheColumn()
{
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    // The button belongs to the closed window too, so the panel is not opened here.
    QToolButton* const more = form().More->toggle;
    QFont font(family);
    font.setPixelSize(pixelSize);
    // Bold usually widens the caption further, which makes the fit harder.
    font.setBold(true);
    more->setFont(font);

    // The entry field gives the column's right edge; the next check makes sure that the result
    // area ends at the same pixel, so either could stand for it.
    const int columnRight = form().Edit1->geometry().right();
    QCOMPARE(form().Memo1->geometry().right(), columnRight);
    // Read straight after setFont() with no events processed in between, so the button's place
    // must already suit the new font when that call returns.
    const QRect placed = more->geometry();
    QVERIFY2(placed.right() <= columnRight, qPrintable(QStringLiteral("right edge %1").arg(placed.right())));
    // A button narrower than its size hint would cut its caption. With the right edge held by the
    // check above, a wider caption has to take its room on the left, where the loop below sets the
    // limit.
    QVERIFY2(placed.width() >= more->sizeHint().width(),
             qPrintable(QStringLiteral("%1 px wide, needs %2").arg(placed.width()).arg(more->sizeHint().width())));
    // Naming the element type lets pointers to different widget classes stand in one list.
    for (QWidget* beside : std::initializer_list<QWidget*>{form().EndsWith, form().FillIn, form().SpeedButton1,
                                                           form().Button1, form().Button2, form().Contains})
        QVERIFY2(!placed.intersects(beside->geometry()), qPrintable(beside->objectName()));
}

void MorePanelTest::tabVisitsThePanelAfterTheResultArea()
{
    openPanel();
    // Greyed-out controls take no focus: the blank's outside Phrases, the
    // word count and With in the other modes.
    const QStringList rowByRow{"Words",           "Pattern",     "Phrases",  "Up to",      "Blank",
                               "Blank character", "As you type", "Shortest", "Longest",    "Has",
                               "Lacks",           "With",        "Order",    "How common", "List"};
    for (QRadioButton* mode : {form().Unscramble, form().Phrases}) {
        mode->click();
        form().Memo1->setFocus(Qt::TabFocusReason);
        QStringList expected;
        for (const QString& name : rowByRow) {
            if (control<QWidget>(qPrintable(name))->isEnabled())
                expected << name;
        }
        QStringList visited;
        for (int i = 0; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->accessibleName();
        }
        QCOMPARE(visited, expected);
    }
    // Each row's controls lie on it, left to right.
    QWidget* previous = nullptr;
    for (const QString& name : rowByRow) {
        QWidget* const current = control<QWidget>(qPrintable(name));
        if (previous != nullptr) {
            const QRect before = previous->geometry();
            const QRect now = current->geometry();
            const bool sameRow = now.top() < before.bottom() && now.bottom() > before.top();
            QVERIFY2(sameRow ? now.left() > before.right() : now.top() > before.bottom(), qPrintable(name));
        }
        previous = current;
    }
}

void MorePanelTest::enterInAnyControlFindsAndReturnsToTheEntry()
{
    openPanel();
    form().Edit1->setText(QStringLiteral("c"));
    form().BeginsWith->setChecked(true);
    for (QWidget* target : form().More->controls()) {
        if (qobject_cast<QRadioButton*>(target) != nullptr)
            continue; // Enter on a mode button has its own test
        form().StatusBar1->clearMessage();
        target->setFocus(Qt::TabFocusReason);
        QTest::keyClick(target, Qt::Key_Return);
        QCOMPARE(form().StatusBar1->currentMessage(), QStringLiteral("Total match found for: c = 5"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form().Edit1));
    }
}

void MorePanelTest::blankIsOfferedOnlyWhereItApplies()
{
    openPanel();
    auto* blank = control<QCheckBox>("Blank");
    for (QRadioButton* mode : {form().Unscramble, form().Words}) {
        mode->click();
        QVERIFY(blank->isEnabled());
    }
    for (QRadioButton* mode : {form().BeginsWith, form().Contains, form().FillIn, form().EndsWith, form().Pattern}) {
        mode->click();
        QVERIFY(!blank->isEnabled());
    }
    // Checked but not applied in Contains: '?' is an ordinary character there.
    blank->setChecked(true);
    form().Contains->click();
    find(QStringLiteral("c?"));
    QCOMPARE(form().StatusBar1->currentMessage(), QStringLiteral("No match found for: c?"));
}

void MorePanelTest::theBlankCharacterKeepsItsRuleHoweverItIsSet_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    // The field holds '#'; each way replaces that with `text`.
    const QString e = QStringLiteral("\u00e9");
    for (const char* way : {"typed", "pasted", "set by the program", "accessible value", "accessible text"}) {
        QTest::addRow("%s: a space", way) << way << " "
                                          << "#";
        QTest::addRow("%s: \u00e9", way) << way << e << "#";
        QTest::addRow("%s: *", way) << way << "*"
                                    << "*";
    }
    for (const char* way : {"pasted", "set by the program", "accessible value", "accessible text"})
        QTest::addRow("%s: a tab", way) << way << "\t"
                                        << "#";
    // Before the character it holds: what a screen reader's "insert" does.
    QTest::newRow("accessible insert: a space") << "accessible insert"
                                                << " "
                                                << "#";
}

// Typing and pasting are refused a character that is not one printable ASCII
// byte (a space, é, a tab); so is every other way of setting the field, or
// Find would search with a blank Find trims away, or one that is two bytes in
// a UTF-8 list.
void MorePanelTest::theBlankCharacterKeepsItsRuleHoweverItIsSet()
{
    QFETCH(QString, way);
    QFETCH(QString, text);
    QFETCH(QString, kept);
    openPanel();
    auto* const field = control<QLineEdit>("Blank character");
    field->setText(QStringLiteral("#"));
    QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(field);
    QVERIFY(accessible != nullptr);
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
    if (way == QLatin1String("typed")) {
        QTest::sendKeyEvent(QTest::Click, field, text == QLatin1String(" ") ? Qt::Key_Space : Qt::Key_unknown, text,
                            Qt::NoModifier);
    } else if (way == QLatin1String("pasted")) {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    } else if (way == QLatin1String("set by the program")) {
        field->setText(text);
    } else if (way == QLatin1String("accessible value")) {
        accessible->setText(QAccessible::Value, text);
    } else if (way == QLatin1String("accessible text")) {
        // AT-SPI's SetTextContents.
        QVERIFY(accessible->editableTextInterface() != nullptr);
        accessible->editableTextInterface()->replaceText(0, accessible->textInterface()->characterCount(), text);
    } else {
        accessible->editableTextInterface()->insertText(0, text);
    }
    QCOMPARE(field->text(), kept);

    form().Unscramble->click();
    control<QCheckBox>("Blank")->setChecked(true);
    find(QStringLiteral("ca") + kept);
    QCOMPARE(memoLines(form()), (QStringList{"act", "cat", "tac", "act"}));
}

void MorePanelTest::closingStopsEveryOptionAndLeavesWords()
{
    openPanel();
    // With at most 2 letters and longest first, "cat" gives ta and at, in list order because they
    // are equally long, then a. Without the bound, act and the other three-letter words would head
    // the list.
    control<QSpinBox>("Longest")->setValue(2);
    control<QComboBox>("Order")->setCurrentIndex(1);
    form().Words->click();
    find(QStringLiteral("cat"));
    QCOMPARE(memoLines(form()), (QStringList{"ta", "at", "a"}));

    QTest::keyClick(&form(), Qt::Key_M, Qt::AltModifier);
    // The button for Words is hidden with the panel, so a mode that stays in sight has to take
    // over.
    QVERIFY(form().Unscramble->isChecked());
    QVERIFY(!form().Words->isChecked());
    find(QStringLiteral("cat"));
    // These have three letters, above the Longest of 2 set before, and come in list order: neither
    // the bound nor the sorting still applies. act is there twice because the list holds it twice.
    QCOMPARE(memoLines(form()), (QStringList{"act", "cat", "tac", "act"}));
}

void MorePanelTest::closingOnPatternChecksUnscrambleAndDropsTheLetters()
{
    openPanel();
    form().Pattern->click();
    control<QLineEdit>("Has")->setText(QStringLiteral("o"));
    control<QLineEdit>("Lacks")->setText(QStringLiteral("a"));
    find(QStringLiteral("c??"));
    QCOMPARE(memoLines(form()), (QStringList{"COT"}));

    QTest::keyClick(&form(), Qt::Key_M, Qt::AltModifier);
    QVERIFY(form().Unscramble->isChecked());
    QVERIFY(!form().Pattern->isChecked());
    QVERIFY(!form().Pattern->isVisible());
    QVERIFY(!control<QLineEdit>("Has")->isVisible());
    // Closed, neither letter rule applies: every anagram, a's and all.
    find(QStringLiteral("cat"));
    QCOMPARE(memoLines(form()), (QStringList{"act", "cat", "tac", "act"}));
}

void MorePanelTest::searchesAsTheCommandLineDoes_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("blank");
    QTest::addColumn<QString>("blankCharacter");
    QTest::addColumn<int>("shortest");
    QTest::addColumn<int>("longest");
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("has");
    QTest::addColumn<QString>("lacks");

    QTest::newRow("Words") << "Words"
                           << "cats" << false << "?" << 0 << 0 << 0 << ""
                           << "";
    QTest::newRow("Words, longest first") << "Words"
                                          << "cats" << false << "?" << 0 << 0 << 1 << ""
                                          << "";
    QTest::newRow("Words, A to Z, 3 or 4") << "Words"
                                           << "stack" << false << "?" << 3 << 4 << 2 << ""
                                           << "";
    QTest::newRow("Unscramble with a blank") << "Unscramble"
                                             << "ca?" << true << "?" << 0 << 0 << 0 << ""
                                             << "";
    QTest::newRow("Unscramble, Blank not ticked") << "Unscramble"
                                                  << "ca?" << false << "?" << 0 << 0 << 0 << ""
                                                  << "";
    QTest::newRow("Words, Blank not ticked") << "Words"
                                             << "t##" << false << "#" << 0 << 0 << 0 << ""
                                             << "";
    QTest::newRow("Words with two blanks") << "Words"
                                           << "t##" << true << "#" << 0 << 0 << 1 << ""
                                           << "";
    QTest::newRow("Begins With, at most 3") << "BeginsWith"
                                            << "c" << false << "?" << 0 << 3 << 0 << ""
                                            << "";
    QTest::newRow("Contains, at least 4, A to Z") << "Contains"
                                                  << "a" << false << "?" << 4 << 0 << 2 << ""
                                                  << "";
    QTest::newRow("Ends With, longest first") << "EndsWith"
                                              << "t" << false << "?" << 0 << 0 << 1 << ""
                                              << "";
    QTest::newRow("Fill In, A to Z") << "FillIn"
                                     << "**t" << false << "?" << 0 << 0 << 2 << ""
                                     << "";
    QTest::newRow("bounds that meet") << "Contains"
                                      << "a" << false << "?" << 4 << 4 << 0 << ""
                                      << "";
    QTest::newRow("Blank ticked in Contains, no character") << "Contains"
                                                            << "a" << true << "" << 0 << 0 << 0 << ""
                                                            << "";
    QTest::newRow("Pattern") << "Pattern"
                             << "c?t" << false << "?" << 0 << 0 << 0 << ""
                             << "";
    QTest::newRow("Pattern of classes, A to Z") << "Pattern"
                                                << "#@#" << false << "?" << 0 << 0 << 2 << ""
                                                << "";
    QTest::newRow("Pattern with a run and a set, longest first") << "Pattern"
                                                                 << "[cs]*t*" << false << "?" << 0 << 0 << 1 << ""
                                                                 << "";
    QTest::newRow("Pattern, Blank ticked: '?' stays the pattern's") << "Pattern"
                                                                    << "?at" << true << "?" << 0 << 0 << 0 << ""
                                                                    << "";
    QTest::newRow("Pattern, at least 4, has s, lacks k") << "Pattern"
                                                         << "*a*" << false << "?" << 4 << 0 << 0 << "s"
                                                         << "k";
    QTest::newRow("Pattern that is empty") << "Pattern"
                                           << " " << false << "?" << 0 << 0 << 0 << ""
                                           << "";
    QTest::newRow("Contains, has two t's") << "Contains"
                                           << "a" << false << "?" << 0 << 0 << 0 << "tt"
                                           << "";
    QTest::newRow("Begins With nothing, has t c a") << "BeginsWith"
                                                    << " " << false << "?" << 0 << 0 << 0 << "TCA"
                                                    << "";
    QTest::newRow("Words, lacks c, longest first") << "Words"
                                                   << "stack" << false << "?" << 0 << 0 << 1 << ""
                                                   << "c";
    QTest::newRow("Unscramble with a blank, has o") << "Unscramble"
                                                    << "ct?" << true << "?" << 0 << 0 << 0 << "o"
                                                    << "";
    QTest::newRow("Contains, has a, trimmed") << "Contains"
                                              << "c" << false << "?" << 0 << 0 << 0 << "a "
                                              << "";
    QTest::newRow("Fill In, lacks o and g, trimmed") << "FillIn"
                                                     << "***" << false << "?" << 0 << 0 << 0 << ""
                                                     << " og ";
}

void MorePanelTest::searchesAsTheCommandLineDoes()
{
    QFETCH(QString, mode);
    QFETCH(QString, query);
    QFETCH(bool, blank);
    QFETCH(QString, blankCharacter);
    QFETCH(int, shortest);
    QFETCH(int, longest);
    QFETCH(int, order);
    QFETCH(QString, has);
    QFETCH(QString, lacks);

    // The window, driven through the panel's controls.
    openPanel();
    control<QRadioButton>(qPrintable(mode))->click();
    control<QCheckBox>("Blank")->setChecked(blank);
    auto* character = control<QLineEdit>("Blank character");
    character->selectAll();
    QTest::keyClick(character, Qt::Key_Delete);
    QTest::keyClicks(character, blankCharacter);
    control<QSpinBox>("Shortest")->setValue(shortest);
    control<QSpinBox>("Longest")->setValue(longest);
    control<QComboBox>("Order")->setCurrentIndex(order);
    QTest::keyClicks(control<QLineEdit>("Has"), has);
    QTest::keyClicks(control<QLineEdit>("Lacks"), lacks);
    find(query);

    // vededa-find with the same options over the same list.
    QStringList arguments;
    if (blank && (mode == "Unscramble" || mode == "Words"))
        arguments << "--blank" << blankCharacter;
    if (shortest > 0)
        arguments << "--min" << QString::number(shortest);
    if (longest > 0)
        arguments << "--max" << QString::number(longest);
    if (order > 0)
        arguments << "--sort" << (order == 1 ? "length" : "alpha");
    if (!has.trimmed().isEmpty())
        arguments << "--has" << has.trimmed();
    if (!lacks.trimmed().isEmpty())
        arguments << "--lacks" << lacks.trimmed();
    arguments << mode.toLower() << query << QString::fromStdString(fixture_.listPath().string());
    QProcess find;
    find.start(QStringLiteral(VEDEDA_FIND_PATH), arguments);
    QVERIFY(find.waitForFinished(30000));
    // On Windows the command line ends its lines with CR+LF.
    const QString out
        = QString::fromUtf8(find.readAllStandardOutput()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The summary is one line; an empty query's ends in a blank.
    QString err = QString::fromUtf8(find.readAllStandardError());
    while (err.endsWith(QLatin1Char('\n')) || err.endsWith(QLatin1Char('\r')))
        err.chop(1);
    const QStringList expected = out.isEmpty() ? QStringList() : out.chopped(1).split(QLatin1Char('\n'));
    QVERIFY2(find.exitCode() <= 1, qPrintable(err));

    QCOMPARE(memoLines(form()), expected);
    QCOMPARE(form().StatusBar1->currentMessage(), err);
}

void MorePanelTest::optionsThatCannotApplySayWhy_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("blankCharacter");
    QTest::addColumn<int>("shortest");
    QTest::addColumn<int>("longest");
    QTest::addColumn<QString>("said");
    // The accessible name of the control that must have the focus afterwards.
    QTest::addColumn<QString>("toMend");

    const QString noCharacter
        = QStringLiteral("Blank is ticked but has no character: type the one a blank stands for, or untick Blank.");
    QTest::newRow("Unscramble, Blank ticked without its character") << "Unscramble"
                                                                    << "" << 0 << 0 << noCharacter << "Blank character";
    // Shortest 2 with Longest 0 is no conflict, since 0 sets no upper bound; the missing character
    // is the only complaint.
    QTest::newRow("Words, Blank ticked without its character") << "Words"
                                                               << "" << 2 << 0 << noCharacter << "Blank character";
    QTest::newRow("Shortest above Longest")
        << "Contains"
        << "?" << 4 << 3 << QStringLiteral("Shortest (4) is above Longest (3): nothing can match.") << "Shortest";
    // Here the blank has its character, so the bounds alone are at fault and the focus belongs on
    // Shortest.
    QTest::newRow("Shortest above Longest, Blank ticked")
        << "Unscramble"
        << "?" << 3 << 2 << QStringLiteral("Shortest (3) is above Longest (2): nothing can match.") << "Shortest";
}

// The command line refuses options that cannot apply, and says why; the
// window says so in its error box instead of searching with what is left,
// keeps the last results and puts the focus where the mend is made.
void MorePanelTest::optionsThatCannotApplySayWhy()
{
    QFETCH(QString, mode);
    QFETCH(QString, blankCharacter);
    QFETCH(int, shortest);
    QFETCH(int, longest);
    QFETCH(QString, said);
    QFETCH(QString, toMend);

    openPanel();
    control<QRadioButton>(qPrintable(mode))->click();
    find(QStringLiteral("cat"));
    const QStringList before = memoLines(form());
    const QString statusBefore = form().StatusBar1->currentMessage();
    // Results must be there beforehand, or an empty result area would pass as one that was kept.
    QVERIFY(!before.isEmpty());

    control<QCheckBox>("Blank")->setChecked(true);
    control<QLineEdit>("Blank character")->setText(blankCharacter);
    control<QSpinBox>("Shortest")->setValue(shortest);
    control<QSpinBox>("Longest")->setValue(longest);
    // Must exist before Return is pressed: the box holds up that call until it is closed, so
    // nothing after it could close the box.
    ModalBoxCatcher catcher;
    // Another query than "cat", so that a search made in spite of the options would show in the
    // status line.
    form().Edit1->setText(QStringLiteral("list?"));
    form().Edit1->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(form().Edit1, Qt::Key_Return);

    // Exactly one box: the refusal must neither be silent nor be repeated.
    QCOMPARE(catcher.boxes().size(), 1);
    QCOMPARE(catcher.boxes().front().text, said);
    QCOMPARE(catcher.boxes().front().icon, QMessageBox::Critical);
    QCOMPARE(memoLines(form()), before);
    QCOMPARE(form().StatusBar1->currentMessage(), statusBefore);
    // The control the window gives the focus to (once the box has gone).
    QCOMPARE(form().focusWidget(), control<QWidget>(qPrintable(toMend)));
    QVERIFY(!form().searchRunning());
}

void MorePanelTest::unreadablePatternsAndLettersAnswerInTheStatusLine_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("has");
    QTest::addColumn<QString>("lacks");
    QTest::addColumn<QString>("said");

    QTest::newRow("a set never closed") << "Pattern"
                                        << "ca[st"
                                        << ""
                                        << "" << QStringLiteral("Pattern: '[' at 3 is never closed");
    QTest::newRow("an empty set") << "Pattern"
                                  << "c[]t"
                                  << ""
                                  << "" << QStringLiteral("Pattern: the set at 2 is empty");
    QTest::newRow("a range backwards") << "Pattern"
                                       << "c[z-a]t"
                                       << ""
                                       << "" << QStringLiteral("Pattern: the range 'z-a' at 3 runs backwards");
    QTest::newRow("a '\\' at the end") << "Pattern"
                                       << "cat\\"
                                       << ""
                                       << "" << QStringLiteral("Pattern: '\\' at 4 has no character after it");
    QTest::newRow("a letter both had and lacked, either case")
        << "Contains"
        << "a"
        << "st"
        << "kT" << QStringLiteral("'t' is in both Has and Lacks: no word can hold it and lack it.");
    QTest::newRow("both, with a pattern that cannot be read")
        << "Pattern"
        << "[a"
        << "a"
        << "a" << QStringLiteral("'a' is in both Has and Lacks: no word can hold it and lack it.");
}

// The command line refuses these as usage errors; in the window they are the
// search's own answer: nothing listed (the last results gone), the reason in
// the status line, no box, whether found with Find or as the user types.
void MorePanelTest::unreadablePatternsAndLettersAnswerInTheStatusLine()
{
    QFETCH(QString, mode);
    QFETCH(QString, query);
    QFETCH(QString, has);
    QFETCH(QString, lacks);
    QFETCH(QString, said);

    openPanel();
    form().BeginsWith->click();
    find(QStringLiteral("c"));
    QVERIFY(!memoLines(form()).isEmpty());
    control<QRadioButton>(qPrintable(mode))->click();

    control<QLineEdit>("Has")->setText(has);
    control<QLineEdit>("Lacks")->setText(lacks);
    ModalBoxCatcher catcher;
    form().Edit1->setText(query);
    form().Edit1->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(form().Edit1, Qt::Key_Return);
    QVERIFY(catcher.boxes().empty());
    QVERIFY(memoLines(form()).isEmpty());
    QCOMPARE(form().StatusBar1->currentMessage(), said);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form().Edit1));

    // As the user types: the same answer once the typing pauses.
    form().StatusBar1->clearMessage();
    form().Edit1->clear();
    form().More->asYouType->setChecked(true);
    QTest::keyClicks(form().Edit1, query);
    QTRY_COMPARE(form().StatusBar1->currentMessage(), said);
    QVERIFY(memoLines(form()).isEmpty());
    QVERIFY(catcher.boxes().empty());
}

void MorePanelTest::lettersAreEncodedAsTheListIs_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QString>("has");
    QTest::addColumn<QString>("lacks");
    QTest::addColumn<QStringList>("listed");

    const QByteArray utf8 = "cafe\ncaf\xc3\xa9\ncaf\xc3\xa9s\ncafes\n";
    const QByteArray windows1252 = "cafe\ncaf\xe9\ncaf\xe9s\ncafes\n";
    const QString e = QStringLiteral("\u00e9");
    const QString o = QStringLiteral("\u0151"); // in no Windows-1252 byte
    for (const auto& [name, list] : {std::pair{"UTF-8", utf8}, std::pair{"Windows-1252", windows1252}}) {
        QTest::addRow("%s, has \u00e9", name) << list << e << QString() << QStringList{"caf" + e, "caf" + e + "s"};
        QTest::addRow("%s, lacks \u00e9", name) << list << QString() << e << QStringList{"cafe", "cafes"};
        QTest::addRow("%s, has \u00e9s, lacks E", name)
            << list << e + "s" << QStringLiteral("E") << QStringList{"caf" + e + "s"};
        QTest::addRow("%s, lacks \u0151 and s", name) << list << QString() << o + "s" << QStringList{"cafe", "caf" + e};
        QTest::addRow("%s, has \u0151", name) << list << o << QString() << QStringList();
    }
}

// Has and Lacks are matched against the list's bytes, so they are encoded as
// the list is, like the query: "\u00e9" is two bytes in one list, one in the other.
void MorePanelTest::lettersAreEncodedAsTheListIs()
{
    QFETCH(QByteArray, list);
    QFETCH(QString, has);
    QFETCH(QString, lacks);
    QFETCH(QStringList, listed);
    fixture_.close();
    QVERIFY(fixture_.open(list));
    openPanel();
    form().BeginsWith->click();
    control<QLineEdit>("Has")->setText(has);
    control<QLineEdit>("Lacks")->setText(lacks);
    find(QStringLiteral("caf"));
    QCOMPARE(memoLines(form()), listed);
    QCOMPARE(form().StatusBar1->currentMessage(),
             listed.isEmpty() ? QStringLiteral("No match found for: caf")
                              : QStringLiteral("Total match found for: caf = %1").arg(listed.size()));
}

void MorePanelTest::phraseOptionsAreOfferedOnlyForPhrases()
{
    openPanel();
    QSpinBox* const words = control<QSpinBox>("Up to");
    QLineEdit* const with = control<QLineEdit>("With");
    QCOMPARE(words->value(), 3);
    for (QRadioButton* mode : {form().Unscramble, form().BeginsWith, form().Contains, form().FillIn, form().EndsWith,
                               form().Words, form().Pattern, form().Phrases}) {
        mode->click();
        const bool phrases = mode == form().Phrases;
        QVERIFY2(words->isEnabled() == phrases, qPrintable(mode->objectName()));
        QVERIFY2(with->isEnabled() == phrases, qPrintable(mode->objectName()));
        for (const QLabel* label : form().findChildren<QLabel*>()) {
            if (label->buddy() == words || label->buddy() == with)
                QVERIFY2(label->isEnabled() == phrases, qPrintable(mode->objectName()));
        }
    }
    // A phrase has no blank tiles: Blank is greyed out and, ticked, applies
    // nothing, as in any mode that takes none.
    QVERIFY(!control<QCheckBox>("Blank")->isEnabled());
    control<QCheckBox>("Blank")->setChecked(true);
    // The word count and With apply to Phrases only.
    words->setValue(1);
    with->setText(QStringLiteral("zzz"));
    form().Unscramble->click();
    find(QStringLiteral("cat"));
    QCOMPARE(memoLines(form()), (QStringList{"act", "cat", "tac", "act"}));
    form().Phrases->click();
    with->clear();
    find(QStringLiteral("tac?"));
    QCOMPARE(form().StatusBar1->currentMessage(), QStringLiteral("No match found for: tac?"));
    find(QStringLiteral("tac"));
    QCOMPARE(memoLines(form()), (QStringList{"act", "cat", "tac"}));
    QCOMPARE(words->suffix(), QStringLiteral(" word"));
}

void MorePanelTest::searchesPhrasesAsTheCommandLineDoes_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("words");
    QTest::addColumn<QString>("with");
    QTest::addColumn<int>("shortest");
    QTest::addColumn<int>("longest");
    QTest::addColumn<int>("order");

    QTest::newRow("up to 3 words") << kPhraseList << "dormitory" << 3 << "" << 0 << 0 << 0;
    QTest::newRow("up to 2 words") << kPhraseList << "dormitory" << 2 << "" << 0 << 0 << 0;
    QTest::newRow("up to 4 words, A to Z") << kPhraseList << "Dormitory" << 4 << "" << 0 << 0 << 2;
    QTest::newRow("one word") << kPhraseList << "dormitory" << 1 << "" << 0 << 0 << 0;
    QTest::newRow("with room, trimmed and folded") << kPhraseList << "dormitory" << 4 << " ROOM " << 0 << 0 << 0;
    QTest::newRow("with a word no phrase holds") << kPhraseList << "dormitory" << 3 << "dog" << 0 << 0 << 0;
    QTest::newRow("each word 3 to 5 letters") << kPhraseList << "dormitory" << 4 << "" << 3 << 5 << 0;
    QTest::newRow("an enumeration") << kPhraseList << "dormitory (5,4)" << 3 << "" << 0 << 0 << 0;
    QTest::newRow("letters no phrase uses") << kPhraseList << "dormitoryq" << 3 << "" << 0 << 0 << 0;
    // 20,160 phrases: the first 10,000 are listed.
    QTest::newRow("more than are listed") << anagramWords("abcdefgh", 4) << "abcdefgh" << 3 << "" << 0 << 0 << 0;
    QTest::newRow("more than are listed, A to Z")
        << anagramWords("abcdefgh", 4) << "hgfedcba" << 2 << "" << 0 << 0 << 2;
    // 100 words of abcde's letters by 100 of fghij's: exactly 10,000.
    const auto hundred = [](const std::string& letters) {
        return anagramWords(letters, letters.size()).split('\n').mid(0, 100).join('\n') + '\n';
    };
    QTest::newRow("as many as are listed")
        << hundred("abcde") + hundred("fghij") << "abcdefghij" << 3 << "" << 0 << 0 << 0;
}

// The window's Phrases row and the options it takes give what vededa-find
// gives, up to the first 10,000 phrases.
void MorePanelTest::searchesPhrasesAsTheCommandLineDoes()
{
    QFETCH(QByteArray, list);
    QFETCH(QString, query);
    QFETCH(int, words);
    QFETCH(QString, with);
    QFETCH(int, shortest);
    QFETCH(int, longest);
    QFETCH(int, order);
    fixture_.close();
    QVERIFY(fixture_.open(list));

    openPanel();
    QTest::keyClick(&form(), Qt::Key_R, Qt::AltModifier);
    QTRY_VERIFY(form().Phrases->isChecked());
    control<QSpinBox>("Up to")->setValue(words);
    QTest::keyClicks(control<QLineEdit>("With"), with);
    control<QSpinBox>("Shortest")->setValue(shortest);
    control<QSpinBox>("Longest")->setValue(longest);
    control<QComboBox>("Order")->setCurrentIndex(order);
    find(query);

    QStringList arguments{"--words", QString::number(words)};
    if (!with.trimmed().isEmpty())
        arguments << "--with" << with.trimmed();
    if (shortest > 0)
        arguments << "--min" << QString::number(shortest);
    if (longest > 0)
        arguments << "--max" << QString::number(longest);
    if (order > 0)
        arguments << "--sort"
                  << "alpha";
    arguments << "phrases" << query << QString::fromStdString(fixture_.listPath().string());
    FindOutput expected = runFind(arguments);
    QVERIFY2(expected.exitCode <= 1, qPrintable(expected.summary));

    const qsizetype found = expected.lines.size();
    if (found > kMostPhrasesListed) {
        expected.lines = expected.lines.first(kMostPhrasesListed);
        expected.summary = QStringLiteral("Total match found for: %1 = %2 (the first %2; narrow the search for more)")
                               .arg(query)
                               .arg(kMostPhrasesListed);
    }
    QCOMPARE(memoLines(form()), expected.lines);
    QCOMPARE(form().StatusBar1->currentMessage(), expected.summary);
    if (QByteArray(QTest::currentDataTag()).startsWith("more than"))
        QVERIFY(found > kMostPhrasesListed);
    if (QByteArray(QTest::currentDataTag()).startsWith("as many"))
        QCOMPARE(found, kMostPhrasesListed);
}

void MorePanelTest::phraseOptionsThatCannotApplySayWhy_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("has");
    QTest::addColumn<QString>("lacks");
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("words");
    QTest::addColumn<QString>("with");
    QTest::addColumn<QString>("said");

    QTest::newRow("Has") << "dormitory"
                         << "r"
                         << "" << 0 << 3 << ""
                         << "Has cannot apply to phrases: it tests one word, and a phrase is several.";
    QTest::newRow("Lacks") << "dormitory"
                           << ""
                           << "q" << 0 << 3 << ""
                           << "Lacks cannot apply to phrases: it tests one word, and a phrase is several.";
    QTest::newRow("Longest first") << "dormitory"
                                   << ""
                                   << "" << 1 << 3 << ""
                                   << "Longest first cannot apply to phrases: they use the same letters, so they are "
                                      "all as long. They come commonest first, or A to Z.";
    QTest::newRow("more words than letters") << "dorm"
                                             << ""
                                             << "" << 0 << 5 << ""
                                             << "Phrases: the query's 4 letters make at most 4 words, not 5";
    QTest::newRow("an enumeration of more words") << "dormitory (2,3,4)"
                                                  << ""
                                                  << "" << 0 << 2 << ""
                                                  << "Phrases: the enumeration asks for 3 words, more than 2";
    QTest::newRow("an enumeration that does not add up")
        << "dormitory (5,5)"
        << ""
        << "" << 0 << 3 << ""
        << "Phrases: the enumeration '(5,5)' makes 10 letters; the query has 9";
    QTest::newRow("With of two words") << "dormitory"
                                       << ""
                                       << "" << 0 << 3 << "dirty room"
                                       << "Phrases: the word 'dirty room' holds a blank; a word has none";
}

// What the command line refuses as a usage error, the window answers in the
// status line with nothing listed.
void MorePanelTest::phraseOptionsThatCannotApplySayWhy()
{
    QFETCH(QString, query);
    QFETCH(QString, has);
    QFETCH(QString, lacks);
    QFETCH(int, order);
    QFETCH(int, words);
    QFETCH(QString, with);
    QFETCH(QString, said);
    fixture_.close();
    QVERIFY(fixture_.open(kPhraseList));
    openPanel();
    form().Phrases->click();
    find(QStringLiteral("dormitory"));
    QVERIFY(!memoLines(form()).isEmpty());

    control<QLineEdit>("Has")->setText(has);
    control<QLineEdit>("Lacks")->setText(lacks);
    control<QComboBox>("Order")->setCurrentIndex(order);
    control<QSpinBox>("Up to")->setValue(words);
    control<QLineEdit>("With")->setText(with);
    ModalBoxCatcher catcher;
    find(query);
    QVERIFY(catcher.boxes().empty());
    QVERIFY(memoLines(form()).isEmpty());
    QCOMPARE(form().StatusBar1->currentMessage(), said);
}

void MorePanelTest::searchesByLevelAsTheCommandLineDoes_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("common");

    QTest::newRow("Contains, commonest first") << kList << "Contains"
                                               << "a" << 3 << 0;
    const QStringList steps{"Very common", "Common", "Everyday", "Less common", "Rare"};
    for (int step = 1; step <= steps.size(); ++step)
        QTest::addRow("Contains, %s", qPrintable(steps[step - 1])) << kList << "Contains"
                                                                   << "a" << 0 << step;
    QTest::newRow("Begins With nothing, commonest first") << kList << "BeginsWith"
                                                          << " " << 3 << 0;
    QTest::newRow("Words, commonest first, Common") << kList << "Words"
                                                    << "stack" << 3 << 2;
    QTest::newRow("Pattern, A to Z, Rare") << kList << "Pattern"
                                           << "*a*" << 2 << 5;
    QTest::newRow("Phrases, commonest first") << kPhraseList << "Phrases"
                                              << "dormitory" << 3 << 0;
    QTest::newRow("Phrases, Everyday") << kPhraseList << "Phrases"
                                       << "dormitory" << 0 << 3;
    QTest::newRow("Phrases, A to Z, Less common") << kPhraseList << "Phrases"
                                                  << "dormitory" << 2 << 4;
}

// Commonest first and each step of How common give what vededa-find gives
// with --sort common and --level, both reading the table beside them.
void MorePanelTest::searchesByLevelAsTheCommandLineDoes()
{
    QFETCH(QByteArray, list);
    QFETCH(QString, mode);
    QFETCH(QString, query);
    QFETCH(int, order);
    QFETCH(int, common);
    fixture_.close();
    QVERIFY(fixture_.open(list));

    openPanel();
    QVERIFY(control<QComboBox>("How common")->isEnabled());
    control<QRadioButton>(qPrintable(mode))->click();
    control<QComboBox>("Order")->setCurrentIndex(order);
    control<QComboBox>("How common")->setCurrentIndex(common);
    find(query);

    QStringList arguments;
    if (order > 0)
        arguments << "--sort" << kSortOf[order];
    if (common > 0)
        arguments << "--level" << QString::number(kCommonLevels[static_cast<std::size_t>(common - 1)]);
    arguments << mode.toLower() << query << QString::fromStdString(fixture_.listPath().string());
    const FindOutput expected = runFind(arguments);
    QVERIFY2(expected.exitCode <= 1, qPrintable(expected.summary));
    QCOMPARE(memoLines(form()), expected.lines);
    QCOMPARE(form().StatusBar1->currentMessage(), expected.summary);

    // Once the list's own levels are ready, the same.
    form().listLevels().wait();
    QVERIFY(form().listLevels().ready() && form().listLevels().ready()->isFor(form().wordList()));
    find(query);
    QCOMPARE(memoLines(form()), expected.lines);
    QCOMPARE(form().StatusBar1->currentMessage(), expected.summary);
}

// A list chosen, changed on disk (the same bytes in another order, so as
// long) and chosen again gets levels of its own: Commonest first and How
// common list what vededa-find lists over it now, never by the levels of
// the list it replaced.
void MorePanelTest::aListLoadedAgainGetsFreshLevels()
{
    const std::filesystem::path other = fixture_.pathOf(QStringLiteral("other.txt"));
    const auto write = [&](const QByteArray& bytes) {
        QFile file(QString::fromStdString(other.string()));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    QStringList lines = QString::fromLatin1(kList).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(write(kList));
    openPanel();
    form().BeginsWith->click();
    control<QComboBox>("Order")->setCurrentIndex(3);
    const auto loadOther = [&] {
        form().listChoice().choose(other);
        return QTest::qWaitFor([this] { return !form().listChoice().loading(); }, 10000);
    };
    for (int round = 0; round < 3; ++round) {
        QVERIFY(loadOther());
        for (const int common : {0, 3}) {
            control<QComboBox>("How common")->setCurrentIndex(common);
            find(QStringLiteral(" "));
            form().listLevels().wait();
            QVERIFY(form().listLevels().ready()->isFor(*form().listChoice().inUse(true).list));
            find(QStringLiteral(" "));
            QStringList arguments{"--sort", "common"};
            if (common > 0)
                arguments << "--level" << QString::number(kCommonLevels[static_cast<std::size_t>(common - 1)]);
            const FindOutput expected = runFind(arguments << "beginswith"
                                                          << " " << QString::fromStdString(other.string()));
            QVERIFY2(expected.exitCode <= 1, qPrintable(expected.summary));
            QVERIFY(expected.lines.size() > 3);
            QCOMPARE(memoLines(form()), expected.lines);
        }
        // The start list in use meanwhile, then the file changed.
        form().listChoice().choose(fixture_.listPath());
        std::reverse(lines.begin(), lines.end());
        QVERIFY(write(lines.join(QLatin1Char('\n')).toLatin1() + '\n'));
    }
}

void MorePanelTest::levelOptionsAreGreyedWithoutATable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QString>("said");

    QTest::newRow("missing") << "none.txt" << QByteArray() << "does not exist";
    // 5 is no level: refused whole at its line, though "cat" above it is
    // well formed.
    QTest::newRow("malformed") << "levels.txt" << QByteArray("[10]\ncat\n[5]\ndog\n") << "Line 3";
}

// Without a table the level options are greyed out, saying why, and the
// other options and searches go on as before.
void MorePanelTest::levelOptionsAreGreyedWithoutATable()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, table);
    QFETCH(QString, said);
    fixture_.close();
    const std::filesystem::path path = fixture_.pathOf(name);
    if (!table.isEmpty()) {
        QFile file(QString::fromStdString(path.string()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(table), table.size());
    }
    QVERIFY(fixture_.open(kList, path));
    openPanel();

    auto* const common = control<QComboBox>("How common");
    QVERIFY(!common->isEnabled());
    for (const QLabel* label : form().findChildren<QLabel*>()) {
        if (label->buddy() == common)
            QVERIFY(!label->isEnabled());
    }
    const QString why = common->toolTip();
    QVERIFY2(why.contains(said) && why.contains(QString::fromStdString(path.string())), qPrintable(why));
    QCOMPARE(why, QStringLiteral("No levels: ") + QString::fromUtf8(vededa::loadLevelTable(path).message));

    auto* const order = control<QComboBox>("Order");
    auto* const items = qobject_cast<QStandardItemModel*>(order->model());
    QVERIFY(items != nullptr);
    for (int i = 0; i < order->count(); ++i) {
        const bool commonest = order->itemText(i) == QLatin1String("Commonest first");
        QVERIFY2(items->item(i)->isEnabled() == !commonest, qPrintable(order->itemText(i)));
        if (commonest)
            QCOMPARE(order->itemData(i, Qt::ToolTipRole).toString(), why);
    }
    // The rest of the panel works as ever.
    form().Contains->click();
    order->setCurrentIndex(2);
    find(QStringLiteral("co"));
    QCOMPARE(memoLines(form()), (QStringList{"coat", "COT"}));
}

// A list of the user's own may hold no word the table holds: asked for a
// level option, the window lists nothing and says so in the status line,
// with no box; without one, or with the panel closed, the search is as ever.
void MorePanelTest::aListWithoutLevelsSaysSoInTheStatusLine()
{
    fixture_.close();
    QVERIFY(fixture_.open("qzxv\nzqvx\nvxqz\n"));
    openPanel();
    const QString none
        = QStringLiteral("No word of this list has a level: How common and Commonest first cannot apply to it.");
    ModalBoxCatcher catcher;
    auto* const common = control<QComboBox>("How common");
    auto* const order = control<QComboBox>("Order");
    find(QStringLiteral("qzxv"));
    QCOMPARE(memoLines(form()).size(), 3);

    common->setCurrentIndex(2);
    find(QStringLiteral("qzxv"));
    QVERIFY(memoLines(form()).isEmpty());
    QCOMPARE(form().StatusBar1->currentMessage(), none);

    // As you type follows How common.
    form().More->asYouType->setChecked(true);
    common->setCurrentIndex(0);
    QTRY_COMPARE(memoLines(form()).size(), 3);
    order->setCurrentIndex(3);
    QTRY_COMPARE(form().StatusBar1->currentMessage(), none);
    QVERIFY(memoLines(form()).isEmpty());
    QVERIFY(catcher.boxes().empty());

    // Closed, no level option applies.
    common->setCurrentIndex(1);
    QTest::keyClick(&form(), Qt::Key_M, Qt::AltModifier);
    find(QStringLiteral("qzxv"));
    QCOMPARE(memoLines(form()), (QStringList{"qzxv", "zqvx", "vxqz"}));
}

// QTEST_MAIN supplies main(), which creates the application and runs the slots. The .moc below it
// is needed because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(MorePanelTest)
#include "MorePanelTest.moc"
