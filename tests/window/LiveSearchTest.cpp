// As you type: with the More panel's box ticked, every change searches once
// the typing pauses; a change during a search stops it without a trace; the
// result area and the status line always show one query's results and that
// query's summary; the entry keeps what was typed; and what it shows is what
// Find shows for the same query.

#include "tests/window/EventPoints.h"
#include "tests/window/WindowFixture.h"
#include "window/ApplicationSetup.h"
#include "window/EntryField.h"
#include "window/Unit1.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

using vededa::testing_support::fourLetterWords;
using vededa::testing_support::memoLines;
using vededa::testing_support::OncePerPostedEvents;
using vededa::testing_support::WindowFixture;

namespace {

constexpr int kWaitMs = 60000;

// Every four-letter word, twice: Contains "a" lists most of them, so a
// search of it runs long enough to be changed in the middle.
QByteArray longList()
{
    return fourLetterWords(vededa::testing_support::kEveryFourLetterWord).repeated(2);
}

// Whether what the window shows is one query's results and its summary: an
// empty status with no summary, or a summary whose count is the number of
// lines, each holding the query (Contains).
QString mismatch(const TForm1& form)
{
    const QString status = form.StatusBar1->currentMessage();
    static const QRegularExpression summary(QStringLiteral("^Total match found for: (.*) = (\\d+)$"));
    const QRegularExpressionMatch match = summary.match(status);
    if (!match.hasMatch())
        return QString();
    const QStringList lines = memoLines(form);
    if (lines.size() != match.captured(2).toInt())
        return QStringLiteral("%1 lines under '%2'").arg(lines.size()).arg(status);
    for (const QString& line : lines) {
        if (!line.contains(match.captured(1), Qt::CaseInsensitive))
            return QStringLiteral("'%1' under '%2'").arg(line, status);
    }
    return QString();
}

} // namespace

class LiveSearchTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void offAtStartAndOnlyWhileThePanelIsOpen();
    void searchesOnceTheTypingPauses();
    void aChangeStopsTheRunningSearchWithoutATrace();
    void aSearchStoppedByAChangeIsNotTakenAsShown();
    void resultsAlwaysMatchTheirStatus();
    void typingIsNeverRewritten();
    void anEmptyEntryClearsInsteadOfListingAll();
    void optionsThatCannotApplySayWhyInTheStatusLine();
    void findDuringAStoppedSearchSearchesAtOnce();
    void showsWhatFindShows_data();
    void showsWhatFindShows();
    void aChangeOrACloseStopsAPhraseSearch();

private:
    TForm1& form() { return fixture_.form(); }
    void turnOn();
    // Waits until no search runs and none is due.
    bool settle();

    WindowFixture fixture_;
};

void LiveSearchTest::initTestCase()
{
    vededa::window::setUpApplication();
}

void LiveSearchTest::cleanup()
{
    fixture_.close();
}

void LiveSearchTest::turnOn()
{
    if (!form().More->isOpen())
        QTest::keyClick(&form(), Qt::Key_M, Qt::AltModifier);
    form().More->asYouType->setChecked(true);
    QVERIFY(form().More->searchesAsYouType());
}

bool LiveSearchTest::settle()
{
    QTest::qWait(1);
    return QTest::qWaitFor([this] { return !form().searchRunning() && !form().searchDue(); }, kWaitMs);
}

void LiveSearchTest::offAtStartAndOnlyWhileThePanelIsOpen()
{
    QVERIFY(fixture_.open());
    QVERIFY(!form().More->asYouType->isChecked());
    // Closed, typing does nothing but type.
    QTest::keyClicks(form().Edit1, QStringLiteral("cat"));
    QTest::qWait(200);
    QVERIFY(form().Memo1->toPlainText().isEmpty());

    turnOn();
    QVERIFY(settle());
    QCOMPARE(memoLines(form()), (QStringList{"act", "cat", "tac", "act"}));
    // Closed again, the box stays ticked but applies nothing.
    QTest::keyClick(&form(), Qt::Key_M, Qt::AltModifier);
    QVERIFY(form().More->asYouType->isChecked());
    QVERIFY(!form().More->searchesAsYouType());
    QTest::keyClicks(form().Edit1, QStringLiteral("s"));
    QTest::qWait(200);
    QVERIFY(!form().searchDue());
    QCOMPARE(memoLines(form()), (QStringList{"act", "cat", "tac", "act"}));
}

