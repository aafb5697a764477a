// What a review of the running window found, each kept fixed: a listed string
// is one line of the result area whatever characters it holds, the cut of a
// huge line never eats it whole, Enter presses a focused Find or Exit button
// but only a plain Enter runs Find, an error thrown by any handler is shown in
// the error box and the program goes on, and a missing list the user named
// is reported by the name they gave, a folder they named as the command line
// reports it.

#include "search/WordListLoader.h"
#include "tests/window/ModalBoxCatcher.h"
#include "tests/window/WindowFixture.h"
#include "window/Application.h"
#include "window/ApplicationSetup.h"
#include "window/EntryField.h"
#include "window/ResultWriter.h"
#include "window/Unit1.h"
#include "window/WordListLoad.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

#include <stdexcept>

using vededa::testing_support::fourLetterWords;
using vededa::testing_support::memoLines;
using vededa::testing_support::ModalBoxCatcher;
using vededa::testing_support::WindowFixture;

namespace {

const QString kFailure = QStringLiteral("injected failure");

// Throws from the handling of one kind of event, as a faulty handler would.
class ThrowOn : public QObject {
public:
    ThrowOn(QObject* target, QEvent::Type type) : target_(target), type_(type) { target_->installEventFilter(this); }
    ~ThrowOn() override { target_->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == type_)
            throw std::runtime_error(kFailure.toStdString());
        return false;
    }

private:
    QObject* target_;
    QEvent::Type type_;
};

enum class Failing { KeyHandler, AboutClick, CloseHandler, EventDuringPass };

} // namespace

Q_DECLARE_METATYPE(Failing)

class RobustnessTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void separatorInsideAnEntryStaysOneLine_data();
    void separatorInsideAnEntryStaysOneLine();
    void cutOfAHugeLineStepsBackAtMostThreeBytes();
    void lineAroundTheLimitIsCutOnlyWhenOverIt_data();
    void lineAroundTheLimitIsCutOnlyWhenOverIt();
    void enterPressesTheFocusedButtonAndOnlyPlainEnterFinds_data();
    void enterPressesTheFocusedButtonAndOnlyPlainEnterFinds();
    void errorInAHandlerIsShownAndTheProgramGoesOn_data();
    void errorInAHandlerIsShownAndTheProgramGoesOn();
    void missingNamedListIsReportedByTheGivenName();
    void folderInPlaceOfTheListIsReported_data();
    void folderInPlaceOfTheListIsReported();

private:
    TForm1& form() { return fixture_.form(); }
    WindowFixture fixture_;
};

void RobustnessTest::initTestCase()
{
    vededa::window::setUpApplication();
}

void RobustnessTest::cleanup()
{
    fixture_.close();
}

void RobustnessTest::separatorInsideAnEntryStaysOneLine_data()
{
    QTest::addColumn<QByteArray>("separator");
    QTest::newRow("paragraph separator U+2029") << QByteArray("\xE2\x80\xA9");
    QTest::newRow("line separator U+2028") << QByteArray("\xE2\x80\xA8");
    QTest::newRow("U+FDD0 (the document's frame start)") << QByteArray("\xEF\xB7\x90");
    QTest::newRow("U+FDD1 (the document's frame end)") << QByteArray("\xEF\xB7\x91");
}

void RobustnessTest::separatorInsideAnEntryStaysOneLine()
{
    QFETCH(QByteArray, separator);
    QVERIFY(fixture_.open("cat" + separator + "dog\ncow\n"));
    form().Contains->setChecked(true);
    form().Edit1->setText(QStringLiteral("c"));
    QTest::mouseClick(form().Button1, Qt::LeftButton);

    const QString standIn(QChar(vededa::window::ResultWriter::kBreakStandIn));
    QCOMPARE(form().Memo1->document()->blockCount(), 2);
    QCOMPARE(memoLines(form()), QStringList({QStringLiteral("cat") + standIn + QStringLiteral("dog"), "cow"}));
    QCOMPARE(form().StatusBar1->currentMessage(), QStringLiteral("Total match found for: c = 2"));
}

void RobustnessTest::cutOfAHugeLineStepsBackAtMostThreeBytes()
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

void RobustnessTest::lineAroundTheLimitIsCutOnlyWhenOverIt_data()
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

void RobustnessTest::lineAroundTheLimitIsCutOnlyWhenOverIt()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, shown);
    QVERIFY(fixture_.open("dog\n" + line + "\n"));
    form().BeginsWith->setChecked(true);
    form().Edit1->setText(QStringLiteral(" "));
    QTest::mouseClick(form().Button1, Qt::LeftButton);

    QCOMPARE(memoLines(form()), QStringList({QStringLiteral("dog"), shown}));
}

void RobustnessTest::enterPressesTheFocusedButtonAndOnlyPlainEnterFinds_data()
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

void RobustnessTest::enterPressesTheFocusedButtonAndOnlyPlainEnterFinds()
{
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, finds);
    QFETCH(bool, closes);

    QVERIFY(fixture_.open());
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

void RobustnessTest::errorInAHandlerIsShownAndTheProgramGoesOn_data()
{
    QTest::addColumn<Failing>("failing");
    QTest::newRow("a key handler") << Failing::KeyHandler;
    QTest::newRow("the About button") << Failing::AboutClick;
    QTest::newRow("the close handler") << Failing::CloseHandler;
    QTest::newRow("an event handled during a pass") << Failing::EventDuringPass;
}

