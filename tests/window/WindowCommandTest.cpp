// The user's commands through the real window: Find with its trimming, the
// Enter key in the entry field, on the mode buttons and on Find and Exit (only
// a plain Enter finds), Alt+F and Alt+X, the ways of closing, the About box,
// and one search per mode.

#include "tests/window/ModalBoxCatcher.h"
#include "tests/window/WindowFixture.h"
#include "window/ApplicationSetup.h"
#include "window/EntryField.h"
#include "window/Unit1.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

using vededa::testing_support::memoLines;
using vededa::testing_support::ModalBoxCatcher;
using vededa::testing_support::WindowFixture;

class WindowCommandTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void eachModeSearchesThroughTheWindow_data();
    void eachModeSearchesThroughTheWindow();
    void findTrimsTheEntry_data();
    void findTrimsTheEntry();
    void findWithEmptyEntryOnlyMovesTheFocus();
    void findWithBlanksOnlySearchesForNothing();
    void searchingAgainReplacesTheResults();
    void enterInTheEntryFindsAndKeepsTheFocus_data();
    void enterInTheEntryFindsAndKeepsTheFocus();
    void enterOnAModeButtonFindsAndReturnsToTheEntry_data();
    void enterOnAModeButtonFindsAndReturnsToTheEntry();
    void enterPressesTheFocusedButtonAndOnlyPlainEnterFinds_data();
    void enterPressesTheFocusedButtonAndOnlyPlainEnterFinds();
    void altFFinds();
    void summaryStaysOnTheStatusLine();
    void entrySelectsAllUnlessClicked_data();
    void entrySelectsAllUnlessClicked();
    void everyWayOfClosingEndsTheWindowAndReleasesTheList_data();
    void everyWayOfClosingEndsTheWindowAndReleasesTheList();
    void aboutShowsTheNineLines();

private:
    TForm1& form() { return fixture_.form(); }
    // Finds the button by its object name, which lets data rows carry the mode as plain text. A
    // name that matches no radio button gives a null pointer, so names in the rows must equal the
    // object names.
    QRadioButton* modeButton(const QString& name) { return form().findChild<QRadioButton*>(name); }
    void typeQuery(const QString& text);

    WindowFixture fixture_;
};

void WindowCommandTest::initTestCase()
{
    vededa::window::setUpApplication();
}

void WindowCommandTest::init()
{
    // A failed check in init() makes Qt Test skip the test function, so the tests can use form()
    // without checking that the window opened.
    QVERIFY(fixture_.open());
}

void WindowCommandTest::cleanup()
{
    fixture_.close();
}

// Enters text as keystrokes, replacing what was there, and leaves the focus in the entry field. A
// failing QCOMPARE in here returns only from this helper: the failure is recorded, but the calling
// test goes on.
void WindowCommandTest::typeQuery(const QString& text)
{
    form().Edit1->setFocus(Qt::TabFocusReason);
    // Selects the old text first, so that the single Delete that follows empties the field
    // wherever the cursor was.
    QTest::keyClick(form().Edit1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form().Edit1, Qt::Key_Delete);
    QTest::keyClicks(form().Edit1, text);
    QCOMPARE(form().Edit1->text(), text);
}

// The list is: act, Cat, cats, tac, coat, COT, dog, act.
void WindowCommandTest::eachModeSearchesThroughTheWindow_data()
{
    // The mode column holds object names for modeButton(). The results are compared in list order,
    // with duplicates kept.
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<QString>("status");

    // The query's letters may come in another order and case. Cat is listed as cat, and act
    // appears twice because the list holds it twice.
    QTest::newRow("Unscramble lists lower case")
        << "Unscramble"
        << "TCA" << QStringList{"act", "cat", "tac", "act"} << "Total match found for: TCA = 4";
    // Case is ignored when matching, but here the words keep the list's own spelling, so Cat stays
    // Cat. The word coat is left out because its second letter is o.
    QTest::newRow("Begins With") << "BeginsWith"
                                 << "ca" << QStringList{"Cat", "cats"} << "Total match found for: ca = 2";
    QTest::newRow("Contains") << "Contains"
                              << "o" << QStringList{"coat", "COT", "dog"} << "Total match found for: o = 3";
    // A star stands for exactly one letter: Cat and COT fit, while coat has one letter too many.
    QTest::newRow("Fill In") << "FillIn"
                             << "c*t" << QStringList{"Cat", "COT"} << "Total match found for: c*t = 2";
    QTest::newRow("Ends With") << "EndsWith"
                               << "AT" << QStringList{"Cat", "coat"} << "Total match found for: AT = 2";
    QTest::newRow("nothing found") << "Contains"
                                   << "zz" << QStringList{} << "No match found for: zz";
    // The pattern is seven characters long and the longest word has four. The status is then left
    // empty, unlike an ordinary search without a match, which reports "No match found".
    QTest::newRow("Fill In, no word that long") << "FillIn"
                                                << "c*****t" << QStringList{} << "";
}

