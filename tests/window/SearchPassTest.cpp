// A search pass as the window runs it: results shown in chunks with events
// handled between them, the status and the result area always agreeing, the
// result area closed to typing meanwhile, a large result cleared as the area
// it was, a second Find refused and a close deferred until the pass is over. Also the two start-up failures as the
// window shows them.

#include "tests/window/EventPoints.h"
#include "tests/window/ModalBoxCatcher.h"
#include "tests/window/WindowFixture.h"
#include "window/ApplicationSetup.h"
#include "window/EntryField.h"
#include "window/MorePanel.h"
#include "window/ResultWriter.h"
#include "window/Unit1.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <functional>

#ifdef Q_OS_UNIX
#  include <sys/stat.h>
#endif

using vededa::testing_support::fourLetterWords;
using vededa::testing_support::memoLines;
using vededa::testing_support::ModalBoxCatcher;
using vededa::testing_support::OncePerPostedEvents;
using vededa::testing_support::WindowFixture;

namespace {

// Equals 26^4 = 456976, the number that the whole-list test spells out in its expected status
// text, so the list and that literal must change together.
constexpr int kWordCount = vededa::testing_support::kEveryFourLetterWord;
// The pattern a**a fixes the two outer letters and leaves two free, so 26 * 26 = 676 words fit.
// The status texts below contain that number as a literal.
constexpr int kFillInMatches = vededa::testing_support::kFillInMatchesPerCopy;

// Reads the number at the end of a summary: "Total match found for: a**a = 676" gives 676. A text
// of another form, including an empty one or "No match found", gives 0. The greedy ".*" means that
// a query containing " = " still leaves the last number to be captured.
int countIn(const QString& status)
{
    static const QRegularExpression total(QStringLiteral("^Total match found for: .* = (\\d+)$"));
    const QRegularExpressionMatch match = total.match(status);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

} // namespace

class SearchPassTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void statusAndResultsAgreeAtEveryEventPoint();
    void wholeListIsShownInChunksWithEventsBetween();
    void eventsAreHandledWhileALongPatternFindsNothing();
    void resultAreaTakesNoTypingDuringAPass();
    void aLargeResultIsClearedAsTheAreaItWas();
    void findDuringAPassIsIgnored_data();
    void findDuringAPassIsIgnored();
    void closeDuringAPassWaitsForItsEnd_data();
    void closeDuringAPassWaitsForItsEnd();
    void hugeEntryIsShownCutAndCountedOnce();
    void missingListShowsTheMessageAndEndsCreation();
    void unreadableListShowsTheErrorAndOpensEmpty();

private:
    TForm1& form() { return fixture_.form(); }
    void startFillIn(const QString& query);

    // Shared by the tests, which open it with a list of their own. The two start-up tests build
    // their own TForm1 instead, yet cleanup() still runs after them, so close() has to accept a
    // fixture that was not opened.
    WindowFixture fixture_;
};

void SearchPassTest::initTestCase()
{
    vededa::window::setUpApplication();
}

// Qt Test calls this after each test function and each data row, also when a check failed and
// returned early, so no window is carried into the next one.
void SearchPassTest::cleanup()
{
    fixture_.close();
}

// Sets the mode and the entry before pressing Find, because the press starts the search at once.
// The pass runs inside the last click, so a probe has to exist before this is called.
void SearchPassTest::startFillIn(const QString& query)
{
    QTest::mouseClick(form().FillIn, Qt::LeftButton);
    form().Edit1->setText(query);
    QTest::mouseClick(form().Button1, Qt::LeftButton);
}

