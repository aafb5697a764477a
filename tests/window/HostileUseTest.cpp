// A user who does not wait: Find pressed again and again while a long pass
// runs, the About box opened in the middle of a pass, the window closed
// during a Fill In pass (also from inside the About box), a query of a
// megabyte pasted into the entry, control characters and invalid UTF-8 in
// the query. The window must not crash, must show exactly one pass's results
// for one query, and must keep the word list alive until the pass that reads
// it has returned.

#include "tests/window/EventPoints.h"
#include "tests/window/ModalBoxCatcher.h"
#include "tests/window/WindowFixture.h"
#include "window/ApplicationSetup.h"
#include "window/EntryField.h"
#include "window/MessageBoxes.h"
#include "window/Unit1.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

using vededa::testing_support::fourLetterWords;
using vededa::testing_support::memoLines;
using vededa::testing_support::ModalBoxCatcher;
using vededa::testing_support::OncePerPostedEvents;
using vededa::testing_support::OnEveryTimerCheck;
using vededa::testing_support::WindowFixture;

namespace {

// Every four-letter word "aaaa" to "zzzz", twenty times over: long enough
// that a Fill In pass handles events many times. Fill In "a**a" matches
// 26 x 26 words in each copy.
using vededa::testing_support::kEveryFourLetterWord;
using vededa::testing_support::kFillInQuery;
constexpr int kWordsPerCopy = kEveryFourLetterWord;
constexpr int kCopies = 20;
constexpr int kFillInMatches = vededa::testing_support::kFillInMatchesPerCopy * kCopies;
const QString kFillInStatus = QStringLiteral("Total match found for: %1 = %2").arg(kFillInQuery).arg(kFillInMatches);

QByteArray longList()
{
    return fourLetterWords(kWordsPerCopy).repeated(kCopies);
}

bool isOnlyFillInResults(const QStringList& lines)
{
    for (const QString& line : lines) {
        if (line.size() != 4 || line.front() != QLatin1Char('a') || line.back() != QLatin1Char('a'))
            return false;
    }
    return true;
}

// Clicks the About button from an event of its own, as a user's click would
// arrive, then runs `afterwards` once the click (and so the modal box) has
// returned. Clicked straight from an OnEveryTimerCheck action instead, the
// box's event loop would run inside that action, where its timer cannot fire
// again.
void clickAboutSoon(TForm1& form, std::function<void()> afterwards)
{
    QTimer::singleShot(0, &form, [&form, afterwards = std::move(afterwards)] {
        QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);
        afterwards();
    });
}

void paste(vededa::window::EntryField& entry, const QString& text)
{
    QApplication::clipboard()->setText(text);
    entry.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&entry, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&entry, Qt::Key_V, Qt::ControlModifier);
}

} // namespace

class HostileUseTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void findPressedAgainAndAgainDuringALongPass();
    void aboutBoxOpenedDuringAPass();
    void windowClosedDuringAFillInPass_data();
    void windowClosedDuringAFillInPass();
    void closeDuringAPassEndsItsEventHandling();
    void megabyteQueryPasted();
    void controlCharactersAndInvalidUtf8InTheQuery_data();
    void controlCharactersAndInvalidUtf8InTheQuery();

private:
    TForm1& form() { return fixture_.form(); }
    void startFillIn();
    void expectOneFillInPass();

    WindowFixture fixture_;
};

void HostileUseTest::initTestCase()
{
    vededa::window::setUpApplication();
}

void HostileUseTest::cleanup()
{
    fixture_.close();
}

void HostileUseTest::startFillIn()
{
    QTest::mouseClick(form().FillIn, Qt::LeftButton);
    form().Edit1->setText(kFillInQuery);
    QTest::mouseClick(form().Button1, Qt::LeftButton);
}

