// The real vededa program started as a user starts it, on its own X server
// (Xvfb), watched and answered with xdotool: without wordlist.txt beside it,
// it shows only the "does not exist" box and ends with status 1 once that is
// dismissed; with the list, it opens its 268 x 409 main window instead. A
// list it is given but cannot find is named in that box as it was given.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Generous: a loaded machine once took seconds per start of the program.
constexpr int kWaitMs = 60'000;
const QString kTitlePattern = QStringLiteral("^Vededa Rado Riri\\. v1\\.0$");

} // namespace

class ProgramStartTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void startsBesideItsList_data();
    void startsBesideItsList();
    void startsWithTheListItIsGiven_data();
    void startsWithTheListItIsGiven();
    void namesTheMissingListItIsGiven_data();
    void namesTheMissingListItIsGiven();

private:
    QString xdotool(const QStringList& arguments, bool* ok = nullptr);
    QStringList visibleProgramWindows();
    void runUntilAnswered(const QString& program, const QStringList& arguments, const QString& folder,
                          bool expectMainWindow, const QString& answer, int exitStatus,
                          QByteArray* standardError = nullptr);

    QProcess xserver_;
    QString display_;
    QString xdotoolPath_;
};

void ProgramStartTest::initTestCase()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    xdotoolPath_ = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xvfb.isEmpty() || xdotoolPath_.isEmpty())
        QFAIL("needs Xvfb and xdotool (scripts/install-deps.sh installs them)");

    // -displayfd: the server picks a free display and prints its number.
    // -noreset: an X server otherwise resets whenever its last client leaves,
    // refusing the next one that connects meanwhile.
    xserver_.start(xvfb,
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"),
                    QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1024x768x24"),
                    QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QVERIFY(xserver_.waitForStarted(kWaitMs));
    QTRY_VERIFY_WITH_TIMEOUT(xserver_.canReadLine(), kWaitMs);
    display_ = QStringLiteral(":") + QString::fromLatin1(xserver_.readLine().trimmed());
    QVERIFY(display_.size() > 1);
    qInfo("X server on display %s", qPrintable(display_));
}

void ProgramStartTest::cleanupTestCase()
{
    xserver_.terminate();
    xserver_.waitForFinished(kWaitMs);
}

QString ProgramStartTest::xdotool(const QStringList& arguments, bool* ok)
{
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display_);
    tool.setProcessEnvironment(environment);
    tool.start(xdotoolPath_, arguments);
    const bool finished = tool.waitForFinished(kWaitMs);
    if (!finished)
        tool.kill();
    if (ok != nullptr)
        *ok = finished && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

QStringList ProgramStartTest::visibleProgramWindows()
{
    const QString found
        = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), kTitlePattern});
    return found.isEmpty() ? QStringList() : found.split(QLatin1Char('\n'));
}

void ProgramStartTest::startsBesideItsList_data()
{
    QTest::addColumn<bool>("withList");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("exitStatus");
    // Without a list: the message box, answered with Enter (its OK button).
    QTest::newRow("no wordlist.txt") << false << "Return" << 1;
    // With one: the main window, closed with Alt+X.
    QTest::newRow("wordlist.txt present") << true << "alt+x" << 0;
}

void ProgramStartTest::startsBesideItsList()
{
    QFETCH(bool, withList);
    QFETCH(QString, answer);
    QFETCH(int, exitStatus);

    // The program looks for its list beside its real executable, so it is
    // copied (not linked) into a folder of its own.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString program = folder.filePath(QStringLiteral("vededa"));
    QVERIFY(QFile::copy(QStringLiteral(VEDEDA_PATH), program));
    QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    if (withList)
        QVERIFY(QFile::copy(QStringLiteral(VEDEDA_DEFAULT_LIST), folder.filePath(QStringLiteral("wordlist.txt"))));

    runUntilAnswered(program, {}, QDir::tempPath(), withList, answer, exitStatus);
}

void ProgramStartTest::startsWithTheListItIsGiven_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<int>("exitStatus");
    // The program's folder holds no wordlist.txt: only a list it is given
    // can open the window. "list.txt" and "-style" are in its working folder.
    QTest::newRow("a list") << QStringList{"list.txt"} << true << 0;
    QTest::newRow("a list, after Qt's own option") << QStringList{"-style", "fusion", "list.txt"} << true << 0;
    QTest::newRow("a list named like an option, after --") << QStringList{"--", "-style"} << true << 0;
    QTest::newRow("a missing list") << QStringList{"missing.txt"} << false << 1;
    QTest::newRow("a folder") << QStringList{"."} << false << 1;
    // An empty name is a usage error (the error box), never the default list.
    QTest::newRow("an empty name") << QStringList{""} << false << 2;
    QTest::newRow("an empty name after --") << QStringList{"--", ""} << false << 2;
}