void WindowCommandTest::eachModeSearchesThroughTheWindow()
{
    QFETCH(QString, mode);
    QFETCH(QString, query);
    QFETCH(QStringList, results);
    QFETCH(QString, status);

    QTest::mouseClick(modeButton(mode), Qt::LeftButton);
    QVERIFY(modeButton(mode)->isChecked());
    typeQuery(query);
    QTest::mouseClick(form().Button1, Qt::LeftButton);

    QCOMPARE(memoLines(form()), results);
    QCOMPARE(form().StatusBar1->currentMessage(), status);
    // After the pass the window must be ready again: no search marked as running and the result
    // area open to typing, also when nothing was found.
    QVERIFY(!form().searchRunning());
    QVERIFY(!form().Memo1->isReadOnly());
}

void WindowCommandTest::findTrimsTheEntry_data()
{
    // These rows choose no mode, so they use the one checked when the window opens. The expected
    // totals are those of Unscramble: cat and tca both give act, cat, tac and act. The status must
    // name the trimmed text, not the typed one.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("trimmed");
    QTest::addColumn<QString>("status");
    QTest::newRow("blanks") << "  Cat  "
                            << "Cat"
                            << "Total match found for: Cat = 4";
    QTest::newRow("tabs and blanks") << "\t cat\t"
                                     << "cat"
                                     << "Total match found for: cat = 4";
    // Only the ends are trimmed. The blank in the middle stays part of the query, and no word
    // contains one.
    QTest::newRow("inner blank kept") << " c a "
                                      << "c a"
                                      << "No match found for: c a";
    QTest::newRow("nothing to trim") << "tca"
                                     << "tca"
                                     << "Total match found for: tca = 4";
}

void WindowCommandTest::findTrimsTheEntry()
{
    QFETCH(QString, typed);
    QFETCH(QString, trimmed);
    QFETCH(QString, status);
    // Sets the text directly, because a tab sent as a keystroke would normally move the focus
    // instead of entering the field.
    form().Edit1->setText(typed);
    QTest::mouseClick(form().Button1, Qt::LeftButton);
    QCOMPARE(form().Edit1->text(), trimmed);
    QCOMPARE(form().StatusBar1->currentMessage(), status);
}

void WindowCommandTest::findWithEmptyEntryOnlyMovesTheFocus()
{
    // A first search fills the result area and the status, so that "unchanged" below means more
    // than "still empty".
    typeQuery(QStringLiteral("tca"));
    QTest::mouseClick(form().Button1, Qt::LeftButton);
    const QString results = form().Memo1->toPlainText();
    const QString status = form().StatusBar1->currentMessage();
    QVERIFY(!results.isEmpty());

    form().Edit1->clear();
    // Takes the focus away from the entry field, so that finding it there afterwards can only be
    // the work of Find.
    form().Button2->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(form().Button1, Qt::LeftButton);

    // QCOMPARE wants both sides to have the same type, hence the cast to QWidget*.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form().Edit1));
    QCOMPARE(form().Memo1->toPlainText(), results);
    QCOMPARE(form().StatusBar1->currentMessage(), status);
}