// Exactly the results of one Fill In pass for "a**a", each once.
void HostileUseTest::expectOneFillInPass()
{
    const QStringList lines = memoLines(form());
    QCOMPARE(lines.size(), kFillInMatches);
    QVERIFY(isOnlyFillInResults(lines));
    QCOMPARE(form().StatusBar1->currentMessage(), kFillInStatus);
}

void HostileUseTest::findPressedAgainAndAgainDuringALongPass()
{
    QVERIFY(fixture_.open(longList()));
    // Every way of asking for a search, taken in turn, with the query and
    // the checked mode changed in between.
    const std::function<void()> presses[] = {
        [&] { QTest::mouseClick(form().Button1, Qt::LeftButton); },
        [&] { QTest::keyClick(form().Edit1, Qt::Key_Return); },
        [&] {
            form().EndsWith->setFocus(Qt::TabFocusReason);
            QTest::keyClick(form().EndsWith, Qt::Key_Return);
        },
        [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier); },
        [&] { QTest::mouseClick(form().BeginsWith, Qt::LeftButton); },
        [&] { form().Edit1->setText(QStringLiteral("  zz*z  ")); },
    };
    std::size_t pressed = 0;
    {
        OnEveryTimerCheck user([&] {
            if (form().searchRunning())
                presses[pressed++ % std::size(presses)]();
        });
        startFillIn();
    }
    QVERIFY2(pressed >= 2 * std::size(presses), qPrintable(QString::number(pressed)));
    expectOneFillInPass();
    // The entry kept what was typed into it: no second Find trimmed it.
    QCOMPARE(form().Edit1->text(), QStringLiteral("  zz*z  "));
}

void HostileUseTest::aboutBoxOpenedDuringAPass()
{
    QVERIFY(fixture_.open(longList()));
    ModalBoxCatcher user;
    int aboutClicks = 0;
    int pressesInsideTheBox = 0;
    bool listIntactInsideTheBox = true;
    bool clickReturnedWithTheBoxClosed = true;
    {
        OnEveryTimerCheck clicker([&] {
            if (!form().searchRunning())
                return;
            if (QApplication::activeModalWidget() != nullptr) {
                // Inside the box: the pass is suspended, its list untouched,
                // and a Find pressed now must not start a second pass.
                listIntactInsideTheBox
                    = listIntactInsideTheBox && form().wordList().count() == std::size_t{kWordsPerCopy} * kCopies;
                QTest::mouseClick(form().Button1, Qt::LeftButton);
                ++pressesInsideTheBox;
                return;
            }
            if (aboutClicks < 3) {
                const int click = ++aboutClicks;
                clickAboutSoon(form(), [&, click] {
                    clickReturnedWithTheBoxClosed = clickReturnedWithTheBoxClosed
                        && QApplication::activeModalWidget() == nullptr && user.boxes().size() == click;
                });
            }
        });
        startFillIn();
    }
    QVERIFY(aboutClicks > 0);
    QVERIFY(pressesInsideTheBox > 0);
    QVERIFY(listIntactInsideTheBox);
    QVERIFY(clickReturnedWithTheBoxClosed);
    QCOMPARE(user.boxes().size(), aboutClicks);
    for (const auto& box : user.boxes())
        QCOMPARE(box.text, vededa::window::aboutText());
    expectOneFillInPass();
}

void HostileUseTest::windowClosedDuringAFillInPass_data()
{
    QTest::addColumn<bool>("fromInsideTheAboutBox");
    QTest::newRow("again and again") << false;
    QTest::newRow("from inside the About box") << true;
}

