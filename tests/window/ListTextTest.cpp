// What the window shows of a list's bytes and which bytes a typed query
// becomes: a list in UTF-8 is UTF-8, any other Windows-1252, on every system,
// and the query is encoded as the list it searches.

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
    QCOMPARE(vededa::window::bytesOf(text, ListEncoding::Windows1252), QByteArray(every.data(), 256));
    // What it has no byte for becomes '?', a character beyond the first plane
    // one '?' for its two UTF-16 units.
    QCOMPARE(vededa::window::bytesOf(QStringLiteral("\u0100a\U0001F600"), ListEncoding::Windows1252),
             QByteArray("?a?"));
}

void ListTextTest::encodingIsTakenFromTheWholeList_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<bool>("utf8");
    QTest::newRow("ASCII") << QByteArray("cat\ndog\n") << true;
    QTest::newRow("UTF-8") << QByteArray("caf\xC3\xA9\n") << true;
    QTest::newRow("one Windows-1252 byte far down")
        << QByteArray(QByteArray("caf\xC3\xA9\n") + QByteArray(100000, 'a') + "\ncaf\xE9\n") << false;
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