void WindowCommandTest::findWithBlanksOnlySearchesForNothing()
{
    QTest::mouseClick(form().BeginsWith, Qt::LeftButton);
    // Blanks are not an empty entry: the search goes ahead and only then is the text trimmed to
    // nothing. All eight words begin with the empty query, so the whole list is shown, unlike in
    // the test above.
    form().Edit1->setText(QStringLiteral("   "));
    QTest::mouseClick(form().Button1, Qt::LeftButton);

    QCOMPARE(form().Edit1->text(), QString());
    QCOMPARE(memoLines(form()), (QStringList{"act", "Cat", "cats", "tac", "coat", "COT", "dog", "act"}));
    QCOMPARE(form().StatusBar1->currentMessage(), QStringLiteral("Total match found for:  = 8"));
}

void WindowCommandTest::searchingAgainReplacesTheResults()
{
    typeQuery(QStringLiteral("tca"));
    QTest::mouseClick(form().Button1, Qt::LeftButton);
    const QStringList first = memoLines(form());
    QTest::mouseClick(form().Button1, Qt::LeftButton);
    // Had the second search added to the first, there would be eight lines here instead of four.
    QCOMPARE(memoLines(form()), first);
    QCOMPARE(form().StatusBar1->currentMessage(), QStringLiteral("Total match found for: tca = 4"));
}

void WindowCommandTest::enterInTheEntryFindsAndKeepsTheFocus_data()
{
    // The main Return key and the keypad's Enter have different key codes in Qt, so both need a
    // row. The code is stored as an int and cast back where the key is sent.
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
}

void WindowCommandTest::enterInTheEntryFindsAndKeepsTheFocus()
{
    QFETCH(int, key);
    typeQuery(QStringLiteral("  tca"));
    QTest::keyClick(form().Edit1, Qt::Key(key));

    QCOMPARE(memoLines(form()), (QStringList{"act", "cat", "tac", "act"}));
    QCOMPARE(form().StatusBar1->currentMessage(), QStringLiteral("Total match found for: tca = 4"));
    // Nothing was inserted; only the trimming changed the text.
    QCOMPARE(form().Edit1->text(), QStringLiteral("tca"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form().Edit1));
}

void WindowCommandTest::enterOnAModeButtonFindsAndReturnsToTheEntry_data()
{
    QTest::addColumn<QString>("focused");
    // Each name serves both as the row's title and as the object name that modeButton() looks up.
    // The row for BeginsWith covers a focused button that is also the checked one.
    for (const char* name : {"Unscramble", "BeginsWith", "Contains", "FillIn", "EndsWith"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void WindowCommandTest::enterOnAModeButtonFindsAndReturnsToTheEntry()
{
    QFETCH(QString, focused);
    form().Edit1->setText(QStringLiteral("ca"));
    QTest::mouseClick(form().BeginsWith, Qt::LeftButton);
    // Focusing a button does not check it: the checked mode is what runs.
    modeButton(focused)->setFocus(Qt::TabFocusReason);
    // Makes sure the key press below really starts from the mode button, since the test is about
    // the focus moving from there to the entry field.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(modeButton(focused)));

    QTest::keyClick(modeButton(focused), Qt::Key_Return);

    QCOMPARE(memoLines(form()), (QStringList{"Cat", "cats"}));
    QCOMPARE(form().StatusBar1->currentMessage(), QStringLiteral("Total match found for: ca = 2"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form().Edit1));
    // Focus given by the program selects the whole entry, so the next query can be typed straight
    // over the old one.
    QCOMPARE(form().Edit1->selectedText(), QStringLiteral("ca"));
    QVERIFY(form().BeginsWith->isChecked());
}

void WindowCommandTest::enterPressesTheFocusedButtonAndOnlyPlainEnterFinds_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("finds");
    QTest::addColumn<bool>("closes");

    const Qt::KeyboardModifiers none = Qt::NoModifier;
    QTest::newRow("entry: Enter") << "Edit1" << int(Qt::Key_Return) << none << true << false;
    QTest::newRow("entry: keypad Enter") << "Edit1" << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                         << true << false;
    QTest::newRow("entry: Ctrl+Enter") << "Edit1" << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                       << false << false;
    QTest::newRow("entry: Shift+Enter") << "Edit1" << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                        << false << false;
    QTest::newRow("entry: Alt+Enter") << "Edit1" << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::AltModifier)
                                      << false << false;
    QTest::newRow("entry: Ctrl+keypad Enter")
        << "Edit1" << int(Qt::Key_Enter) << (Qt::ControlModifier | Qt::KeypadModifier) << false << false;
    QTest::newRow("mode button: Ctrl+Enter")
        << "Contains" << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier) << false << false;
    QTest::newRow("Find: Enter") << "Button1" << int(Qt::Key_Return) << none << true << false;
    QTest::newRow("Find: keypad Enter") << "Button1" << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                        << true << false;
    QTest::newRow("Find: Ctrl+Enter") << "Button1" << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                      << false << false;
    QTest::newRow("Exit: Enter") << "Button2" << int(Qt::Key_Return) << none << false << true;
}