void LiveSearchTest::searchesOnceTheTypingPauses()
{
    QVERIFY(fixture_.open());
    turnOn();
    form().Contains->setChecked(true);
    int summaries = 0;
    connect(form().StatusBar1, &QStatusBar::messageChanged, this, [&summaries](const QString& text) {
        if (text.startsWith(QLatin1String("Total")) || text.startsWith(QLatin1String("No match")))
            ++summaries;
    });
    // Keys faster than the quiet time: one search, for the whole query.
    QTest::keyClicks(form().Edit1, QStringLiteral("co"));
    QVERIFY(settle());
    QCOMPARE(summaries, 1);
    QCOMPARE(form().StatusBar1->currentMessage(), QStringLiteral("Total match found for: co = 2"));
    // A mode is a change too.
    form().BeginsWith->click();
    QVERIFY(settle());
    QCOMPARE(summaries, 2);
    QCOMPARE(memoLines(form()), (QStringList{"coat", "COT"}));
    // So is an option.
    form().More->longest->setValue(3);
    QVERIFY(settle());
    QCOMPARE(memoLines(form()), (QStringList{"COT"}));
    // A change that changes nothing to search for searches nothing again.
    QTest::keyClick(form().Edit1, Qt::Key_Space);
    QVERIFY(settle());
    QCOMPARE(summaries, 3);
    // The letters a word must have, or lack, are options too.
    QTest::keyClicks(form().More->has, QStringLiteral("a"));
    QVERIFY(settle());
    QCOMPARE(form().StatusBar1->currentMessage(), QStringLiteral("No match found for: co"));
    form().More->has->clear();
    QVERIFY(settle());
    QCOMPARE(memoLines(form()), (QStringList{"COT"}));
    QTest::keyClicks(form().More->lacks, QStringLiteral("T"));
    QVERIFY(settle());
    QCOMPARE(form().StatusBar1->currentMessage(), QStringLiteral("No match found for: co"));
}

void LiveSearchTest::aChangeStopsTheRunningSearchWithoutATrace()
{
    QVERIFY(fixture_.open(longList()));
    turnOn();
    form().Contains->setChecked(true);
    QStringList summaries;
    connect(form().StatusBar1, &QStatusBar::messageChanged, this, [&summaries](const QString& text) {
        if (!text.isEmpty())
            summaries << text;
    });
    // Once the search of "a" has listed some lines, the query changes.
    bool changed = false;
    OncePerPostedEvents user([&] {
        if (!changed && form().searchRunning() && !form().Memo1->toPlainText().isEmpty()) {
            changed = true;
            form().Edit1->setText(QStringLiteral("zzzy"));
        }
    });
    QTest::keyClicks(form().Edit1, QStringLiteral("a"));
    QVERIFY(QTest::qWaitFor([&] { return changed; }, kWaitMs));
    QVERIFY(settle());
    QCOMPARE(memoLines(form()), (QStringList{"zzzy", "zzzy"}));
    // The stopped search wrote no summary, nor anything after it.
    QCOMPARE(summaries, (QStringList{"Total match found for: zzzy = 2"}));
}

// The entry changed and changed back during a pass: the query is the one the
// stopped pass had, but that pass showed only part of its answer (or none),
// so it is searched again, to the end.
void LiveSearchTest::aSearchStoppedByAChangeIsNotTakenAsShown()
{
    QVERIFY(fixture_.open(longList()));
    turnOn();
    form().Contains->setChecked(true);
    bool changed = false;
    OncePerPostedEvents user([&] {
        if (!changed && form().searchRunning() && !form().Memo1->toPlainText().isEmpty()) {
            changed = true;
            form().Edit1->setText(QStringLiteral("zzzy"));
            form().Edit1->setText(QStringLiteral("a"));
        }
    });
    QTest::keyClicks(form().Edit1, QStringLiteral("a"));
    QVERIFY(QTest::qWaitFor([&] { return changed; }, kWaitMs));
    QVERIFY(settle());
    // Every four-letter word but the 25^4 without an a, in each copy.
    const int holdingA = (vededa::testing_support::kEveryFourLetterWord - 25 * 25 * 25 * 25) * 2;
    QCOMPARE(form().StatusBar1->currentMessage(), QStringLiteral("Total match found for: a = %1").arg(holdingA));
    QCOMPARE(mismatch(form()), QString());
}

