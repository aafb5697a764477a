// The More panel's List: what it offers (from temporary folders standing in
// for the system's lists and the lists folder beside the program), a chosen
// list loaded while the window stays live and searched while the panel is
// open, a list that cannot be loaded reported with the list in use kept, a
// file dropped anywhere on the window taken as if chosen (text dropped on a
// field staying text), and the closed drop-down showing its list's whole
// count.

#include "tests/window/ModalBoxCatcher.h"
#include "tests/window/WindowFixture.h"
#include "window/ApplicationSetup.h"
#include "window/EntryField.h"
#include "window/OrderBox.h"
#include "window/Unit1.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QPaintEngine>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <QWindow>

#include <filesystem>
#include <memory>

using vededa::testing_support::memoLines;
using vededa::testing_support::ModalBoxCatcher;
using vededa::testing_support::WindowFixture;

namespace {

// An upper bound in milliseconds: the wait ends as soon as loading does, so only a load that hangs
// costs this long.
constexpr int kWaitMs = 60000;

std::filesystem::path pathOf(const QString& file)
{
    return std::filesystem::path(file.toStdString());
}

bool write(const QString& file, const QByteArray& bytes)
{
    QFile out(file);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

QStringList itemsOf(const QComboBox& box)
{
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    return items;
}

// What a file manager hands over when files are dragged: their addresses, and
// the same as text.
std::unique_ptr<QMimeData> filesDragged(const QStringList& files)
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    QStringList addresses;
    for (const QString& file : files) {
        urls << QUrl::fromLocalFile(file);
        addresses << urls.back().toString();
    }
    data->setUrls(urls);
    data->setText(addresses.join(QLatin1Char('\n')));
    return data;
}

// A drag over `target`'s middle (the window's: its left margin, beside the
// result area) and, when the window lets it be dropped there, the drop, as the
// system hands them to the window: Qt itself finds the control under the point
// that takes drops. True when it was let drop.
bool dragAndDrop(TForm1& form, QWidget& target, const QMimeData& data)
{
    const QPoint at = &target == &form ? QPoint(10, 250) : target.mapTo(&form, target.rect().center());
    if (form.childAt(at) != (&target == &form ? nullptr : &target) && !target.isAncestorOf(form.childAt(at))) {
        QTest::qFail("the point dropped on is another control's", __FILE__, __LINE__);
        return false;
    }
    QWindow* const window = form.windowHandle();
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &move);
    if (!move.isAccepted()) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(window, &leave);
        return false;
    }
    QDropEvent drop(at, move.dropAction(), &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
    return drop.isAccepted() && drop.dropAction() == Qt::CopyAction;
}

// The texts a widget paints, as it paints them.
class PaintedTexts final : public QPaintDevice {
public:
    explicit PaintedTexts(const QSize& size) : size_(size) {}

    QStringList texts() const { return engine_.texts; }
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    class Engine final : public QPaintEngine {
    public:
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        // Shapes and images are drawn nowhere; only the texts are kept.
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath&) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
        Type type() const override { return User; }

        QStringList texts;
    };

    QSize size_;
    mutable Engine engine_;
};

} // namespace

class ListChoiceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void offersTheStartListTheSystemsListsAndTheListsFolder();
    void aChosenListIsSearchedWhileThePanelIsOpen();
    void aListThatCannotBeLoadedKeepsTheListInUse_data();
    void aListThatCannotBeLoadedKeepsTheListInUse();
    void aDroppedFileIsTakenAsChosenWhereverItLands_data();
    void aDroppedFileIsTakenAsChosenWhereverItLands();
    void droppedTextStaysText_data();
    void droppedTextStaysText();
    void theClosedDropDownShowsTheWholeCount();
    void searchingAsYouTypeFollowsTheChosenList();

private:
    TForm1& form() { return fixture_.form(); }
    QComboBox& box() { return *form().More->list; }
    void openPanel();
    // Picks the drop-down's item `index` with the keyboard, as a user would.
    void pick(int index);
    // Runs the event loop until no load is in progress, and returns true at once if none is. True
    // says only that loading ended, not that it succeeded, so callers go on to check the item's
    // text or the box shown.
    bool loaded()
    {
        return QTest::qWaitFor([this] { return !form().listChoice().loading(); }, kWaitMs);
    }
    void find(const QString& query);

    QTemporaryDir folders_;
    WindowFixture fixture_;
};