// A close asked for during a pass takes effect when the pass returns; the
// list it reads stays until then. A Find pressed after the close runs no
// second pass (it would have trimmed the entry).
void HostileUseTest::windowClosedDuringAFillInPass()
{
    QFETCH(bool, fromInsideTheAboutBox);
    QVERIFY(fixture_.open(longList()));
    ModalBoxCatcher user;
    int closes = 0;
    bool aboutAsked = false;
    bool listAliveWhilePassRan = true;
    {
        OnEveryTimerCheck closer([&] {
            if (!form().searchRunning())
                return;
            listAliveWhilePassRan
                = listAliveWhilePassRan && form().wordList().count() == std::size_t{kWordsPerCopy} * kCopies;
            const bool insideBox = QApplication::activeModalWidget() != nullptr;
            if (fromInsideTheAboutBox && !insideBox) {
                if (!aboutAsked)
                    clickAboutSoon(form(), [] {});
                aboutAsked = true;
                return;
            }
            ++closes;
            QTest::mouseClick(form().Button2, Qt::LeftButton);
            form().Edit1->setText(QStringLiteral("  zz*z  "));
            QTest::mouseClick(form().Button1, Qt::LeftButton);
        });
        startFillIn();
    }
    QVERIFY(closes > 0);
    QVERIFY(listAliveWhilePassRan);
    if (fromInsideTheAboutBox)
        QCOMPARE(user.boxes().size(), 1);
    QCOMPARE(form().Edit1->text(), QStringLiteral("  zz*z  "));
    // The pass has returned, and only then did the close take effect and
    // release the list.
    QVERIFY(!form().searchRunning());
    QVERIFY(!form().isVisible());
    QCOMPARE(form().wordList().count(), std::size_t{0});
}

// Closed once, early in a long pass: nobody will see the rest of it, so from
// the close on the pass handles no more events (a user's clicks would reach a
// window that is going away), and the close is acted on when it returns.
void HostileUseTest::closeDuringAPassEndsItsEventHandling()
{
    QVERIFY(fixture_.open(longList()));
    int pointsBeforeClose = 0;
    int pointsAfterClose = 0;
    bool closed = false;
    bool openRightAfterTheClose = false;
    {
        OncePerPostedEvents probe([&] {
            if (!form().searchRunning())
                return;
            if (closed) {
                ++pointsAfterClose;
                return;
            }
            if (++pointsBeforeClose < 2)
                return;
            QTest::mouseClick(form().Button2, Qt::LeftButton);
            closed = true;
            openRightAfterTheClose = form().isVisible();
        });
        startFillIn();
    }
    QVERIFY(closed);
    QVERIFY(openRightAfterTheClose);
    QCOMPARE(pointsAfterClose, 0);
    QVERIFY(!form().searchRunning());
    QVERIFY(!form().isVisible());
    QCOMPARE(form().wordList().count(), std::size_t{0});
}

// A megabyte query, pasted once and searched in every mode: nothing cuts it
// short, each search runs with all of it, and the window goes on working
// normally afterwards. (One paste for all five modes: Qt needs a few seconds
// to lay out a line this long each time the entry or the status changes.)
void HostileUseTest::megabyteQueryPasted()
{
    QVERIFY(fixture_.open());
    const QString query = QStringLiteral("Act*").repeated(1 << 18);
    const QString noMatch = QStringLiteral("No match found for: ") + query;
    paste(*form().Edit1, query);
    QCOMPARE(form().Edit1->text().size(), 1 << 20);

    struct Expected {
        QRadioButton* mode;
        QString status;
    };
    // No word has the query's length, so Fill In never writes its status.
    for (const Expected& expected :
         {Expected{form().Unscramble, noMatch}, Expected{form().BeginsWith, noMatch},
          Expected{form().Contains, noMatch}, Expected{form().FillIn, QString()}, Expected{form().EndsWith, noMatch}}) {
        QTest::mouseClick(expected.mode, Qt::LeftButton);
        QTest::mouseClick(form().Button1, Qt::LeftButton);
        QVERIFY2(memoLines(form()).isEmpty(), qPrintable(expected.mode->objectName()));
        QVERIFY2(form().StatusBar1->currentMessage() == expected.status, qPrintable(expected.mode->objectName()));
        QCOMPARE(form().Edit1->text().size(), 1 << 20);
    }

    paste(*form().Edit1, QStringLiteral("act"));
    QTest::mouseClick(form().BeginsWith, Qt::LeftButton);
    QTest::mouseClick(form().Button1, Qt::LeftButton);
    QCOMPARE(memoLines(form()), QStringList({QStringLiteral("act"), QStringLiteral("act")}));
}