void LiveSearchTest::resultsAlwaysMatchTheirStatus()
{
    QVERIFY(fixture_.open(longList()));
    turnOn();
    form().Contains->setChecked(true);
    QStringList mismatches;
    int looked = 0;
    OncePerPostedEvents probe([&] {
        ++looked;
        const QString wrong = mismatch(form());
        if (!wrong.isEmpty())
            mismatches << wrong;
    });
    // Keys at about eight a second, each after the last search has started.
    for (const QString& key : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}) {
        QTest::keyClicks(form().Edit1, key);
        QTest::qWait(125);
    }
    QTest::keyClick(form().Edit1, Qt::Key_Backspace);
    QVERIFY(settle());
    QVERIFY(looked > 10);
    QCOMPARE(mismatches, QStringList());
    // "ab" at any of three places, "abab" once, in each copy.
    QCOMPARE(form().StatusBar1->currentMessage(),
             QStringLiteral("Total match found for: ab = %1").arg((3 * 26 * 26 - 1) * 2));
    QCOMPARE(mismatch(form()), QString());
}

void LiveSearchTest::typingIsNeverRewritten()
{
    QVERIFY(fixture_.open());
    turnOn();
    form().Edit1->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(form().Edit1, QStringLiteral("  tca "));
    QTest::keyClick(form().Edit1, Qt::Key_Left);
    QTest::keyClick(form().Edit1, Qt::Key_Left);
    QVERIFY(settle());
    QCOMPARE(form().StatusBar1->currentMessage(), QStringLiteral("Total match found for: tca = 4"));
    QCOMPARE(form().Edit1->text(), QStringLiteral("  tca "));
    QCOMPARE(form().Edit1->cursorPosition(), 4);
    QVERIFY(!form().Edit1->hasSelectedText());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form().Edit1));
}

void LiveSearchTest::anEmptyEntryClearsInsteadOfListingAll()
{
    QVERIFY(fixture_.open());
    turnOn();
    form().BeginsWith->setChecked(true);
    QTest::keyClicks(form().Edit1, QStringLiteral("c"));
    QVERIFY(settle());
    QVERIFY(!form().Memo1->toPlainText().isEmpty());
    for (const QString& typed : {QString(), QStringLiteral("   ")}) {
        form().Edit1->setText(QStringLiteral("c"));
        QVERIFY(settle());
        form().Edit1->setText(typed);
        QVERIFY(settle());
        QVERIFY(form().Memo1->toPlainText().isEmpty());
        QCOMPARE(form().StatusBar1->currentMessage(), QString());
        QCOMPARE(form().Edit1->text(), typed);
    }
}

void LiveSearchTest::optionsThatCannotApplySayWhyInTheStatusLine()
{
    QVERIFY(fixture_.open());
    turnOn();
    QTest::keyClicks(form().Edit1, QStringLiteral("cat"));
    QVERIFY(settle());
    form().More->shortest->setValue(4);
    form().More->longest->setValue(3);
    QVERIFY(settle());
    QVERIFY(form().Memo1->toPlainText().isEmpty());
    QCOMPARE(form().StatusBar1->currentMessage(),
             QStringLiteral("Shortest (4) is above Longest (3): nothing can match."));
    form().More->longest->setValue(0);
    QVERIFY(settle());
    QCOMPARE(form().StatusBar1->currentMessage(), QStringLiteral("No match found for: cat"));
    form().Words->click();
    form().More->shortest->setValue(2);
    QVERIFY(settle());
    QCOMPARE(memoLines(form()), (QStringList{"act", "cat", "tac", "act"}));
}

// Find while a search the user's change has stopped is still returning: the
// search of what is typed now follows at once, without the quiet time.
void LiveSearchTest::findDuringAStoppedSearchSearchesAtOnce()
{
    QVERIFY(fixture_.open(longList()));
    turnOn();
    form().Contains->setChecked(true);
    bool changed = false;
    OncePerPostedEvents user([&] {
        if (!changed && form().searchRunning() && !form().Memo1->toPlainText().isEmpty()) {
            changed = true;
            form().Edit1->setText(QStringLiteral("zzzy"));
            form().Button1->click();
        }
    });
    QTest::keyClicks(form().Edit1, QStringLiteral("a"));
    QVERIFY(QTest::qWaitFor([&] { return changed; }, kWaitMs));
    QVERIFY(settle());
    QCOMPARE(memoLines(form()), (QStringList{"zzzy", "zzzy"}));
    QCOMPARE(form().StatusBar1->currentMessage(), QStringLiteral("Total match found for: zzzy = 2"));
}