void ListChoiceTest::initTestCase()
{
    vededa::window::setUpApplication();
    QVERIFY(folders_.isValid());
    QDir root(folders_.path());
    // mkpath makes missing parents too, so this also creates dict, which the files below need.
    QVERIFY(root.mkpath(QStringLiteral("dict/folder")));
    QVERIFY(root.mkpath(QStringLiteral("lists")));
    QVERIFY(root.mkpath(QStringLiteral("elsewhere")));
    const QString dict = folders_.filePath(QStringLiteral("dict/"));
    QVERIFY(write(dict + QStringLiteral("README.select-wordlist"), "How to pick a list.\n"));
    QVERIFY(write(dict + QStringLiteral("american"), "zebra\nzoo\nCat\n"));
    QVERIFY(write(dict + QStringLiteral("british"), "colour\n"));
    // The length is given because the literal holds zero bytes; without it the array would end
    // after three.
    QVERIFY(write(dict + QStringLiteral("packed.gz"), QByteArray("\x1f\x8b\x08\x00\x00\x00", 6)));
    QVERIFY(QFile::link(dict + QStringLiteral("american"), dict + QStringLiteral("words")));
    QVERIFY(write(folders_.filePath(QStringLiteral("elsewhere/kept")), "far\n"));
    // Unlike "words", this link's target lies outside both folders that init() hands to the
    // window.
    QVERIFY(QFile::link(folders_.filePath(QStringLiteral("elsewhere/kept")), dict + QStringLiteral("linked")));
    QVERIFY(write(folders_.filePath(QStringLiteral("lists/small.txt")), "tiny\n"));
    QVERIFY(write(folders_.filePath(QStringLiteral("lists/notes.md")), "not a list\n"));
    QVERIFY(write(folders_.filePath(QStringLiteral("lists/big.txt")), "large\nlarger\n"));
}

void ListChoiceTest::init()
{
    QVERIFY(fixture_.open());
    form().listChoice().setFolders({pathOf(folders_.filePath(QStringLiteral("dict")))},
                                   pathOf(folders_.filePath(QStringLiteral("lists"))));
}

void ListChoiceTest::cleanup()
{
    fixture_.close();
}

void ListChoiceTest::openPanel()
{
    // Alt+M toggles the panel, so pressing it while the panel is open would close it.
    if (!form().More->isOpen())
        QTest::keyClick(&form(), Qt::Key_M, Qt::AltModifier);
    QVERIFY(form().More->isOpen());
}

// Steps one item per key press from wherever the box stands: from item 0, pick(2) presses Down
// twice and passes item 1 on the way. The index must exist in the box, or the loop never ends.
void ListChoiceTest::pick(int index)
{
    box().setFocus(Qt::OtherFocusReason);
    while (box().currentIndex() < index)
        QTest::keyClick(&box(), Qt::Key_Down);
    while (box().currentIndex() > index)
        QTest::keyClick(&box(), Qt::Key_Up);
}

void ListChoiceTest::find(const QString& query)
{
    form().Edit1->setText(query);
    QTest::mouseClick(form().Button1, Qt::LeftButton);
}

void ListChoiceTest::offersTheStartListTheSystemsListsAndTheListsFolder()
{
    openPanel();
    // Not the README, the compressed file, the folder, nor "words", a link to
    // a list already offered; "linked" leads elsewhere and is offered where
    // the system makes symbolic links (QFile::link makes a Windows shortcut
    // instead, which is no word list).
    QStringList offered{"wordlist.txt (8)", "american", "british"};
    if (QFileInfo(folders_.filePath(QStringLiteral("dict/linked"))).isSymbolicLink())
        offered << QStringLiteral("linked");
    // big.txt is expected before small.txt although initTestCase() wrote it later, and notes.md
    // from the same folder is not expected at all.
    offered << QStringLiteral("big.txt") << QStringLiteral("small.txt") << QStringLiteral("Other...");
    QCOMPARE(itemsOf(box()), offered);
    QCOMPARE(box().currentIndex(), 0);
}

void ListChoiceTest::aChosenListIsSearchedWhileThePanelIsOpen()
{
    openPanel();
    form().BeginsWith->setChecked(true);
    pick(1);
    // Read before loaded() runs the event loop, while the load is still under way; afterwards the
    // word count takes the place of this note.
    QCOMPARE(box().itemText(1), QStringLiteral("american (loading...)"));
    QVERIFY(loaded());
    QCOMPARE(box().itemText(1), QStringLiteral("american (3)"));
    QCOMPARE(box().currentIndex(), 1);
    find(QStringLiteral("z"));
    QCOMPARE(memoLines(form()), (QStringList{"zebra", "zoo"}));

    // Closed, the window searches the list it started with; opened, the chosen one.
    QTest::keyClick(&form(), Qt::Key_M, Qt::AltModifier);
    find(QStringLiteral("c"));
    QCOMPARE(memoLines(form()), (QStringList{"Cat", "cats", "coat", "COT"}));
    openPanel();
    find(QStringLiteral("c"));
    // "c" tells the two lists apart: the start list has four matches, this one only "Cat". The
    // capital also shows that case is ignored.
    QCOMPARE(memoLines(form()), (QStringList{"Cat"}));

    // Back to the start list: no load.
    pick(0);
    QVERIFY(!form().listChoice().loading());
    find(QStringLiteral("c"));
    QCOMPARE(memoLines(form()), (QStringList{"Cat", "cats", "coat", "COT"}));
}

