// What the window shows of a list's bytes and which bytes a typed query
// becomes: a list in UTF-8 (even with a few stray bytes) is UTF-8, any other
// Windows-1252, on every system, and the query is encoded as the list it
// searches; a character the list's encoding cannot hold finds nothing.

#include "window/ListText.h"
#include "tests/window/WindowFixture.h"
#include "window/ApplicationSetup.h"
#include "window/EntryField.h"
#include "window/Unit1.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>

#include <optional>

using vededa::testing_support::memoLines;
using vededa::testing_support::WindowFixture;
using vededa::window::ListEncoding;

class ListTextTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void typedAccentsFindTheListsOwn_data();
    void typedAccentsFindTheListsOwn();
    void everyWindows1252ByteComesBackAsItWent();
    void strayBytesShowAsReplacementCharacters();
    void typedCharacterTheListCannotHoldFindsNothing_data();
    void typedCharacterTheListCannotHoldFindsNothing();
    void encodingIsTakenFromTheWholeList_data();
    void encodingIsTakenFromTheWholeList();

private:
    WindowFixture fixture_;
};

void ListTextTest::initTestCase()
{
    vededa::window::setUpApplication();
}

void ListTextTest::typedAccentsFindTheListsOwn_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("listed");

    const QString cafe = QStringLiteral("caf\u00E9");
    const QStringList cafes{cafe, QStringLiteral("caf\u00E9s"), QStringLiteral("Caf\u00E9 au lait")};
    // As Notepad saves them today (UTF-8) and as older editors did (ANSI).
    QTest::newRow("UTF-8") << QByteArray("cafe\ncaf\xC3\xA9\ncaf\xC3\xA9s\nCaf\xC3\xA9 au lait\nna\xC3\xAFve\n")
                           << "BeginsWith" << cafe << cafes;
    QTest::newRow("Windows-1252") << QByteArray("cafe\ncaf\xE9\ncaf\xE9s\nCaf\xE9 au lait\nna\xEFve\n") << "BeginsWith"
                                  << cafe << cafes;
    // The euro sign is one of the bytes where Windows-1252 and Latin-1 differ.
    QTest::newRow("Windows-1252 euro") << QByteArray("5\x80\n5$\n") << "EndsWith" << QStringLiteral("\u20AC")
                                       << QStringList{QStringLiteral("5\u20AC")};
    QTest::newRow("UTF-8 euro") << QByteArray("5\xE2\x82\xAC\n5$\n") << "EndsWith" << QStringLiteral("\u20AC")
                                << QStringList{QStringLiteral("5\u20AC")};
    // One stray byte (a line pasted from a Windows-1252 file) leaves the
    // list UTF-8, and the typed letters still find its own.
    QTest::newRow("UTF-8 with a stray byte")
        << QByteArray("cafe\ncaf\xC3\xA9\ncaf\xC3\xA9s\nCaf\xC3\xA9 au lait\nna\xC3\xAFve\nd\xE9j\xC3\xA0\n")
        << "BeginsWith" << cafe << cafes;
}

void ListTextTest::typedAccentsFindTheListsOwn()
{
    QFETCH(QByteArray, list);
    QFETCH(QString, mode);
    QFETCH(QString, typed);
    QFETCH(QStringList, listed);
    QVERIFY(fixture_.open(list));
    TForm1& form = fixture_.form();
    form.findChild<QRadioButton*>(mode)->setChecked(true);
    // Typed key by key, with the characters a keyboard layout would give.
    for (const QChar character : typed) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(form.Edit1, &press);
        QApplication::sendEvent(form.Edit1, &release);
    }
    QCOMPARE(form.Edit1->text(), typed);
    QTest::keyClick(form.Edit1, Qt::Key_Return);

    QCOMPARE(memoLines(form), listed);
    QCOMPARE(form.Edit1->text(), typed);
    QCOMPARE(form.StatusBar1->currentMessage(),
             QStringLiteral("Total match found for: %1 = %2").arg(typed).arg(listed.size()));
    fixture_.close();
}