void RobustnessTest::errorInAHandlerIsShownAndTheProgramGoesOn()
{
    QFETCH(Failing, failing);
    QVERIFY(fixture_.open(fourLetterWords(26 * 26 * 26)));
    ModalBoxCatcher catcher;
    const QString expectedStatus = QStringLiteral("Total match found for: abcd = 1");
    form().BeginsWith->setChecked(true);
    form().Edit1->setText(QStringLiteral("abcd"));

    switch (failing) {
    case Failing::KeyHandler: {
        ThrowOn fault(form().Edit1, QEvent::KeyPress);
        QTest::keyClick(form().Edit1, Qt::Key_X);
        break;
    }
    case Failing::AboutClick: {
        const QMetaObject::Connection fault
            = connect(form().SpeedButton1, &QToolButton::clicked, [] { throw std::runtime_error("injected failure"); });
        // Clicked from a queued call rather than a mouse event: Qt's own code is
        // not built to be unwound, and a throw through its mouse-event delivery
        // loses that event's copies (the sanitizers' leak check sees them).
        QMetaObject::invokeMethod(form().SpeedButton1, &QToolButton::click, Qt::QueuedConnection);
        QTRY_VERIFY(!catcher.boxes().isEmpty());
        disconnect(fault);
        break;
    }
    case Failing::CloseHandler: {
        ThrowOn fault(&form(), QEvent::Close);
        QTest::mouseClick(form().Button2, Qt::LeftButton);
        break;
    }
    case Failing::EventDuringPass: {
        // Fires at the pass's first event point; the pass still ends whole.
        bool thrownDuringPass = false;
        QTimer::singleShot(0, &form(), [&] {
            thrownDuringPass = form().searchRunning();
            throw std::runtime_error("injected failure");
        });
        form().Edit1->setText(QStringLiteral(" "));
        QTest::mouseClick(form().Button1, Qt::LeftButton);
        QVERIFY(thrownDuringPass);
        QCOMPARE(form().StatusBar1->currentMessage(), QStringLiteral("Total match found for:  = 17576"));
        form().Edit1->setText(QStringLiteral("abcd"));
        break;
    }
    }

    QTRY_VERIFY(!catcher.boxes().isEmpty());
    const auto& box = catcher.boxes().back();
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.title, QStringLiteral("Vededa Rado Riri. v1.0"));
    QCOMPARE(box.text, kFailure);

    // The program went on: the window is still open and still searches.
    QVERIFY(form().isVisible());
    QTest::mouseClick(form().Button1, Qt::LeftButton);
    QCOMPARE(form().StatusBar1->currentMessage(), expectedStatus);
    QCOMPARE(memoLines(form()).size(), 1);
}

void RobustnessTest::missingNamedListIsReportedByTheGivenName()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString given = folder.filePath(QStringLiteral("my list.txt"));
    ModalBoxCatcher catcher;
    TForm1 form(vededa::window::WordListLoad(
        vededa::window::WordListChoice::namedByUser(given, std::filesystem::path(given.toStdString()))));

    QCOMPARE(catcher.boxes().size(), 1);
    QCOMPARE(catcher.boxes().front().text, QStringLiteral("File %1 does not exist. Exiting.").arg(given));
    QCOMPARE(catcher.boxes().front().icon, QMessageBox::NoIcon);
    QVERIFY(form.endedAtCreation());
}

void RobustnessTest::folderInPlaceOfTheListIsReported_data()
{
    QTest::addColumn<bool>("named");
    QTest::newRow("named by the user") << true;
    QTest::newRow("the default list") << false;
}

// A folder the user named is reported as the command line reports it; a
// folder where the default list belongs is no list there.
void RobustnessTest::folderInPlaceOfTheListIsReported()
{
    QFETCH(bool, named);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("wordlist.txt"));
    QVERIFY(QDir().mkdir(path));
    const std::filesystem::path place(path.toStdString());
    ModalBoxCatcher catcher;
    TForm1 form(vededa::window::WordListLoad(named ? vededa::window::WordListChoice::namedByUser(path, place)
                                                   : vededa::window::WordListChoice{place, QString()}));

    QCOMPARE(catcher.boxes().size(), 1);
    const auto& box = catcher.boxes().front();
    if (named) {
        // The reason is the system's ("Is a directory." on Linux), as the
        // command line gives it.
        QCOMPARE(box.text, QString::fromStdString(vededa::loadWordList(place).message));
        QVERIFY2(box.text.startsWith(QStringLiteral("Cannot open file \"%1\". ").arg(path)), qPrintable(box.text));
        QCOMPARE(box.icon, QMessageBox::Critical);
    } else {
        QCOMPARE(box.text, QStringLiteral("File wordlist.txt does not exist. Exiting."));
        QCOMPARE(box.icon, QMessageBox::NoIcon);
    }
    // No list there either way: the program ends, as for a missing list.
    QVERIFY(form.endedAtCreation());
}

int main(int argc, char** argv)
{
    // The program's own application object, which is what keeps a handler's
    // error from ending the program.
    vededa::window::Application application(argc, argv);
    RobustnessTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "RobustnessTest.moc"