void LiveSearchTest::showsWhatFindShows_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("longest");
    QTest::addColumn<int>("order");
    QTest::newRow("Unscramble") << "Unscramble"
                                << "tca" << 0 << 0;
    QTest::newRow("Begins With, blanks around") << "BeginsWith"
                                                << " c\t" << 0 << 0;
    QTest::newRow("Contains, A to Z") << "Contains"
                                      << "a" << 0 << 2;
    QTest::newRow("Fill In") << "FillIn"
                             << "c**t" << 0 << 0;
    QTest::newRow("Fill In, no word that long") << "FillIn"
                                                << "c******t" << 0 << 0;
    QTest::newRow("Ends With, at most 3") << "EndsWith"
                                          << "t" << 3 << 0;
    QTest::newRow("Words, longest first") << "Words"
                                          << "stack" << 0 << 1;
    QTest::newRow("Pattern, A to Z") << "Pattern"
                                     << "c*t" << 0 << 2;
    QTest::newRow("Pattern that cannot be read") << "Pattern"
                                                 << "c[a" << 0 << 0;
    QTest::newRow("no match") << "Contains"
                              << "qq" << 0 << 0;
}

void LiveSearchTest::showsWhatFindShows()
{
    QFETCH(QString, mode);
    QFETCH(QString, typed);
    QFETCH(int, longest);
    QFETCH(int, order);
    QVERIFY(fixture_.open("act\nCat\ncats\ntac\ncoat\nCOT\ndog\nact\nscat\nA\nta\nacts\ncast\nstack\nat\ncart\n"));
    turnOn();
    form().findChild<QRadioButton*>(mode)->click();
    form().More->longest->setValue(longest);
    form().More->order->setCurrentIndex(order);
    QTest::keyClicks(form().Edit1, typed);
    QVERIFY(settle());
    const QStringList typedLines = memoLines(form());
    const QString typedStatus = form().StatusBar1->currentMessage();

    form().Memo1->clear();
    form().StatusBar1->clearMessage();
    form().Button1->click();
    QVERIFY(settle());
    QCOMPARE(typedLines, memoLines(form()));
    QCOMPARE(typedStatus, form().StatusBar1->currentMessage());
}

// A phrase search that would run for minutes (38 letters, up to five words,
// over the real list, finding nothing for long): a change during it stops it
// without a trace, and so does a close, which then takes effect.
void LiveSearchTest::aChangeOrACloseStopsAPhraseSearch()
{
    QFile file(QStringLiteral(VEDEDA_DEFAULT_LIST));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray list = file.readAll();
    for (const bool closing : {false, true}) {
        QVERIFY(fixture_.open(list));
        turnOn();
        form().Phrases->setChecked(true);
        form().More->phraseWords->setValue(5);
        QStringList summaries;
        connect(form().StatusBar1, &QStatusBar::messageChanged, this, [&summaries](const QString& text) {
            if (!text.isEmpty())
                summaries << text;
        });
        // Well into the search: past several of its event points.
        int pointsWhileRunning = 0;
        bool changed = false;
        OncePerPostedEvents user([&] {
            if (changed || !form().searchRunning() || ++pointsWhileRunning < 5)
                return;
            changed = true;
            if (closing)
                form().close();
            else
                form().Edit1->setText(QStringLiteral("dormitory (5,4)"));
        });
        form().Edit1->setText(QStringLiteral("abcdefghijklmnopqrstuvwxyzeeeaaiioonst"));
        QVERIFY(QTest::qWaitFor([&] { return changed; }, kWaitMs));
        QVERIFY(settle());
        if (closing) {
            QVERIFY(!form().isVisible());
            QVERIFY(summaries.isEmpty());
        } else {
            // The stopped search wrote nothing; the one after it ran to its end.
            QCOMPARE(summaries.size(), 1);
            QVERIFY2(summaries.front().startsWith(QLatin1String("Total match found for: dormitory (5,4) = ")),
                     qPrintable(summaries.front()));
            QVERIFY(memoLines(form()).contains(QStringLiteral("dirty room")));
        }
        fixture_.close();
    }
}

QTEST_MAIN(LiveSearchTest)
#include "LiveSearchTest.moc"
