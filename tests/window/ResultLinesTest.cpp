// A listed string as the result area shows it: one line whatever characters
// it holds (the separators a text document would break at included), cut
// only when it is longer than the result area can lay out, and then never
// inside a character. The area holds several lines to a paragraph: the scroll
// bar still counts every line, and a triple-click still selects one.

#include "tests/window/WindowFixture.h"
#include "window/ApplicationSetup.h"
#include "window/EntryField.h"
#include "window/ResultWriter.h"
#include "window/Unit1.h"

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTextDocument>
#include <QTextDocumentFragment>

using vededa::testing_support::memoLines;
using vededa::testing_support::WindowFixture;

class ResultLinesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void separatorInsideAnEntryStaysOneLine_data();
    void separatorInsideAnEntryStaysOneLine();
    void cutOfAHugeLineStepsBackAtMostThreeBytes();
    void lineAroundTheLimitIsCutOnlyWhenOverIt_data();
    void lineAroundTheLimitIsCutOnlyWhenOverIt();
    void scrollBarCountsEveryLine();
    void tripleClickSelectsTheLineClicked_data();
    void tripleClickSelectsTheLineClicked();
    void dragAfterATripleClickSelectsWholeLines_data();
    void dragAfterATripleClickSelectsWholeLines();

private:
    // Lists "w0" to "w70": a paragraph's worth and seven more.
    void listLinesOfTwoParagraphs();
    TForm1& form() { return fixture_.form(); }
    WindowFixture fixture_;
};

void ResultLinesTest::initTestCase()
{
    vededa::window::setUpApplication();
}

void ResultLinesTest::cleanup()
{
    fixture_.close();
}

void ResultLinesTest::separatorInsideAnEntryStaysOneLine_data()
{
    QTest::addColumn<QByteArray>("separator");
    QTest::newRow("paragraph separator U+2029") << QByteArray("\xE2\x80\xA9");
    QTest::newRow("line separator U+2028") << QByteArray("\xE2\x80\xA8");
    QTest::newRow("U+FDD0 (the document's frame start)") << QByteArray("\xEF\xB7\x90");
    QTest::newRow("U+FDD1 (the document's frame end)") << QByteArray("\xEF\xB7\x91");
}

void ResultLinesTest::separatorInsideAnEntryStaysOneLine()
{
    QFETCH(QByteArray, separator);
    QVERIFY(fixture_.open("cat" + separator + "dog\ncow\n"));
    form().Contains->setChecked(true);
    form().Edit1->setText(QStringLiteral("c"));
    QTest::mouseClick(form().Button1, Qt::LeftButton);

    const QString standIn(QChar(vededa::window::ResultWriter::kBreakStandIn));
    QCOMPARE(memoLines(form()), QStringList({QStringLiteral("cat") + standIn + QStringLiteral("dog"), "cow"}));
    QCOMPARE(form().StatusBar1->currentMessage(), QStringLiteral("Total match found for: c = 2"));
}

void ResultLinesTest::cutOfAHugeLineStepsBackAtMostThreeBytes()
{
    // Not UTF-8 at all: continuation bytes from the first to the last. The
    // list is read as Windows-1252 (0x80 is the euro sign), and the cut stays
    // at the limit.
    const int limit = static_cast<int>(vededa::window::ResultWriter::kMaxShownLineBytes);
    const QByteArray huge(limit + 5000, '\x80');
    QVERIFY(fixture_.open("dog\n" + huge + "\n"));
    form().BeginsWith->setChecked(true);
    form().Edit1->setText(QStringLiteral(" "));
    QTest::mouseClick(form().Button1, Qt::LeftButton);

    const QStringList lines = memoLines(form());
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(1), QString(limit, QChar(0x20AC)) + QStringLiteral(" ... (5000 more bytes not shown)"));
}

void ResultLinesTest::lineAroundTheLimitIsCutOnlyWhenOverIt_data()
{
    const int limit = static_cast<int>(vededa::window::ResultWriter::kMaxShownLineBytes);
    const QByteArray atLimit(limit, 'x');
    const QString note = QStringLiteral(" ... (%1 more bytes not shown)");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("shown");
    QTest::newRow("exactly the limit: shown whole") << atLimit << QString::fromLatin1(atLimit);
    QTest::newRow("one byte over") << atLimit + 'y' << QString::fromLatin1(atLimit) + note.arg(1);
    // U+1F600, four bytes from three before the limit to one past it: the
    // cut steps back the whole three bytes to its start.
    const QByteArray before = atLimit.first(limit - 3);
    const QByteArray across = before + "\xF0\x9F\x98\x80" + QByteArray(10, 'y');
    QTest::newRow("a four-byte character across the limit") << across << QString::fromLatin1(before) + note.arg(14);
}

void ResultLinesTest::lineAroundTheLimitIsCutOnlyWhenOverIt()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, shown);
    QVERIFY(fixture_.open("dog\n" + line + "\n"));
    form().BeginsWith->setChecked(true);
    form().Edit1->setText(QStringLiteral(" "));
    QTest::mouseClick(form().Button1, Qt::LeftButton);

    QCOMPARE(memoLines(form()), QStringList({QStringLiteral("dog"), shown}));
}

