// The More panel: closed at every start and when closed again, so that the
// window is the classic one; open, the solver's options, each reached by the
// keyboard, giving what vededa-find gives for the same options.

#include "tests/window/WindowFixture.h"
#include "window/ApplicationSetup.h"
#include "window/EntryField.h"
#include "window/Unit1.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

using vededa::testing_support::memoLines;
using vededa::testing_support::WindowFixture;

namespace {

// Words of several lengths, cases and letters, some twice, so that bounds,
// blanks and both orders each change what is listed.
const QByteArray kList = "act\nCat\ncats\ntac\ncoat\nCOT\ndog\nact\nscat\nA\nta\nacts\ncast\nstack\nat\n";

} // namespace

class MorePanelTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void closedAtStartAndOpenedByAltM();
    void openingGrowsTheWindowDownwardsAndClosingShrinksIt();
    void eachControlHasItsNameAndMnemonic_data();
    void eachControlHasItsNameAndMnemonic();
    void tabVisitsThePanelAfterTheResultArea();
    void enterInAnyControlFindsAndReturnsToTheEntry();
    void blankIsOfferedOnlyWhereItApplies();
    void closingStopsEveryOptionAndLeavesWords();
    void searchesAsTheCommandLineDoes_data();
    void searchesAsTheCommandLineDoes();

private:
    TForm1& form() { return fixture_.form(); }
    template <class Control>
    Control* control(const char* accessibleName);
    void openPanel();
    void find(const QString& query);

    WindowFixture fixture_;
};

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

void MorePanelTest::initTestCase()
{
    vededa::window::setUpApplication();
}

void MorePanelTest::init()
{
    QVERIFY(fixture_.open(kList));
}

void MorePanelTest::cleanup()
{
    fixture_.close();
}

void MorePanelTest::openPanel()
{
    QTest::keyClick(&form(), Qt::Key_M, Qt::AltModifier);
    QVERIFY(form().More->isOpen());
}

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
    QTest::keyClick(&form(), Qt::Key_M, Qt::AltModifier);
    QVERIFY(!form().More->isOpen());
    QVERIFY(!form().Words->isVisible());
}

void MorePanelTest::openingGrowsTheWindowDownwardsAndClosingShrinksIt()
{
    const QRect memo = form().Memo1->geometry();
    const QRect find = form().Button1->geometry();
    openPanel();
    QCOMPARE(form().height(), TForm1::kClientHeight + vededa::window::MorePanel::kHeight);
    QCOMPARE(form().width(), TForm1::kClientWidth);
    // Nothing of the classic window moves; the status line stays at the bottom.
    QCOMPARE(form().Memo1->geometry(), memo);
    QCOMPARE(form().Button1->geometry(), find);
    QCOMPARE(form().StatusBar1->geometry().bottom(), form().height() - 1);
    // Every control of the panel lies between the classic window and the status line.
    for (const QWidget* shown : form().More->controls()) {
        QVERIFY2(shown->geometry().top() > form().Panel2->geometry().bottom(), qPrintable(shown->accessibleName()));
        QVERIFY2(shown->geometry().bottom() < form().StatusBar1->geometry().top(), qPrintable(shown->accessibleName()));
        QVERIFY2(shown->geometry().right() < form().width(), qPrintable(shown->accessibleName()));
    }
    QTest::keyClick(&form(), Qt::Key_M, Qt::AltModifier);
    QCOMPARE(form().size(), QSize(TForm1::kClientWidth, TForm1::kClientHeight));
    QCOMPARE(form().StatusBar1->geometry().bottom(), form().height() - 1);
}

void MorePanelTest::eachControlHasItsNameAndMnemonic_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("key");
    QTest::newRow("Words") << "Words" << int(Qt::Key_W);
    QTest::newRow("Blank") << "Blank" << int(Qt::Key_B);
    QTest::newRow("Shortest") << "Shortest" << int(Qt::Key_S);
    QTest::newRow("Longest") << "Longest" << int(Qt::Key_L);
    QTest::newRow("Order") << "Order" << int(Qt::Key_O);
}

void MorePanelTest::eachControlHasItsNameAndMnemonic()
{
    QFETCH(QString, name);
    QFETCH(int, key);
    openPanel();
    QWidget* target = control<QWidget>(qPrintable(name));
    QVERIFY(target != nullptr);
    form().Edit1->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(&form(), static_cast<Qt::Key>(key), Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(), target);
}

