// The main window as it first appears: every control where the layout puts
// it, captions whole in Tahoma, the tab order, and the starting state.

#include "tests/window/WindowFixture.h"
#include "window/ApplicationSetup.h"
#include "window/EntryField.h"
#include "window/TahomaFont.h"
#include "window/Unit1.h"

#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolButton>

using vededa::testing_support::WindowFixture;

class WindowLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void controlPlacement_data();
    void controlPlacement();
    void captionFitsItsControl_data();
    void captionFitsItsControl();
    void windowSettings();
    void windowShowsTheApplicationIcon();
    void fontIsTahomaElevenPixels();
    void controlSettings();
    void tabVisitsTheControlsInOrder_data();
    void tabVisitsTheControlsInOrder();
    void startsWithFocusInEntryAndUnscrambleChecked();
    void offersTheFiveModesOnly();
    void onlyTheStatusBarFollowsAResize();
    void neverSmallerThanWhatItShows();

private:
    QWidget* control(const QString& name) const;

    WindowFixture fixture_;
};

void WindowLayoutTest::initTestCase()
{
    // Runs once, after QTEST_MAIN has created the application and before init opens the first
    // window.
    vededa::window::setUpApplication();
}

void WindowLayoutTest::init()
{
    QVERIFY(fixture_.open());
}

void WindowLayoutTest::cleanup()
{
    fixture_.close();
}

QWidget* WindowLayoutTest::control(const QString& name) const
{
    // Looks among the form's direct children only, so widgets nested inside a compound control,
    // such as the memo's viewport, cannot be found by mistake. An unknown name gives null, which
    // callers check before using the result.
    return fixture_.form().findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
}

void WindowLayoutTest::controlPlacement_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");

    // Each row's tag is the object name to look up, and its rectangle is relative to the window's
    // client area. Captions are the raw text, with the mnemonic ampersand in "&Find" and the
    // trailing blank in "Begins With "; controls that start without text expect an empty one.
    QTest::newRow("Panel1") << "QFrame" << QRect(27, 7, 214, 9) << "";
    QTest::newRow("Edit1") << "QLineEdit" << QRect(27, 29, 214, 21) << "";
    QTest::newRow("Unscramble") << "QRadioButton" << QRect(27, 65, 86, 17) << "Unscramble";
    QTest::newRow("BeginsWith") << "QRadioButton" << QRect(27, 88, 86, 17) << "Begins With ";
    QTest::newRow("Contains") << "QRadioButton" << QRect(27, 111, 75, 17) << "Contains";
    QTest::newRow("FillIn") << "QRadioButton" << QRect(131, 65, 59, 17) << "Fill In";
    QTest::newRow("EndsWith") << "QRadioButton" << QRect(131, 88, 78, 17) << "Ends With";
    QTest::newRow("SpeedButton1") << "QToolButton" << QRect(213, 65, 28, 30) << "?";
    QTest::newRow("Button1") << "QPushButton" << QRect(27, 137, 75, 25) << "&Find";
    QTest::newRow("Button2") << "QPushButton" << QRect(147, 137, 75, 25) << "E&xit";
    QTest::newRow("Label1") << "QLabel" << QRect(31, 174, 30, 13) << "Result";
    QTest::newRow("Memo1") << "QPlainTextEdit" << QRect(27, 193, 214, 168) << "";
    QTest::newRow("Panel2") << "QFrame" << QRect(27, 369, 214, 9) << "";
    QTest::newRow("StatusBar1") << "QStatusBar" << QRect(0, 390, 268, 19) << "";
}

void WindowLayoutTest::controlPlacement()
{
    QFETCH(QString, kind);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);

    QWidget* const widget = control(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(widget != nullptr);
    // Subclasses are accepted, so a control may be a specialised version of the listed Qt class.
    // On a mismatch the actual class name is printed.
    QVERIFY2(widget->inherits(kind.toLatin1().constData()), widget->metaObject()->className());
    QCOMPARE(widget->geometry(), geometry);
    QVERIFY(widget->isVisible());

    // The two panels match no branch below and leave this null, which compares equal to the empty
    // caption in their rows.
    QString shown;
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        shown = button->text();
    else if (auto* label = qobject_cast<QLabel*>(widget))
        shown = label->text();
    else if (auto* edit = qobject_cast<QLineEdit*>(widget))
        shown = edit->text();
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
        shown = memo->toPlainText();
    else if (auto* status = qobject_cast<QStatusBar*>(widget))
        shown = status->currentMessage();
    QCOMPARE(shown, caption);
}

