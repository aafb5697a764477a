// What the window says when something goes wrong, and what it does next: an
// error thrown by any handler is shown in the error box and the program goes
// on; a missing list the user named is reported by the name they gave, and a
// folder they named as the command line reports it.

#include "search/WordListLoader.h"
#include "tests/window/ModalBoxCatcher.h"
#include "tests/window/WindowFixture.h"
#include "window/Application.h"
#include "window/ApplicationSetup.h"
#include "window/EntryField.h"
#include "window/Unit1.h"
#include "window/WordListLoad.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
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

class ErrorReportTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void errorInAHandlerIsShownAndTheProgramGoesOn_data();
    void errorInAHandlerIsShownAndTheProgramGoesOn();
    void missingNamedListIsReportedByTheGivenName();
    void folderInPlaceOfTheListIsReported_data();
    void folderInPlaceOfTheListIsReported();

private:
    TForm1& form() { return fixture_.form(); }
    WindowFixture fixture_;
};

void ErrorReportTest::initTestCase()
{
    vededa::window::setUpApplication();
}

void ErrorReportTest::cleanup()
{
    fixture_.close();
}

void ErrorReportTest::errorInAHandlerIsShownAndTheProgramGoesOn_data()
{
    QTest::addColumn<Failing>("failing");
    QTest::newRow("a key handler") << Failing::KeyHandler;
    QTest::newRow("the About button") << Failing::AboutClick;
    QTest::newRow("the close handler") << Failing::CloseHandler;
    QTest::newRow("an event handled during a pass") << Failing::EventDuringPass;
}

void ErrorReportTest::errorInAHandlerIsShownAndTheProgramGoesOn()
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

void ErrorReportTest::missingNamedListIsReportedByTheGivenName()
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

void ErrorReportTest::folderInPlaceOfTheListIsReported_data()
{
    QTest::addColumn<bool>("named");
    QTest::newRow("named by the user") << true;
    QTest::newRow("the default list") << false;
}

// A folder the user named is reported as the command line reports it; a
// folder where the default list belongs is no list there.
void ErrorReportTest::folderInPlaceOfTheListIsReported()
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
    ErrorReportTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ErrorReportTest.moc"