void WindowCommandTest::enterPressesTheFocusedButtonAndOnlyPlainEnterFinds()
{
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, finds);
    QFETCH(bool, closes);

    form().Edit1->setText(QStringLiteral("tca"));
    auto* target = form().findChild<QWidget*>(control);
    QVERIFY(target != nullptr);
    target->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), target);

    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);

    QCOMPARE(form().StatusBar1->currentMessage(), finds ? QStringLiteral("Total match found for: tca = 4") : QString());
    QCOMPARE(form().Edit1->text(), QStringLiteral("tca")); // nothing typed into it
    QCOMPARE(form().isVisible(), !closes);
}

void WindowCommandTest::altFFinds()
{
    form().Contains->setChecked(true);
    typeQuery(QStringLiteral("o"));
    // Sent to the entry field, where a plain f would be inserted as text. The expected status for
    // o shows that it acted as the command instead.
    QTest::keyClick(form().Edit1, Qt::Key_F, Qt::AltModifier);
    QCOMPARE(memoLines(form()), (QStringList{"coat", "COT", "dog"}));
    QCOMPARE(form().StatusBar1->currentMessage(), QStringLiteral("Total match found for: o = 3"));
    // Like a click: the focus stays in the entry field.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form().Edit1));
}

// The summary is the status line's text until the next search, not a
// message that times out or that passing the mouse over a control replaces.
void WindowCommandTest::summaryStaysOnTheStatusLine()
{
    const QString summary = QStringLiteral("Total match found for: o = 3");
    form().Contains->setChecked(true);
    typeQuery(QStringLiteral("o"));
    QTest::mouseClick(form().Button1, Qt::LeftButton);
    QCOMPARE(form().StatusBar1->currentMessage(), summary);

    // Waits 2.5 seconds, so a message shown with a shorter timeout would be gone by the next
    // check.
    QTest::qWait(2500);
    QCOMPARE(form().StatusBar1->currentMessage(), summary);

    // Includes the result area and the status bar itself. Entering a widget can make Qt send a
    // status tip, which would replace or clear the text.
    const QList<QWidget*> controls = {form().Edit1,   form().Unscramble, form().BeginsWith,   form().Contains,
                                      form().FillIn,  form().EndsWith,   form().SpeedButton1, form().Button1,
                                      form().Button2, form().Memo1,      form().StatusBar1};
    for (QWidget* control : controls) {
        QTest::mouseMove(control);
        // The short wait lets the events caused by the move be handled before the mouse goes on to
        // the next control.
        QTest::qWait(20);
    }
    // Mouse input for a QPlainTextEdit arrives at its viewport, so the click is aimed there, while
    // the key goes to the widget itself.
    QTest::mouseClick(form().Memo1->viewport(), Qt::LeftButton);
    QTest::keyClick(form().Memo1, Qt::Key_Tab);
    QTest::qWait(100);
    QCOMPARE(form().StatusBar1->currentMessage(), summary);
    // The result area is editable at this point, so this also shows that the Tab key did not
    // insert a character into the results.
    QCOMPARE(memoLines(form()), (QStringList{"coat", "COT", "dog"}));
}

void WindowCommandTest::entrySelectsAllUnlessClicked_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("selectsAll");
    QTest::newRow("Tab") << int(Qt::TabFocusReason) << true;
    QTest::newRow("Shift+Tab") << int(Qt::BacktabFocusReason) << true;
    QTest::newRow("mnemonic") << int(Qt::ShortcutFocusReason) << true;
    // This is the reason that setFocus() uses when called without an argument.
    QTest::newRow("moved by the program") << int(Qt::OtherFocusReason) << true;
    QTest::newRow("mouse click") << int(Qt::MouseFocusReason) << false;
}