void WindowLayoutTest::captionFitsItsControl_data()
{
    QTest::addColumn<QString>("name");
    for (const char* name :
         {"Unscramble", "BeginsWith", "Contains", "FillIn", "EndsWith", "SpeedButton1", "Button1", "Button2", "Label1"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// The room the style leaves for the caption inside the control's rectangle
// must hold the caption's full width and height.
void WindowLayoutTest::captionFitsItsControl()
{
    QFETCH(QString, name);
    QWidget* const widget = control(name);
    QVERIFY(widget != nullptr);

    // The whole rectangle stays the limit for the tool button and the label. Radio and push
    // buttons narrow it below, because the style keeps part of theirs for the indicator or the
    // border.
    QRect room = widget->rect();
    QString caption;
    QStyle* const style = widget->style();
    if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(radio);
        room = style->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
        caption = radio->text();
    } else if (auto* push = qobject_cast<QPushButton*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(push);
        room = style->subElementRect(QStyle::SE_PushButtonContents, &option, push);
        // The ampersand marks the mnemonic and is not drawn as a character, so "&Find" is measured
        // as "Find".
        caption = push->text().remove(QLatin1Char('&'));
    } else if (auto* tool = qobject_cast<QToolButton*>(widget)) {
        caption = tool->text();
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        caption = label->text();
    }
    // A control of a type not handled above would leave the caption empty, and an empty caption
    // would pass the width check whatever the room.
    QVERIFY(!caption.isEmpty());
    // Uses the control's own font, not the form's: SpeedButton1 is bold, which changes the width
    // of its caption.
    const QFontMetrics metrics(widget->font());
    QVERIFY2(metrics.horizontalAdvance(caption) <= room.width(),
             qPrintable(QStringLiteral("'%1' needs %2 px, has %3")
                            .arg(caption)
                            .arg(metrics.horizontalAdvance(caption))
                            .arg(room.width())));
    QVERIFY2(
        metrics.height() <= room.height(),
        qPrintable(
            QStringLiteral("'%1' needs %2 px high, has %3").arg(caption).arg(metrics.height()).arg(room.height())));
}

void WindowLayoutTest::windowSettings()
{
    TForm1& form = fixture_.form();
    QCOMPARE(form.windowTitle(), QStringLiteral("Vededa Rado Riri. v1.0"));
    QCOMPARE(QApplication::applicationDisplayName(), form.windowTitle());
    // Agrees with the placement table: the status bar starts at 390 and is 19 high, which ends at
    // 409, and it spans the full width of 268.
    QCOMPARE(form.size(), QSize(268, 409));
    QVERIFY(form.isWindow());

    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    // Sizeable: nothing pins the size.
    QVERIFY(form.minimumSize() != form.maximumSize());

    // The radio buttons are one group: their common parent is the window.
    for (QRadioButton* radio : {form.Unscramble, form.BeginsWith, form.Contains, form.FillIn, form.EndsWith}) {
        QCOMPARE(radio->parentWidget(), &form);
        // Automatic exclusion works among siblings that have this property set, so without either
        // check two modes could be checked at once.
        QVERIFY(radio->autoExclusive());
    }
}

void WindowLayoutTest::windowShowsTheApplicationIcon()
{
    // The icon comes from the program's resources in every drawn size; a
    // missing resource would leave a null icon with no sizes. It is set once
    // the window has first been painted.
    QTRY_VERIFY(!fixture_.form().windowIcon().isNull());
    const QIcon icon = fixture_.form().windowIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (int size : {16, 32, 48, 256})
        QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QStringLiteral("no %1 px icon").arg(size)));
    // A size being listed does not show that it can be drawn, so one is rendered as well.
    QVERIFY(!icon.pixmap(QSize(48, 48)).isNull());
}