// In `said`, %1 stands for the full path of the chosen file. An empty `said` accepts any wording,
// as long as the box has some text.
void ListChoiceTest::aListThatCannotBeLoadedKeepsTheListInUse_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("said");
    QTest::newRow("missing") << "gone.txt"
                             << "File %1 does not exist.";
    QTest::newRow("a folder") << "dict/folder"
                              << "";
}

void ListChoiceTest::aListThatCannotBeLoadedKeepsTheListInUse()
{
    QFETCH(QString, chosen);
    QFETCH(QString, said);
    openPanel();
    form().BeginsWith->setChecked(true);
    // Starts from a list other than the first, so that keeping the list in use can be told from
    // falling back to the start list.
    pick(2); // british
    QVERIFY(loaded());
    const QString file = folders_.filePath(chosen);
    {
        ModalBoxCatcher catcher;
        // Handed over directly, since neither the missing file nor the folder is an item that
        // pick() could reach.
        form().listChoice().choose(pathOf(file));
        QVERIFY(loaded());
        // Retried because the box may appear only after loading() has turned false.
        QTRY_COMPARE(catcher.boxes().size(), 1);
        QCOMPARE(catcher.boxes().front().icon, QMessageBox::Critical);
        if (!said.isEmpty())
            QCOMPARE(catcher.boxes().front().text, said.arg(file));
        else
            QVERIFY(!catcher.boxes().front().text.isEmpty());
    }
    QCOMPARE(box().currentIndex(), 2);
    find(QStringLiteral("c"));
    // Only british has "colour"; the start list would have given four words for "c".
    QCOMPARE(memoLines(form()), (QStringList{"colour"}));
}

void ListChoiceTest::aDroppedFileIsTakenAsChosenWhereverItLands_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("mode");
    // The window's own margin and controls that take no drops of their own,
    // then every field that takes text (a spin box's is the field inside it),
    // the Blank character greyed out too.
    for (const char* target : {"Form1", "Button1", "Label1", "StatusBar1", "ComboBox2", "Edit1", "Memo1", "Edit2",
                               "Edit3", "Edit4", "SpinEdit1"})
        QTest::newRow(target) << QString::fromLatin1(target) << "Unscramble";
    QTest::newRow("Edit2, greyed out") << "Edit2"
                                       << "Contains";
}

void ListChoiceTest::aDroppedFileIsTakenAsChosenWhereverItLands()
{
    QFETCH(QString, target);
    QFETCH(QString, mode);
    const QString file = folders_.filePath(QStringLiteral("elsewhere/dropped words.txt"));
    QVERIFY(write(file, "dropped\nword\n"));
    QWidget* const on = target == QLatin1String("Form1") ? &form() : form().findChild<QWidget*>(target);
    QVERIFY(on != nullptr);
    if (!on->isVisible())
        openPanel(); // a control of the panel
    form().findChild<QRadioButton*>(mode)->click();
    const QString text = target == QLatin1String("Memo1") ? form().Memo1->toPlainText() : QString();
    auto* field = qobject_cast<QLineEdit*>(on);
    if (auto* bound = qobject_cast<QSpinBox*>(on))
        field = bound->findChild<QLineEdit*>();
    const QString fieldText = field != nullptr ? field->text() : QString();

    QVERIFY(dragAndDrop(form(), *on, *filesDragged({file})));
    // The panel opens on it, since it was dropped to be searched.
    QVERIFY(form().More->isOpen());
    QVERIFY(loaded());
    QCOMPARE(box().currentText(), QStringLiteral("dropped words.txt (2)"));
    QCOMPARE(box().itemText(box().count() - 1), QStringLiteral("Other..."));
    // Nothing was typed where it landed.
    if (field != nullptr)
        QCOMPARE(field->text(), fieldText);
    QCOMPARE(form().Memo1->toPlainText(), text);
    form().Contains->setChecked(true);
    find(QStringLiteral("o"));
    QCOMPARE(memoLines(form()), (QStringList{"dropped", "word"}));
}