void ProgramStartTest::startsWithTheListItIsGiven()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, opens);
    QFETCH(int, exitStatus);

    QTemporaryDir programFolder;
    QTemporaryDir workFolder;
    QVERIFY(programFolder.isValid() && workFolder.isValid());
    const QString program = programFolder.filePath(QStringLiteral("vededa"));
    QVERIFY(QFile::copy(QStringLiteral(VEDEDA_PATH), program));
    QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    for (const QString& name : {QStringLiteral("list.txt"), QStringLiteral("-style")})
        QVERIFY(QFile::copy(QStringLiteral(VEDEDA_DEFAULT_LIST), workFolder.filePath(name)));

    // The window is closed with Alt+X; the missing-list box answered with Enter.
    runUntilAnswered(program, arguments, workFolder.path(), opens, opens ? "alt+x" : "Return", exitStatus);
}

void ProgramStartTest::namesTheMissingListItIsGiven_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("an absolute path") << QStringList{"/nonexistent/list.txt"}
                                      << "File /nonexistent/list.txt does not exist. Exiting.";
    QTest::newRow("a path as typed, not resolved")
        << QStringList{"missing.txt"} << "File missing.txt does not exist. Exiting.";
    QTest::newRow("a name like an option, after --")
        << QStringList{"--", "-missing"} << "File -missing does not exist. Exiting.";
    // There, but no list: why it cannot be opened, as the command line says.
    QTest::newRow("a folder") << QStringList{"."} << "Cannot open file \".\". Is a directory.";
}

// The missing list is named in the box as the user gave it: never as the
// default list beside the program (which, here, is there).
void ProgramStartTest::namesTheMissingListItIsGiven()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);

    QTemporaryDir programFolder;
    QTemporaryDir workFolder;
    QVERIFY(programFolder.isValid() && workFolder.isValid());
    const QString program = programFolder.filePath(QStringLiteral("vededa"));
    QVERIFY(QFile::copy(QStringLiteral(VEDEDA_PATH), program));
    QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(QFile::copy(QStringLiteral(VEDEDA_DEFAULT_LIST), programFolder.filePath(QStringLiteral("wordlist.txt"))));

    QByteArray said;
    runUntilAnswered(program, arguments, workFolder.path(), false, "Return", 1, &said);
    if (QTest::currentTestFailed())
        return;
    // Qt may have warnings of its own to write there.
    QStringList boxes;
    for (const QString& line : QString::fromUtf8(said).split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("message box: ")))
            boxes.append(line.mid(13));
    }
    QCOMPARE(boxes, QStringList{message});
}

void ProgramStartTest::runUntilAnswered(const QString& program, const QStringList& arguments, const QString& folder,
                                        bool expectMainWindow, const QString& answer, int exitStatus,
                                        QByteArray* standardError)
{
    QProcess vededa;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display_);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // No session bus: what the machine has of D-Bus (a bus started on demand
    // for this X server, a screen-reader service started through it) would
    // otherwise be waited for at each start, and each start here is timed.
    // An address that fails at once, not an empty one, which libdbus would
    // take as "start a bus".
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=") + QDir::temp().filePath(QStringLiteral("vededa-test-no-bus")));
    if (standardError != nullptr) {
        // The program's message boxes, written to its stderr (BoxTextLog.cpp).
        environment.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(VEDEDA_TEST_PLUGINS));
        environment.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("vededaboxtextlog"));
    }
    vededa.setProcessEnvironment(environment);
    vededa.setWorkingDirectory(folder);
    vededa.start(program, arguments);
    QVERIFY(vededa.waitForStarted(kWaitMs));

    // What the program wrote to stderr so far; the message below is worked
    // out at every check, not only on failure.
    QByteArray said;
    const auto saidSoFar = [&] { return said += vededa.readAllStandardError(); };
    QStringList windows;
    // On failure: what the program said, whether it still runs, and every
    // named window the X server has.
    const auto noWindow = [&] {
        return QStringLiteral("no window; the program %1 and said: %2; the X server's named windows: %3")
            .arg(vededa.state() == QProcess::Running ? QStringLiteral("runs") : QStringLiteral("ended"),
                 QString::fromLocal8Bit(saidSoFar()),
                 xdotool({QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("."),
                          QStringLiteral("getwindowname"), QStringLiteral("%@")}));
    };
    QTRY_VERIFY2_WITH_TIMEOUT(!(windows = visibleProgramWindows()).isEmpty(), qPrintable(noWindow()), kWaitMs);
    QCOMPARE(windows.size(), 1);
    const QString geometry = xdotool({QStringLiteral("getwindowgeometry"), windows.front()});
    // The main window's client area is 268 x 409; the box is much smaller.
    QCOMPARE(geometry.contains(QStringLiteral("Geometry: 268x409")), expectMainWindow);

    bool answered = false;
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), windows.front(), QStringLiteral("key"), answer},
            &answered);
    QVERIFY(answered);

    // Nothing more is asked: once answered, the program ends by itself.
    if (!vededa.waitForFinished(kWaitMs)) {
        vededa.kill();
        vededa.waitForFinished(kWaitMs);
        QFAIL("the program did not end after the answer");
    }
    QCOMPARE(vededa.exitStatus(), QProcess::NormalExit);
    QCOMPARE(vededa.exitCode(), exitStatus);
    if (standardError != nullptr)
        *standardError = saidSoFar();
}

QTEST_GUILESS_MAIN(ProgramStartTest)
#include "ProgramStartTest.moc"