void WindowLayoutTest::fontIsTahomaElevenPixels()
{
    TForm1& form = fixture_.form();
    // Checked on the font actually picked, so a machine without any Tahoma
    // (fonts-wine missing) fails here rather than showing other metrics.
    const QFontInfo used(form.font());
    QCOMPARE(used.family(), QStringLiteral("Tahoma"));
    QCOMPARE(used.pixelSize(), 11);
    QVERIFY(!used.bold() && !used.italic());
    // The search is recursive, so it also reaches widgets inside the controls, such as the memo's
    // viewport and scroll bars. Weight is not compared here, because SpeedButton1 is meant to be
    // bold.
    for (QWidget* child : form.findChildren<QWidget*>()) {
        const QFontInfo childFont(child->font());
        QVERIFY2(childFont.family() == QStringLiteral("Tahoma") && childFont.pixelSize() == 11,
                 qPrintable(child->objectName()));
    }

    const QFontInfo about(form.SpeedButton1->font());
    QCOMPARE(about.family(), QStringLiteral("Tahoma"));
    QCOMPARE(about.pixelSize(), 11);
    QVERIFY(about.bold());
    QCOMPARE(form.SpeedButton1->palette().color(QPalette::ButtonText), QColor(0, 0, 128));
}

void WindowLayoutTest::controlSettings()
{
    TForm1& form = fixture_.form();

    for (QFrame* strip : {form.Panel1, form.Panel2}) {
        QCOMPARE(strip->frameShape(), QFrame::Panel);
        QCOMPARE(strip->frameShadow(), QFrame::Sunken);
        QCOMPARE(strip->focusPolicy(), Qt::NoFocus);
    }

    // A line edit holds 32767 characters by default and cuts longer text. The query of 100,000
    // characters below goes past that default, so it shows that the raised limit really takes
    // effect.
    QVERIFY(form.Edit1->maxLength() > 1'000'000);
    const QString longQuery(100'000, QLatin1Char('x'));
    form.Edit1->setText(longQuery);
    QCOMPARE(form.Edit1->text().size(), longQuery.size());

    QCOMPARE(form.SpeedButton1->focusPolicy(), Qt::NoFocus);
    QVERIFY(form.SpeedButton1->autoRaise());
    QCOMPARE(form.SpeedButton1->toolTip(), QStringLiteral("About."));

    QVERIFY(!form.Button1->isDefault() && !form.Button1->autoDefault());
    QVERIFY(!form.Button2->isDefault() && !form.Button2->autoDefault());

    QVERIFY(!form.Memo1->isReadOnly());
    // Text wraps at the memo's width, yet both scroll bars must stay in view, so the wrap mode and
    // the two bar policies are checked separately.
    QCOMPARE(form.Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(form.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(form.Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(form.Memo1->frameShape(), QFrame::Box);
    QCOMPARE(form.Memo1->frameShadow(), QFrame::Plain);

    QVERIFY(form.StatusBar1->isSizeGripEnabled());
    QCOMPARE(form.StatusBar1->focusPolicy(), Qt::NoFocus);
}

void WindowLayoutTest::tabVisitsTheControlsInOrder_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("visited");
    // The focus starts in Edit1, so the first name is where the first key press lands, and Edit1
    // at the end closes the circle. The nine stops are five modes, two buttons, the memo and the
    // entry; the panels, SpeedButton1 and the status bar take no focus. Edit1 following Memo1 also
    // means that Tab leaves the editable memo instead of typing a tab character into it.
    QTest::newRow("Tab") << int(Qt::Key_Tab)
                         << QStringList{"Unscramble", "BeginsWith", "Contains", "FillIn", "EndsWith",
                                        "Button1",    "Button2",    "Memo1",    "Edit1"};
    // Qt reports Shift+Tab as a key of its own, Backtab. The order is the Tab row's backwards from
    // Edit1, starting at Memo1.
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab)
                               << QStringList{"Memo1",    "Button2",    "Button1",    "EndsWith", "FillIn",
                                              "Contains", "BeginsWith", "Unscramble", "Edit1"};
}

void WindowLayoutTest::tabVisitsTheControlsInOrder()
{
    QFETCH(int, key);
    QFETCH(QStringList, visited);
    TForm1& form = fixture_.form();
    // The walk is counted from Edit1, so it must not begin until the focus has arrived there.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form.Edit1));

    QStringList seen;
    for (qsizetype step = 0; step < visited.size(); ++step) {
        // The key goes to whichever widget has the focus now, so each step continues from where
        // the last one ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        seen << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(seen, visited);
}

void WindowLayoutTest::startsWithFocusInEntryAndUnscrambleChecked()
{
    TForm1& form = fixture_.form();
    // Focus is settled by events after the window is shown, so this waits for it instead of
    // comparing at once.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form.Edit1));
    QVERIFY(form.Unscramble->isChecked());
    for (QRadioButton* other : {form.BeginsWith, form.Contains, form.FillIn, form.EndsWith})
        QVERIFY(!other->isChecked());
    QVERIFY(form.Edit1->text().isEmpty());
    QVERIFY(form.Memo1->toPlainText().isEmpty());
    QVERIFY(form.StatusBar1->currentMessage().isEmpty());
    // smallList has eight lines, and all of them count: the second "act" is not dropped as a
    // duplicate.
    QCOMPARE(form.wordList().count(), std::size_t{8});
    QVERIFY(!form.endedAtCreation());
}

// Until the More panel is opened, only the classic five are offered.
void WindowLayoutTest::offersTheFiveModesOnly()
{
    QStringList names;
    // The search is recursive and also returns buttons inside hidden containers. isVisibleTo
    // leaves out those that would stay hidden even with the form on screen.
    for (const QRadioButton* button : fixture_.form().findChildren<QRadioButton*>()) {
        if (button->isVisibleTo(&fixture_.form()))
            names << button->objectName();
    }
    // Sorting makes the comparison independent of the order in which the buttons were created.
    names.sort();
    QCOMPARE(names, (QStringList{"BeginsWith", "Contains", "EndsWith", "FillIn", "Unscramble"}));
}

void WindowLayoutTest::onlyTheStatusBarFollowsAResize()
{
    TForm1& form = fixture_.form();
    QList<QRect> before;
    // A sample from the top to the bottom of the form, including SpeedButton1 and Panel2 near the
    // right and lower edges, where a control tied to those edges would move or stretch.
    const QList<QWidget*> anchored{form.Edit1,   form.Unscramble, form.SpeedButton1,
                                   form.Button2, form.Memo1,      form.Panel2};
    for (QWidget* widget : anchored)
        before << widget->geometry();

    form.resize(400, 520);
    // The window system may apply a resize later, so the test waits for the new size before it
    // reads any geometry.
    QTRY_COMPARE(form.size(), QSize(400, 520));
    // The bar keeps its height of 19 and sticks to the bottom: 520 - 19 = 501, with the full new
    // width of 400.
    QCOMPARE(form.StatusBar1->geometry(), QRect(0, 501, 400, 19));
    for (qsizetype i = 0; i < anchored.size(); ++i)
        QCOMPARE(anchored[i]->geometry(), before[i]);

    // Shrinking back must return the bar to its first place, 409 - 19 = 390, so following works in
    // both directions.
    form.resize(268, 409);
    QTRY_COMPARE(form.StatusBar1->geometry(), QRect(0, 390, 268, 19));
}

// Made smaller than its layout, the window would cut off controls and put the
// status line over the result area; it keeps its size instead, with the More
// panel open or closed.
void WindowLayoutTest::neverSmallerThanWhatItShows()
{
    TForm1& form = fixture_.form();
    const QRect memo = form.Memo1->geometry();
    const QSize closed(TForm1::kClientWidth, TForm1::kClientHeight);
    form.resize(150, 200);
    QCOMPARE(form.size(), closed);
    QCOMPARE(form.StatusBar1->geometry(), QRect(0, 390, 268, 19));
    QVERIFY(form.StatusBar1->geometry().top() > form.Panel2->geometry().bottom());

    QTest::keyClick(&form, Qt::Key_M, Qt::AltModifier);
    const QSize open(TForm1::kClientWidth, TForm1::kClientHeight + vededa::window::MorePanel::kHeight);
    QCOMPARE(form.size(), open);
    for (const QSize smaller : {closed, QSize(268, 500), QSize(100, 591)}) {
        form.resize(smaller);
        QCOMPARE(form.size(), open);
    }
    QCOMPARE(form.StatusBar1->geometry().bottom(), form.height() - 1);
    QVERIFY(form.StatusBar1->geometry().top() > form.More->list->geometry().bottom());
    QCOMPARE(form.Memo1->geometry(), memo);

    // Larger, it shrinks with the panel, and may then be made as small as
    // the classic window again.
    form.resize(300, 700);
    QTest::keyClick(&form, Qt::Key_M, Qt::AltModifier);
    QCOMPARE(form.size(), QSize(300, 700 - vededa::window::MorePanel::kHeight));
    form.resize(150, 200);
    QCOMPARE(form.size(), closed);
    QCOMPARE(form.Memo1->geometry(), memo);
}

// Creates the QApplication before the test object runs; widgets cannot be constructed without one.
QTEST_MAIN(WindowLayoutTest)
#include "WindowLayoutTest.moc"