void SearchPassTest::statusAndResultsAgreeAtEveryEventPoint()
{
    QVERIFY(fixture_.open(fourLetterWords(kWordCount)));
    QList<int> counts;
    bool agreed = true;
    {
        // The lambda holds references to the locals above. The inner block ends the probe's
        // lifetime before those locals are checked.
        OncePerPostedEvents probe([&] {
            // Events are also handled before the pass starts, for instance while the mode button
            // is clicked. Those points say nothing about a pass and are passed over.
            if (!form().searchRunning())
                return;
            const QString status = form().StatusBar1->currentMessage();
            const int shown = static_cast<int>(memoLines(form()).size());
            // No status yet, or "No match", must go with an empty result area. Otherwise the
            // number in the status must equal the lines present at that same moment. A status that
            // countIn() cannot read counts as 0 and so agrees only with an empty area.
            if (status.isEmpty() || status.startsWith(QStringLiteral("No match")))
                agreed = agreed && shown == 0;
            else
                agreed = agreed && shown == countIn(status);
            counts << countIn(status);
        });
        startFillIn(QStringLiteral("a**a"));
    }
    // agreed starts as true, so without a recorded event point the next check would pass without
    // having tested anything. It also makes the call to back() below valid.
    QVERIFY(!counts.isEmpty());
    QVERIFY2(agreed, "the status counted other lines than the result area showed");
    QVERIFY(std::is_sorted(counts.begin(), counts.end()));
    // The last event point may come before the last lines are added, so the final recorded count
    // can be below 676 but not above it.
    QVERIFY(counts.back() <= kFillInMatches);
    QCOMPARE(form().StatusBar1->currentMessage(), QStringLiteral("Total match found for: a**a = 676"));
    const QStringList lines = memoLines(form());
    QCOMPARE(lines.size(), kFillInMatches);
    QCOMPARE(lines.front(), QStringLiteral("aaaa"));
    QCOMPARE(lines.back(), QStringLiteral("azza"));
}

void SearchPassTest::wholeListIsShownInChunksWithEventsBetween()
{
    // Long enough that listing it takes many of the pass's event intervals.
    constexpr int kRepeats = 4;
    constexpr int kListed = kRepeats * kWordCount;
    QVERIFY(fixture_.open(fourLetterWords(kWordCount).repeated(kRepeats)));
    int eventPointsWhileListing = 0;
    qsizetype largestStep = 0;
    qsizetype lastShown = 0;
    {
        OncePerPostedEvents probe([&] {
            if (!form().searchRunning())
                return;
            const qsizetype shown = form().Memo1->document()->lineCount();
            if (shown > 1) {
                ++eventPointsWhileListing;
                largestStep = std::max(largestStep, shown - lastShown);
                lastShown = shown;
            }
        });
        QTest::mouseClick(form().BeginsWith, Qt::LeftButton);
        form().Edit1->setText(QStringLiteral(" "));
        QTest::mouseClick(form().Button1, Qt::LeftButton);
    }
    // Events were handled while the lines went in, and no single step put
    // in more than a small part of the list.
    QVERIFY2(eventPointsWhileListing >= 2, qPrintable(QString::number(eventPointsWhileListing)));
    QVERIFY2(largestStep < kListed / 4, qPrintable(QString::number(largestStep)));

    QCOMPARE(form().StatusBar1->currentMessage(), QStringLiteral("Total match found for:  = 1827904"));
    const QStringList lines = memoLines(form());
    QCOMPARE(lines.size(), kListed);
    QCOMPARE(lines.front(), QStringLiteral("aaaa"));
    QCOMPARE(lines.back(), QStringLiteral("zzzz"));
}

// A Find after one that listed many lines gives the result area a fresh
// document and frees the old one on a thread of its own: the area must stay
// what it was, its lines the new pass's, no undo record kept of them, and
// editable and undoable afterwards.
// A pass that lists nothing still handles events: a long pattern over long
// entries (each of the 20,000 starts of an entry walks 10,000 '?' before the
// set turns it away, some 600 million steps in all) takes far longer than
// the 16 ms the window waits between handling its events, and used to handle
// none from its start to its end.
void SearchPassTest::eventsAreHandledWhileALongPatternFindsNothing()
{
    const QByteArray entry(30000, 'a');
    QVERIFY(fixture_.open(entry + '\n' + entry + '\n' + entry + '\n'));
    form().More->setOpen(true);
    form().Pattern->click();
    form().Edit1->setText(QStringLiteral("*") + QString(10000, QLatin1Char('?')) + QStringLiteral("[0]*"));
    int whileRunning = 0;
    {
        OncePerPostedEvents probe([&] {
            if (form().searchRunning())
                ++whileRunning;
        });
        QTest::mouseClick(form().Button1, Qt::LeftButton);
    }
    QVERIFY(form().StatusBar1->currentMessage().startsWith(QStringLiteral("No match found for: ")));
    // Before the pass and at its summary come two; the rest came from its
    // work.
    QVERIFY2(whileRunning >= 5, qPrintable(QString::number(whileRunning)));
}