void WindowCommandTest::entrySelectsAllUnlessClicked()
{
    QFETCH(int, reason);
    QFETCH(bool, selectsAll);
    form().Edit1->setText(QStringLiteral("listen"));
    form().Edit1->deselect();
    // Moves the focus elsewhere first. A field that already had it would not gain it again, and
    // the reason would have no effect.
    form().Button2->setFocus(Qt::TabFocusReason);
    QVERIFY(!form().Edit1->hasFocus());

    // The mouse row uses a real click near the left edge at half height, so the press itself is
    // tested along with the focus it brings. The other rows pass their reason directly to
    // setFocus().
    if (reason == Qt::MouseFocusReason)
        QTest::mouseClick(form().Edit1, Qt::LeftButton, {}, QPoint(5, form().Edit1->height() / 2));
    else
        form().Edit1->setFocus(Qt::FocusReason(reason));

    QVERIFY(form().Edit1->hasFocus());
    QCOMPARE(form().Edit1->selectedText(), selectsAll ? QStringLiteral("listen") : QString());
}

void WindowCommandTest::everyWayOfClosingEndsTheWindowAndReleasesTheList_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Exit button") << "Exit button";
    QTest::newRow("Alt+X") << "Alt+X";
    QTest::newRow("close box") << "close box";
}

void WindowCommandTest::everyWayOfClosingEndsTheWindowAndReleasesTheList()
{
    QFETCH(QString, how);
    // Makes the zero at the end meaningful: the list held eight words before the window was
    // closed.
    QCOMPARE(form().wordList().count(), std::size_t{8});

    // Closed from inside the running event loop, as a user would: closing the
    // only window must end that loop with status 0.
    QTimer::singleShot(0, this, [this, how] {
        if (how == QStringLiteral("Exit button"))
            QTest::mouseClick(form().Button2, Qt::LeftButton);
        else if (how == QStringLiteral("Alt+X"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::AltModifier);
        else
            form().windowHandle()->close(); // what the window manager's close box does
    });
    // If the window does not close, this ends the loop after ten seconds with status 99, so the
    // comparison below fails instead of the test hanging.
    QTimer::singleShot(10'000, this, [] { QApplication::exit(99); });
    // The timers act only once this loop is running. It returns 0 when closing the last visible
    // window makes the application quit.
    QCOMPARE(QApplication::exec(), 0);

    QVERIFY(!form().isVisible());
    QCOMPARE(form().wordList().count(), std::size_t{0});
}

void WindowCommandTest::aboutShowsTheNineLines()
{
    // Has to be in place before the click, because the box is modal and the click does not return
    // until it is gone.
    ModalBoxCatcher catcher;
    QTest::mouseClick(form().SpeedButton1, Qt::LeftButton);

    QCOMPARE(catcher.boxes().size(), 1);
    const auto& box = catcher.boxes().front();
    QCOMPARE(box.title, QStringLiteral("Vededa Rado Riri. v1.0"));
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // Plain text keeps the line breaks as written and stops Qt from treating any part of the
    // message as markup.
    QCOMPARE(box.textFormat, Qt::PlainText);
    QVERIFY(!box.hasParent); // centred on the screen, not on the window

    // The text starts with a line break, which gives the empty first entry. A break at the end
    // would add a tenth entry and fail the comparison.
    const QStringList lines = box.text.split(QLatin1Char('\n'));
    QCOMPARE(lines,
             (QStringList{
                 "",
                 "Vededa Rado Riri. v1.0",
                 "",
                 "For instruction follow the readme.txt.",
                 "With thanks to an earlier freeware word tool and its author, who inspired it.",
                 "-------------------------------------------------",
                 "The Vededa Rado Riri developers.",
                 "Report issues through the project's issue tracker.",
                 "15 December 2026.",
             }));
    // Checks the length of the dashed line separately, as a missing dash is hard to see in the
    // literal above.
    QCOMPARE(lines[5].size(), 49);
    QVERIFY(form().isVisible());
}

QTEST_MAIN(WindowCommandTest)
#include "WindowCommandTest.moc"