namespace {

// `count` lines "w0", "w1", ..., each padded with dots to `width` bytes.
QByteArray numberedLines(int count, int width)
{
    QByteArray lines;
    for (int i = 0; i < count; ++i)
        lines += ("w" + QByteArray::number(i)).leftJustified(width, '.') + '\n';
    return lines;
}

// Where `line` of the area is shown, once the area has scrolled to show it.
QPoint pointOfLine(QPlainTextEdit& memo, int line)
{
    const QString text = memo.toPlainText();
    qsizetype start = 0;
    for (int i = 0; i < line; ++i)
        start = text.indexOf(QLatin1Char('\n'), start) + 1;
    QTextCursor at(memo.document());
    at.setPosition(static_cast<int>(start) + 1);
    memo.setTextCursor(at);
    memo.ensureCursorVisible();
    return memo.cursorRect(at).center();
}

} // namespace

void ResultLinesTest::scrollBarCountsEveryLine()
{
    // More lines than one insertion takes, of a length that fills
    // paragraphs across the insertions' ends.
    constexpr int kLines = 5000;
    const QByteArray list = numberedLines(kLines, 100);
    QVERIFY(fixture_.open(list));
    // Lines that are not wrapped count one each once laid out too.
    form().Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    form().BeginsWith->setChecked(true);
    form().Edit1->setText(QStringLiteral(" "));
    QTest::mouseClick(form().Button1, Qt::LeftButton);

    QCOMPARE(memoLines(form()), QString::fromLatin1(list.chopped(1)).split(QLatin1Char('\n')));
    QCOMPARE(form().Memo1->document()->documentLayout()->documentSize().height(), kLines);
    const QScrollBar& bar = *form().Memo1->verticalScrollBar();
    QCOMPARE(bar.maximum() + bar.pageStep(), kLines);
}

void ResultLinesTest::tripleClickSelectsTheLineClicked_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("selected");
    QTest::newRow("the first") << 0 << "w0\n";
    QTest::newRow("inside a paragraph") << 5 << "w5\n";
    const int last = vededa::window::ResultWriter::kLinesPerParagraph - 1;
    QTest::newRow("the last of a paragraph") << last << QStringLiteral("w%1\n").arg(last);
    QTest::newRow("the first of the next") << last + 1 << QStringLiteral("w%1\n").arg(last + 1);
    QTest::newRow("the last of the area") << last + 7 << QStringLiteral("w%1").arg(last + 7);
}

void ResultLinesTest::listLinesOfTwoParagraphs()
{
    const int lines = vededa::window::ResultWriter::kLinesPerParagraph + 7;
    QVERIFY(fixture_.open(numberedLines(lines, 0)));
    form().BeginsWith->setChecked(true);
    form().Edit1->setText(QStringLiteral(" "));
    QTest::mouseClick(form().Button1, Qt::LeftButton);
    QCOMPARE(memoLines(form()).size(), lines);
}

void ResultLinesTest::tripleClickSelectsTheLineClicked()
{
    QFETCH(int, line);
    QFETCH(QString, selected);
    listLinesOfTwoParagraphs();
    QPlainTextEdit& memo = *form().Memo1;
    const QPoint point = pointOfLine(memo, line);
    const int scrolled = memo.verticalScrollBar()->value();
    QTest::mouseDClick(memo.viewport(), Qt::LeftButton, {}, point);
    QTest::mouseClick(memo.viewport(), Qt::LeftButton, {}, point);

    QCOMPARE(memo.textCursor().selection().toPlainText(), selected);
    QCOMPARE(memo.verticalScrollBar()->value(), scrolled);
}

void ResultLinesTest::dragAfterATripleClickSelectsWholeLines_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("selected");
    QTest::newRow("down") << 2 << 4 << "w2\nw3\nw4\n";
    QTest::newRow("up") << 4 << 2 << "w2\nw3\nw4\n";
    const int last = vededa::window::ResultWriter::kLinesPerParagraph - 1;
    QTest::newRow("into the next paragraph")
        << last - 1 << last + 1 << QStringLiteral("w%1\nw%2\nw%3\n").arg(last - 1).arg(last).arg(last + 1);
}

void ResultLinesTest::dragAfterATripleClickSelectsWholeLines()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, selected);
    listLinesOfTwoParagraphs();
    QPlainTextEdit& memo = *form().Memo1;
    // The later line scrolled into view first, so that both are shown.
    pointOfLine(memo, std::max(from, to));
    const QPoint fromPoint = pointOfLine(memo, from);
    const QPoint toPoint = pointOfLine(memo, to);
    QTest::mouseDClick(memo.viewport(), Qt::LeftButton, {}, fromPoint);
    QTest::mousePress(memo.viewport(), Qt::LeftButton, {}, fromPoint);
    QTest::mouseMove(memo.viewport(), toPoint);
    QTest::mouseRelease(memo.viewport(), Qt::LeftButton, {}, toPoint);

    QCOMPARE(memo.textCursor().selection().toPlainText(), selected);
}

QTEST_MAIN(ResultLinesTest)
#include "ResultLinesTest.moc"