void SearchPassTest::aLargeResultIsClearedAsTheAreaItWas()
{
    QVERIFY(fixture_.open(fourLetterWords(kWordCount)));
    QVERIFY(kWordCount >= vededa::window::ResultWriter::kLinesFreedElsewhere);
    const QFont font = form().Memo1->document()->defaultFont();
    const QTextOption::WrapMode wrap = form().Memo1->document()->defaultTextOption().wrapMode();
    QTest::mouseClick(form().BeginsWith, Qt::LeftButton);
    form().Edit1->setText(QStringLiteral(" "));
    QTest::mouseClick(form().Button1, Qt::LeftButton);
    QCOMPARE(memoLines(form()).size(), kWordCount);
    const QPointer<QTextDocument> first = form().Memo1->document();

    // Listed lines are no edits to undo, in the fresh document too.
    bool undoDuringPass = false;
    {
        OncePerPostedEvents probe([&] {
            if (form().searchRunning() && form().Memo1->document() != first)
                undoDuringPass = undoDuringPass || form().Memo1->document()->isUndoRedoEnabled();
        });
        form().Edit1->setText(QStringLiteral(" "));
        QTest::mouseClick(form().Button1, Qt::LeftButton);
    }
    QVERIFY(!undoDuringPass);
    QVERIFY(form().Memo1->document() != first);
    QTRY_VERIFY(first.isNull()); // freed meanwhile
    QCOMPARE(memoLines(form()).size(), kWordCount);
    QCOMPARE(form().Memo1->document()->defaultFont(), font);
    QCOMPARE(form().Memo1->document()->defaultTextOption().wrapMode(), wrap);
    QCOMPARE(form().Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QVERIFY(!form().Memo1->isReadOnly());
    QVERIFY(form().Memo1->document()->isUndoRedoEnabled());

    form().Memo1->setFocus(Qt::MouseFocusReason);
    form().Memo1->moveCursor(QTextCursor::End);
    QTest::keyClicks(form().Memo1, QStringLiteral("x"));
    QCOMPARE(memoLines(form()).back(), QStringLiteral("zzzzx"));
    form().Memo1->undo();
    QCOMPARE(memoLines(form()).back(), QStringLiteral("zzzz"));
}

void SearchPassTest::resultAreaTakesNoTypingDuringAPass()
{
    QVERIFY(fixture_.open(fourLetterWords(kWordCount)));
    bool readOnlyDuringPass = true;
    int typedAt = 0;
    {
        OncePerPostedEvents probe([&] {
            if (!form().searchRunning())
                return;
            readOnlyDuringPass = readOnlyDuringPass && form().Memo1->isReadOnly();
            // Only the first event point in the pass types. The counter goes up before the keys
            // are sent, so a nested call of the lambda while they are handled cannot type a second
            // time.
            if (typedAt++ == 0) {
                form().Memo1->setFocus(Qt::MouseFocusReason);
                QTest::keyClicks(form().Memo1, QStringLiteral("typed"));
            }
        });
        startFillIn(QStringLiteral("a**a"));
    }
    QVERIFY(typedAt > 0);
    QVERIFY(readOnlyDuringPass);
    const QStringList lines = memoLines(form());
    QCOMPARE(lines.size(), kFillInMatches);
    // The listed words have four letters and stand on separate lines, so the five letters "typed"
    // can only come from the keyboard.
    QVERIFY(!form().Memo1->toPlainText().contains(QStringLiteral("typed")));

    // Once the pass is over the result area is editable again.
    QVERIFY(!form().Memo1->isReadOnly());
    // Moves behind the last word, azza, so that the typed letter gives the ending azzax.
    form().Memo1->moveCursor(QTextCursor::End);
    QTest::keyClicks(form().Memo1, QStringLiteral("x"));
    QVERIFY(form().Memo1->toPlainText().endsWith(QStringLiteral("azzax")));
}

void SearchPassTest::findDuringAPassIsIgnored_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Find button") << "Find button";
    QTest::newRow("Enter in the entry") << "Enter in the entry";
    QTest::newRow("Enter on a mode button") << "Enter on a mode button";
    QTest::newRow("Alt+F") << "Alt+F";
}