void ListChoiceTest::droppedTextStaysText_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<bool>("isText");
    QTest::addColumn<QString>("typed");
    QTest::newRow("letters on Has") << "Edit3"
                                    << "ta" << true << "ta";
    QTest::newRow("letters on the entry") << "Edit1"
                                          << "cat" << true << "cat";
    QTest::newRow("a web address on the entry")
        << "Edit1"
        << "https://example.com/words.txt" << true << "https://example.com/words.txt";
    // Which of them would be the list?
    QTest::newRow("two files on the entry") << "Edit1"
                                            << "" << false << "";
    QTest::newRow("two files on the window") << "Form1"
                                             << "" << false << "";
}

void ListChoiceTest::droppedTextStaysText()
{
    QFETCH(QString, target);
    QFETCH(QString, dropped);
    QFETCH(bool, isText);
    QFETCH(QString, typed);
    openPanel();
    QWidget* const on = target == QLatin1String("Form1") ? &form() : form().findChild<QWidget*>(target);
    QVERIFY(on != nullptr);
    std::unique_ptr<QMimeData> data;
    if (dropped.startsWith(QLatin1String("https:"))) {
        data = std::make_unique<QMimeData>();
        data->setUrls({QUrl(dropped)});
        data->setText(dropped);
    } else if (isText) {
        data = std::make_unique<QMimeData>();
        data->setText(dropped);
    } else {
        data = filesDragged(
            {folders_.filePath(QStringLiteral("lists/small.txt")), folders_.filePath(QStringLiteral("lists/big.txt"))});
    }
    QCOMPARE(dragAndDrop(form(), *on, *data), isText);
    QVERIFY(!form().listChoice().loading());
    QCOMPARE(box().currentIndex(), 0);
    if (auto* field = qobject_cast<QLineEdit*>(on))
        QCOMPARE(field->text(), typed);
}

// A list's name may be too long for the closed drop-down; its count is never
// cut, and the whole path is the drop-down's tooltip.
void ListChoiceTest::theClosedDropDownShowsTheWholeCount()
{
    const QString file = folders_.filePath(QStringLiteral("elsewhere/american-english-insane"));
    QVERIFY(write(file, QByteArray("a\n").repeated(654321)));
    openPanel();
    auto* const shown = qobject_cast<vededa::window::OrderBox*>(&box());
    QVERIFY(shown != nullptr);
    const auto painted = [shown] {
        PaintedTexts device(shown->size());
        shown->render(&device);
        return device.texts();
    };
    QCOMPARE(painted(), QStringList{"wordlist.txt (8)"});
    QCOMPARE(box().toolTip(), QString::fromStdString(fixture_.listPath().string()));

    form().listChoice().choose(pathOf(file));
    QVERIFY(loaded());
    // In full for the list of items and for a screen reader.
    QCOMPARE(box().currentText(), QStringLiteral("american-english-insane (654321)"));
    const QStringList texts = painted();
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.front().endsWith(QLatin1String(" (654321)")), qPrintable(texts.front()));
    QVERIFY2(texts.front().startsWith(QLatin1String("am")), qPrintable(texts.front()));
    QVERIFY2(texts.front().contains(QChar(0x2026)), qPrintable(texts.front()));
    QStyleOptionComboBox option;
    option.initFrom(shown);
    option.editable = false;
    const QRect room
        = shown->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, shown);
    QVERIFY2(shown->fontMetrics().horizontalAdvance(texts.front()) <= room.width(), qPrintable(texts.front()));
    QCOMPARE(box().toolTip(), file);
}

void ListChoiceTest::searchingAsYouTypeFollowsTheChosenList()
{
    openPanel();
    form().More->asYouType->setChecked(true);
    form().BeginsWith->setChecked(true);
    QTest::keyClicks(form().Edit1, QStringLiteral("c"));
    // Nothing presses Find in this test; the search starts by itself some time after the key,
    // hence the retried comparison.
    QTRY_COMPARE(form().StatusBar1->currentMessage(), QStringLiteral("Total match found for: c = 4"));
    pick(1);
    // Picking a list repeats the search for the text already in the entry: "c" falls from 4
    // matches to 1 with no further typing.
    QTRY_COMPARE(form().StatusBar1->currentMessage(), QStringLiteral("Total match found for: c = 1"));
    QCOMPARE(memoLines(form()), (QStringList{"Cat"}));
    QTest::keyClick(&form(), Qt::Key_M, Qt::AltModifier);
    // Closed, the panel applies nothing: the result area stays as it was.
    QTest::qWait(200);
    // A search set off by closing would use the start list and show four words; the wait above
    // gives it time to appear.
    QCOMPARE(memoLines(form()), (QStringList{"Cat"}));
}

QTEST_MAIN(ListChoiceTest)
#include "ListChoiceTest.moc"
