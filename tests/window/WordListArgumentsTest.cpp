// From the window program's arguments (what Qt leaves of them) to the word
// list it loads, or to the usage error it reports instead.

#include "search/WordListLoader.h"
#include "window/WordListLoad.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

// Declares the vector as a Qt meta-type, the form in which test columns store values and QFETCH
// reads them back.
Q_DECLARE_METATYPE(std::vector<std::string>)

class WordListArgumentsTest : public QObject {
    Q_OBJECT

private slots:
    void choosesTheList_data();
    void choosesTheList();
    void aLoadedListComesWithItsEntryTable();
};

void WordListArgumentsTest::choosesTheList_data()
{
    using Words = std::vector<std::string>;
    // The arguments before "--" and those after it are kept apart because a leading dash means
    // something only in the first group: "-x" there is an unknown option, while "-style" in the
    // second is a file name.
    QTest::addColumn<Words>("arguments");
    QTest::addColumn<Words>("afterDashes");
    // For a list: the name it is reported by (empty for the default list)
    // and what the user is told when it is missing.
    QTest::addColumn<QString>("named");
    // Each row fills either this column or usageProblem and leaves the other empty.
    QTest::addColumn<QString>("missingMessage");
    // For a usage error: what is wrong.
    QTest::addColumn<QString>("usageProblem");

    // The default list is called wordlist.txt in its message, although its rows' reported name
    // stays empty.
    const QString defaultMissing = QStringLiteral("File wordlist.txt does not exist. Exiting.");
    QTest::newRow("nothing: the default list") << Words{} << Words{} << "" << defaultMissing << "";
    QTest::newRow("a name") << Words{"my list.txt"} << Words{} << "my list.txt"
                            << "File my list.txt does not exist. Exiting."
                            << "";
    // UTF-8 on every system: on Windows, whatever the ANSI code page holds.
    QTest::newRow("a name outside the ANSI code page")
        << Words{"\xd1\x81\xd0\xbb\xd0\xbe\xd0\xb2\xd0\xb0.txt"} << Words{} << QString::fromUtf8("слова.txt")
        << QString::fromUtf8("File слова.txt does not exist. Exiting.") << "";
    QTest::newRow("a lone dash is a name") << Words{"-"} << Words{} << "-"
                                           << "File - does not exist. Exiting."
                                           << "";
    QTest::newRow("a name like an option, after --") << Words{} << Words{"-style"} << "-style"
                                                     << "File -style does not exist. Exiting."
                                                     << "";
    // An empty name is an error and does not fall back to the default list.
    QTest::newRow("an empty name") << Words{""} << Words{} << ""
                                   << ""
                                   << "The word list's name is empty.";
    QTest::newRow("an empty name after --") << Words{} << Words{""} << ""
                                            << ""
                                            << "The word list's name is empty.";
    // The option is reported even though a usable name comes before it.
    QTest::newRow("an unknown option") << Words{"list.txt", "-x"} << Words{} << ""
                                       << ""
                                       << "Unknown option: -x";
    QTest::newRow("two names") << Words{"a.txt", "b.txt"} << Words{} << ""
                               << ""
                               << "Only one word list can be named.";
    // Names on both sides are counted together, so one and one make two.
    QTest::newRow("a name on either side of --") << Words{"a.txt"} << Words{"b.txt"} << ""
                                                 << ""
                                                 << "Only one word list can be named.";
    // Having too many names is reported ahead of an empty one.
    QTest::newRow("an empty name beside another") << Words{"a.txt"} << Words{""} << ""
                                                  << ""
                                                  << "Only one word list can be named.";
}

void WordListArgumentsTest::choosesTheList()
{
    QFETCH(std::vector<std::string>, arguments);
    QFETCH(std::vector<std::string>, afterDashes);
    QFETCH(QString, named);
    QFETCH(QString, missingMessage);
    QFETCH(QString, usageProblem);

    const vededa::window::WordListRequest request = vededa::window::requestedWordList(arguments, afterDashes);
    QCOMPARE(request.usageProblem, usageProblem);
    // A request holds a choice exactly when it has no usage problem.
    QCOMPARE(request.choice.has_value(), usageProblem.isEmpty());
    // Usage errors end here, since an empty optional must not be dereferenced below.
    if (!request.choice)
        return;
    QCOMPARE(request.choice->named, named);
    QCOMPARE(request.choice->missingMessage(), missingMessage);
    // The default list beside the program, or the name exactly as given.
    const QByteArray utf8 = named.toUtf8();
    // An empty name can only mean the default list here, because the rows with an empty argument
    // have already returned. Other names go through char8_t so that the path reads them as UTF-8;
    // plain char would be taken in the ANSI code page on Windows and would garble "слова.txt".
    const std::filesystem::path expectedPath = named.isEmpty()
        ? vededa::defaultWordListPath()
        : std::filesystem::path(
            std::u8string(reinterpret_cast<const char8_t*>(utf8.constData()), static_cast<std::size_t>(utf8.size())));
    // The path is printed by way of UTF-16, so names outside the ANSI code page survive in the
    // failure message.
    QVERIFY2(request.choice->path == expectedPath,
             qPrintable(QString::fromStdU16String(request.choice->path.u16string())));
}

// The table of where entries start is made on the load's thread, so that the
// first search over a large list does not make it in one stretch without
// events.
void WordListArgumentsTest::aLoadedListComesWithItsEntryTable()
{
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("list.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write("cart\nc\xc3\xa9pe\nzoo\n"), qint64{15});
    file.close();
    const std::filesystem::path path = folder.filePath(QStringLiteral("list.txt")).toStdU16String();
    vededa::window::WordListLoad load({path, QStringLiteral("list.txt")});
    vededa::LoadResult loaded = load.take();
    QCOMPARE(loaded.status, vededa::LoadResult::Status::Loaded);
    QVERIFY(loaded.list.entriesLocated());
    QCOMPARE(loaded.list.count(), std::size_t{3});
    QCOMPARE(loaded.list.at(1), std::string_view("c\xc3\xa9pe"));
}

// No application object is created, as the test uses neither widgets nor an event loop.
QTEST_APPLESS_MAIN(WordListArgumentsTest)
#include "WordListArgumentsTest.moc"