void SearchPassTest::findDuringAPassIsIgnored()
{
    QFETCH(QString, how);
    QVERIFY(fixture_.open(fourLetterWords(kWordCount)));
    // The blanks at both ends are a marker: a Find that ran would trim them, so finding them
    // untouched after the pass proves that the press was ignored.
    const QString secondQuery = QStringLiteral("  zz*z  ");
    bool pressed = false;
    {
        OncePerPostedEvents probe([&] {
            if (pressed || !form().searchRunning())
                return;
            // Set before the press, so that events handled during it cannot lead to another press.
            pressed = true;
            form().Edit1->setText(secondQuery);
            if (how == QStringLiteral("Find button")) {
                QTest::mouseClick(form().Button1, Qt::LeftButton);
            } else if (how == QStringLiteral("Enter in the entry")) {
                form().Edit1->setFocus(Qt::MouseFocusReason);
                QTest::keyClick(form().Edit1, Qt::Key_Return);
            } else if (how == QStringLiteral("Enter on a mode button")) {
                // Focus alone does not check the button. Fill In stays the chosen mode, which the
                // search after the pass relies on.
                form().EndsWith->setFocus(Qt::TabFocusReason);
                QTest::keyClick(form().EndsWith, Qt::Key_Return);
            } else {
                // Alt+F belongs to the window as a whole, so it goes to whichever widget has the
                // focus at that moment.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
            }
        });
        startFillIn(QStringLiteral("a**a"));
    }
    QVERIFY(pressed);
    // Only the first pass's results, once each; the second press neither ran
    // a search nor trimmed the entry.
    const QStringList lines = memoLines(form());
    QCOMPARE(lines.size(), kFillInMatches);
    // The count alone could hide a mix of two searches, so the loop also checks that each line
    // fits a**a.
    for (const QString& line : lines)
        QVERIFY2(line.size() == 4 && line.front() == QLatin1Char('a') && line.back() == QLatin1Char('a'),
                 qPrintable(line));
    QCOMPARE(form().StatusBar1->currentMessage(), QStringLiteral("Total match found for: a**a = 676"));
    QCOMPARE(form().Edit1->text(), secondQuery);

    // The next Find, after the pass, runs normally.
    QTest::mouseClick(form().Button1, Qt::LeftButton);
    QCOMPARE(form().Edit1->text(), QStringLiteral("zz*z"));
    // Only one letter of zz*z is free, which gives 26 words.
    QCOMPARE(form().StatusBar1->currentMessage(), QStringLiteral("Total match found for: zz*z = 26"));
}

void SearchPassTest::closeDuringAPassWaitsForItsEnd_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Exit button") << "Exit button";
    QTest::newRow("Alt+X") << "Alt+X";
    QTest::newRow("close box") << "close box";
}

void SearchPassTest::closeDuringAPassWaitsForItsEnd()
{
    QFETCH(QString, how);
    QVERIFY(fixture_.open(fourLetterWords(kWordCount)));
    bool asked = false;
    bool openRightAfter = false;
    std::size_t listRightAfter = 0;
    {
        OncePerPostedEvents probe([&] {
            if (asked || !form().searchRunning())
                return;
            asked = true;
            if (how == QStringLiteral("Exit button"))
                QTest::mouseClick(form().Button2, Qt::LeftButton);
            else if (how == QStringLiteral("Alt+X"))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::AltModifier);
            else
                form().windowHandle()->close();
            // Read inside the pass, straight after the request to close. The window must still be
            // visible and the list complete, because the search is still reading it.
            openRightAfter = form().isVisible();
            listRightAfter = form().wordList().count();
        });
        startFillIn(QStringLiteral("a**a"));
    }
    QVERIFY(asked);
    // The list outlived the pass that was reading it...
    QVERIFY(openRightAfter);
    QCOMPARE(listRightAfter, std::size_t{kWordCount});
    // ...and the close took effect as soon as the pass returned.
    QVERIFY(!form().searchRunning());
    // No events are run between the end of the click and these checks, so the deferred close has
    // to happen before the click returns.
    QVERIFY(!form().isVisible());
    QCOMPARE(form().wordList().count(), std::size_t{0});
}