void ListTextTest::everyWindows1252ByteComesBackAsItWent()
{
    std::string every;
    for (int byte = 0; byte < 256; ++byte)
        every += static_cast<char>(byte);
    const QString text = vededa::window::textOf(every, ListEncoding::Windows1252);
    QCOMPARE(text.size(), 256);
    QCOMPARE(text.at(0x80), QChar(0x20AC));
    QCOMPARE(text.at(0x9F), QChar(0x0178));
    QCOMPARE(text.at(0xE9), QChar(0x00E9));
    QCOMPARE(vededa::window::bytesOf(text, ListEncoding::Windows1252).value(), QByteArray(every.data(), 256));
    // What it has no byte for, a character beyond the first plane included,
    // gives no bytes at all; so does half a UTF-16 pair in UTF-8.
    QVERIFY(!vededa::window::bytesOf(QStringLiteral("\u0151"), ListEncoding::Windows1252));
    QVERIFY(!vededa::window::bytesOf(QStringLiteral("a\U0001F600"), ListEncoding::Windows1252));
    QVERIFY(!vededa::window::bytesOf(QString(QChar(0xD83D)) + QStringLiteral("a"), ListEncoding::Utf8));
    const std::optional<QByteArray> beyond = vededa::window::bytesOf(QStringLiteral("a\U0001F600"), ListEncoding::Utf8);
    QVERIFY(beyond);
    QCOMPARE(*beyond, QByteArray("a\xF0\x9F\x98\x80"));
}

// Shown as UTF-8, each byte that is part of no well-formed sequence (a lone
// Windows-1252 letter, a lead byte cut short, a surrogate's three bytes)
// shows as U+FFFD.
void ListTextTest::strayBytesShowAsReplacementCharacters()
{
    QCOMPARE(vededa::window::textOf("caf\xC3\xA9 d\xE9j\xE0 \xC3 \xED\xA0\x80", ListEncoding::Utf8),
             QStringLiteral("caf\u00E9 d\uFFFDj\uFFFD \uFFFD \uFFFD\uFFFD\uFFFD"));
}

void ListTextTest::typedCharacterTheListCannotHoldFindsNothing_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("typed");
    // Windows-1252 has no o with double acute: it must not become the '?'
    // of the list's entry.
    QTest::newRow("Unscramble") << "Unscramble" << QStringLiteral("\u0151");
    QTest::newRow("Contains") << "Contains" << QStringLiteral("?\u0151");
    QTest::newRow("FillIn trimmed") << "FillIn" << QStringLiteral(" \u0151 ");
}

void ListTextTest::typedCharacterTheListCannotHoldFindsNothing()
{
    QFETCH(QString, mode);
    QFETCH(QString, typed);
    QVERIFY(fixture_.open(QByteArray("?\n??\na\ncaf\xE9\n")));
    TForm1& form = fixture_.form();
    form.findChild<QRadioButton*>(mode)->setChecked(true);
    form.Edit1->setText(typed);
    QTest::keyClick(form.Edit1, Qt::Key_Return);
    QCOMPARE(memoLines(form), QStringList{});
    QCOMPARE(form.Edit1->text(), typed.trimmed());
    QCOMPARE(form.StatusBar1->currentMessage(), QStringLiteral("No match found for: ") + typed.trimmed());
    fixture_.close();
}

void ListTextTest::encodingIsTakenFromTheWholeList_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<bool>("utf8");
    QTest::newRow("ASCII") << QByteArray("cat\ndog\n") << true;
    QTest::newRow("UTF-8") << QByteArray("caf\xC3\xA9\n") << true;
    QTest::newRow("Windows-1252") << QByteArray("caf\xE9\nna\xEFve\nBogot\xE1\n") << false;
    // The well-formed sequences must clearly outnumber the stray bytes: at
    // least twice as many.
    QTest::newRow("one sequence, one stray byte far down")
        << QByteArray(QByteArray("caf\xC3\xA9\n") + QByteArray(100000, 'a') + "\ncaf\xE9\n") << false;
    QTest::newRow("two sequences, one stray byte") << QByteArray("caf\xC3\xA9\nna\xC3\xAFve\ncaf\xE9\n") << true;
    QTest::newRow("three sequences, two stray bytes")
        << QByteArray("caf\xC3\xA9\nna\xC3\xAFve\n\xE2\x82\xAC\ncaf\xE9\nna\xEFve\n") << false;
    // A list of many UTF-8 entries with a single bad byte.
    QByteArray manyWithOneStray;
    for (int i = 0; i < 70000; ++i)
        manyWithOneStray += i % 50 == 0 ? "caf\xC3\xA9\n" : "word\n";
    manyWithOneStray += "caf\xE9\n";
    QTest::newRow("70,000 lines, one stray byte") << manyWithOneStray << true;
}

void ListTextTest::encodingIsTakenFromTheWholeList()
{
    QFETCH(QByteArray, list);
    QFETCH(bool, utf8);
    QCOMPARE(vededa::window::encodingOf(std::string_view(list.constData(), static_cast<std::size_t>(list.size()))),
             utf8 ? ListEncoding::Utf8 : ListEncoding::Windows1252);
}

QTEST_MAIN(ListTextTest)
#include "ListTextTest.moc"