void HostileUseTest::controlCharactersAndInvalidUtf8InTheQuery_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QByteArray>("pastedBytes"); // what the clipboard was given, as UTF-8
    QTest::addColumn<QString>("entryAfterFind");
    QTest::addColumn<QStringList>("listed");

    QTest::newRow("tab inside is kept") << QStringLiteral("Contains") << QByteArray("a\tb") << QStringLiteral("a\tb")
                                        << QStringList{QStringLiteral("a\tb")};
    QTest::newRow("escape at the start is trimmed")
        << QStringLiteral("Contains") << QByteArray("\x1b[31m") << QStringLiteral("[31m")
        << QStringList{QStringLiteral("x\x1b[31my")};
    QTest::newRow("delete (127) at the end is kept")
        << QStringLiteral("BeginsWith") << QByteArray("cat\x7f") << QStringLiteral("cat\x7f")
        << QStringList{QStringLiteral("cat\x7f")};
    QTest::newRow("zero inside matches nothing")
        << QStringLiteral("Contains") << QByteArray("ca\0t", 4) << QString::fromUtf8("ca\0t", 4) << QStringList{};
    // The list holds the Windows-1252 byte E9, so it is not UTF-8: it is read
    // as Windows-1252, and a typed "café" is looked for as those bytes.
    QTest::newRow("a list not in UTF-8 is Windows-1252")
        << QStringLiteral("Contains") << QByteArray("caf\xC3\xA9") << QStringLiteral("caf\u00E9")
        << QStringList{QStringLiteral("caf\u00E9-latin1")};
    // Invalid UTF-8 reaches the entry as U+FFFD, which Windows-1252 has no
    // byte for: it finds nothing (not the bytes EF BF BD, which this list
    // shows as three characters), and stays as typed.
    QTest::newRow("a character Windows-1252 lacks finds nothing")
        << QStringLiteral("Contains") << QByteArray("caf\xE9") << QStringLiteral("caf\uFFFD") << QStringList{};
    QTest::newRow("the bytes EF BF BD are Windows-1252 characters")
        << QStringLiteral("EndsWith") << QByteArray("\xC3\xAF\xC2\xBF\xC2\xBD-replacement")
        << QStringLiteral("\u00EF\u00BF\u00BD-replacement")
        << QStringList{QStringLiteral("caf\u00EF\u00BF\u00BD-replacement")};
}

void HostileUseTest::controlCharactersAndInvalidUtf8InTheQuery()
{
    QFETCH(QString, mode);
    QFETCH(QByteArray, pastedBytes);
    QFETCH(QString, entryAfterFind);
    QFETCH(QStringList, listed);
    QVERIFY(fixture_.open("a\tb\n"
                          "x\x1b[31my\n"
                          "cat\x7f\n"
                          "cat\n"
                          "caf\xE9-latin1\n"
                          "caf\xEF\xBF\xBD-replacement\n"));

    QTest::mouseClick(form().findChild<QRadioButton*>(mode), Qt::LeftButton);
    paste(*form().Edit1, QString::fromUtf8(pastedBytes));
    QTest::mouseClick(form().Button1, Qt::LeftButton);

    QCOMPARE(form().Edit1->text(), entryAfterFind);
    QCOMPARE(memoLines(form()), listed);
    const QString status = listed.isEmpty()
        ? QStringLiteral("No match found for: ") + entryAfterFind
        : QStringLiteral("Total match found for: %1 = %2").arg(entryAfterFind).arg(listed.size());
    QCOMPARE(form().StatusBar1->currentMessage(), status);
}

QTEST_MAIN(HostileUseTest)
#include "HostileUseTest.moc"