void SearchPassTest::hugeEntryIsShownCutAndCountedOnce()
{
    // A list saved as one enormous line. Shown whole, laying it out would
    // stall the window for minutes; it is shown cut, never mid-character.
    const int limit = static_cast<int>(vededa::window::ResultWriter::kMaxShownLineBytes);
    // With limit - 1 bytes of x in front, the first byte of the next character is the last one
    // within the limit and its second byte falls outside. The cut therefore has to step back to
    // limit - 1 bytes.
    QByteArray huge(limit - 1, 'x');
    huge += "\xC3\xA9"; // a two-byte character straddling the limit
    // Brings the entry to 4 * limit + 1 bytes. With limit - 1 of them shown, the notice must
    // report 3 * limit + 2 bytes as left out.
    huge += QByteArray(3 * limit, 'y');
    // Only the two huge lines contain an x. Each is to count as one match however many it holds,
    // so the total is 2.
    QVERIFY(fixture_.open("dog\n" + huge + "\n" + huge + "\ncat\n"));

    form().Contains->setChecked(true);
    form().Edit1->setText(QStringLiteral("x"));
    QTest::mouseClick(form().Button1, Qt::LeftButton);

    const QString shown = QString(limit - 1, QLatin1Char('x'))
        + QStringLiteral(" ... (%1 more bytes not shown)").arg(huge.size() - (limit - 1));
    QCOMPARE(memoLines(form()), QStringList({shown, shown}));
    QCOMPARE(form().StatusBar1->currentMessage(), QStringLiteral("Total match found for: x = 2"));
    // The shown text has a very long run without a blank, which can only be wrapped in the middle
    // of a word.
    QCOMPARE(form().Memo1->wordWrapMode(), QTextOption::WrapAnywhere);
}

void SearchPassTest::missingListShowsTheMessageAndEndsCreation()
{
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    // Has to exist before the form, because the message box comes up while the constructor is
    // running.
    ModalBoxCatcher catcher;
    TForm1 form(std::filesystem::path(empty.filePath(QStringLiteral("wordlist.txt")).toStdString()));

    QCOMPARE(catcher.boxes().size(), 1);
    const auto& box = catcher.boxes().front();
    QCOMPARE(box.title, QStringLiteral("Vededa Rado Riri. v1.0"));
    QCOMPARE(box.text, QStringLiteral("File wordlist.txt does not exist. Exiting."));
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(!box.hasParent);
    // Tells this failure apart from an unreadable list, after which the form remains usable.
    QVERIFY(form.endedAtCreation());
    QVERIFY(!form.isVisible());
}

void SearchPassTest::unreadableListShowsTheErrorAndOpensEmpty()
{
#ifdef Q_OS_UNIX
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // A FIFO is there but cannot be read as a list (and must not block).
    const QString path = folder.filePath(QStringLiteral("wordlist.txt"));
    // Opening a FIFO for reading normally waits for a writer. If the form did that, the test would
    // hang in the constructor below.
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);

    ModalBoxCatcher catcher;
    TForm1 form{std::filesystem::path(path.toStdString())};

    QCOMPARE(catcher.boxes().size(), 1);
    const auto& box = catcher.boxes().front();
    QCOMPARE(box.title, QStringLiteral("Vededa Rado Riri. v1.0"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // Only the start of the message and its closing full stop are checked. The reason between them
    // is left open.
    QVERIFY2(box.text.startsWith(QStringLiteral("Cannot open file \"%1\". ").arg(path)), qPrintable(box.text));
    QVERIFY(box.text.endsWith(QLatin1Char('.')));

    QVERIFY(!form.endedAtCreation());
    QCOMPARE(form.wordList().count(), std::size_t{0});
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // A search on the empty list still runs to its end and reports no match, which shows that the
    // window works after the error.
    form.Edit1->setText(QStringLiteral("tca"));
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QCOMPARE(form.StatusBar1->currentMessage(), QStringLiteral("No match found for: tca"));
#else
    QSKIP("needs a FIFO");
#endif
}

// Creates the QApplication and runs the private slots as tests. The .moc include after it is
// needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(SearchPassTest)
#include "SearchPassTest.moc"