void MorePanelTest::tabVisitsThePanelAfterTheResultArea()
{
    openPanel();
    form().Memo1->setFocus(Qt::TabFocusReason);
    QStringList visited;
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->accessibleName();
    }
    QCOMPARE(visited, (QStringList{"Words", "Blank", "Blank character", "Shortest", "Longest", "Order"}));
}

void MorePanelTest::enterInAnyControlFindsAndReturnsToTheEntry()
{
    openPanel();
    form().Edit1->setText(QStringLiteral("c"));
    form().BeginsWith->setChecked(true);
    for (QWidget* target : form().More->controls()) {
        if (target == form().Words)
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
    for (QRadioButton* mode : {form().BeginsWith, form().Contains, form().FillIn, form().EndsWith}) {
        mode->click();
        QVERIFY(!blank->isEnabled());
    }
    // Checked but not applied in Contains: '?' is an ordinary character there.
    blank->setChecked(true);
    form().Contains->click();
    find(QStringLiteral("c?"));
    QCOMPARE(form().StatusBar1->currentMessage(), QStringLiteral("No match found for: c?"));
}

void MorePanelTest::closingStopsEveryOptionAndLeavesWords()
{
    openPanel();
    control<QSpinBox>("Longest")->setValue(2);
    control<QComboBox>("Order")->setCurrentIndex(1);
    form().Words->click();
    find(QStringLiteral("cat"));
    QCOMPARE(memoLines(form()), (QStringList{"ta", "at", "a"}));

    QTest::keyClick(&form(), Qt::Key_M, Qt::AltModifier);
    QVERIFY(form().Unscramble->isChecked());
    QVERIFY(!form().Words->isChecked());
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

    QTest::newRow("Words") << "Words"
                           << "cats" << false << "?" << 0 << 0 << 0;
    QTest::newRow("Words, longest first") << "Words"
                                          << "cats" << false << "?" << 0 << 0 << 1;
    QTest::newRow("Words, A to Z, 3 or 4") << "Words"
                                           << "stack" << false << "?" << 3 << 4 << 2;
    QTest::newRow("Unscramble with a blank") << "Unscramble"
                                             << "ca?" << true << "?" << 0 << 0 << 0;
    QTest::newRow("Words with two blanks") << "Words"
                                           << "t##" << true << "#" << 0 << 0 << 1;
    QTest::newRow("Begins With, at most 3") << "BeginsWith"
                                            << "c" << false << "?" << 0 << 3 << 0;
    QTest::newRow("Contains, at least 4, A to Z") << "Contains"
                                                  << "a" << false << "?" << 4 << 0 << 2;
    QTest::newRow("Ends With, longest first") << "EndsWith"
                                              << "t" << false << "?" << 0 << 0 << 1;
    QTest::newRow("Fill In, A to Z") << "FillIn"
                                     << "**t" << false << "?" << 0 << 0 << 2;
    QTest::newRow("bounds that cross") << "Contains"
                                       << "a" << false << "?" << 4 << 3 << 0;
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

    // The window, driven through the panel's controls.
    openPanel();
    control<QRadioButton>(qPrintable(mode))->click();
    control<QCheckBox>("Blank")->setChecked(blank);
    auto* character = control<QLineEdit>("Blank character");
    character->selectAll();
    QTest::keyClicks(character, blankCharacter);
    control<QSpinBox>("Shortest")->setValue(shortest);
    control<QSpinBox>("Longest")->setValue(longest);
    control<QComboBox>("Order")->setCurrentIndex(order);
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
    arguments << mode.toLower() << query << QString::fromStdString(fixture_.listPath().string());
    if (shortest > longest && longest > 0) {
        // The command line refuses such bounds; the window lists nothing.
        QCOMPARE(memoLines(form()), QStringList{});
        QCOMPARE(form().StatusBar1->currentMessage(), QStringLiteral("No match found for: ") + query);
        return;
    }
    QProcess find;
    find.start(QStringLiteral(VEDEDA_FIND_PATH), arguments);
    QVERIFY(find.waitForFinished(30000));
    // On Windows the command line ends its lines with CR+LF.
    const QString out
        = QString::fromUtf8(find.readAllStandardOutput()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QString err = QString::fromUtf8(find.readAllStandardError()).trimmed();
    const QStringList expected = out.isEmpty() ? QStringList() : out.chopped(1).split(QLatin1Char('\n'));
    QVERIFY2(find.exitCode() <= 1, qPrintable(err));

    QCOMPARE(memoLines(form()), expected);
    QCOMPARE(form().StatusBar1->currentMessage(), err);
}

QTEST_MAIN(MorePanelTest)
#include "MorePanelTest.moc"
