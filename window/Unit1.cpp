#include "window/Unit1.h"

#include "search/WordListLoader.h"
#include "window/ApplicationSetup.h"
#include "window/EntryField.h"
#include "window/FormControls.h"
#include "window/FormModes.h"
#include "window/MessageBoxes.h"
#include "window/ModeButton.h"
#include "window/TahomaFont.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolButton>

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

namespace {

using vededa::window::applicationTitle;
using vededa::window::createPushButton;
using vededa::window::createStrip;
using vededa::window::FormMode;
using vededa::window::kFormModes;
using vededa::window::ShownOn;

} // namespace

TForm1::TForm1(std::filesystem::path wordListPath, QWidget* parent)
    : TForm1(vededa::window::WordListLoad({std::move(wordListPath), QString()}), parent)
{
}

TForm1::TForm1(std::filesystem::path wordListPath, std::filesystem::path levelTablePath)
    : TForm1(vededa::window::WordListLoad({std::move(wordListPath), QString()}),
             vededa::window::LevelLoad(std::move(levelTablePath)))
{
}

TForm1::TForm1(vededa::window::WordListLoad load, QWidget* parent)
    : TForm1(std::move(load), vededa::window::LevelLoad(), parent)
{
}

TForm1::TForm1(vededa::window::WordListLoad load, vededa::window::LevelLoad levels, QWidget* parent)
    : QWidget(parent), load_(std::move(load)), levels_(std::move(levels))
{
    setUpWindow();
    createControls();
    arrangeTabOrder();
    connectHandlers();
    lists_.emplace(*this, *More, load_->choice().path, wordList_);
    live_.emplace(*Edit1, modeButtons_, *More, *lists_, *search_, [this] { return searchRequest(checkedMode().mode); });
    vededa::window::centreOnScreen(*this);
    // The lowest tab order has the focus when the window first shows.
    Edit1->setFocus(Qt::OtherFocusReason);
    // The icon is not needed for the first paint, and loading it costs
    // more than drawing the whole window.
    vededa::window::setIconAfterFirstPaint(*this);
    // The level table, when made to wait (LevelLoad::Start::Later), too.
    vededa::window::runAfterFirstPaint(*this, [this] { levels_.start(); });
    FormCreate();
}

TForm1::~TForm1() = default;

// ---------------------------------------------------------------------------
// Layout

void TForm1::setUpWindow()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(applicationTitle());
    // System menu, minimise and close; no maximise button. Still resizable.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(vededa::window::TahomaFont::regular());
    // The window keeps the palette's window colour, which is the system's
    // button-face colour (on Windows the two are the same system colour).
    resize(kClientWidth, kClientHeight);
    // Never smaller than the layout it shows (the More panel adds its rows).
    setMinimumSize(kClientWidth, kClientHeight);
}

void TForm1::createControls()
{
    Panel1 = createStrip(this, QStringLiteral("Panel1"), QRect(27, 7, 214, 9));

    Edit1 = new vededa::window::EntryField(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(27, 29, 214, 21);

    createModeButtons();
    createButtons();

    Label1 = new QLabel(QStringLiteral("Result"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(31, 174, 30, 13);
    vededa::window::widenToFitCaption(*Label1);

    createResultArea();
    Panel2 = createStrip(this, QStringLiteral("Panel2"), QRect(27, 369, 214, 9));
    setUpStatusBar();
    search_.emplace(*this, *Memo1, *StatusBar1);
}

void TForm1::createModeButtons()
{
    // In the table's order; siblings with auto-exclusive radio buttons form
    // one group.
    std::vector<QRadioButton*> panelModes;
    for (const FormMode& row : kFormModes) {
        auto* button = new vededa::window::ModeButton(QString::fromUtf8(row.caption), this);
        button->setObjectName(QString::fromUtf8(row.objectName));
        button->setGeometry(row.geometry);
        vededa::window::widenToFitCaption(*button);
        this->*row.button = button;
        modeButtons_.push_back(button);
        if (row.shownOn == ShownOn::MorePanel)
            panelModes.push_back(button);
    }
    Unscramble->setChecked(true);
    More.emplace(*this, std::move(panelModes), *Unscramble);
}

void TForm1::createButtons()
{
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("?"));
    SpeedButton1->setToolTip(QStringLiteral("About."));
    vededa::window::makeSpeedButton(*SpeedButton1);
    SpeedButton1->setGeometry(213, 65, 28, 30);

    Button1 = createPushButton(this, QStringLiteral("Button1"), QStringLiteral("&Find"), QRect(27, 137, 75, 25));
    Button2 = createPushButton(this, QStringLiteral("Button2"), QStringLiteral("E&xit"), QRect(147, 137, 75, 25));
}

void TForm1::createResultArea()
{
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(27, 193, 214, 168);
    vededa::window::makeResultArea(*Memo1);
}

void TForm1::setUpStatusBar()
{
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(true);
    StatusBar1->setGeometry(0, height() - kStatusBarHeight, width(), kStatusBarHeight);
}

void TForm1::arrangeTabOrder()
{
    // The classic mode buttons, then Find, Exit and the result area; then
    // the More panel, its modes first, while it is open (hidden controls
    // take no focus).
    const std::vector<QWidget*> more = More->controls();
    std::vector<QWidget*> order{Edit1};
    for (QRadioButton* mode : modeButtons_) {
        if (std::find(more.begin(), more.end(), mode) == more.end())
            order.push_back(mode);
    }
    order.insert(order.end(), {Button1, Button2, Memo1});
    order.insert(order.end(), more.begin(), more.end());
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    for (QWidget* untabbed : {static_cast<QWidget*>(StatusBar1), static_cast<QWidget*>(Label1)})
        untabbed->setFocusPolicy(Qt::NoFocus);
}

void TForm1::connectHandlers()
{
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm1::About1Click);
    // The level options say at once whether the table could be had.
    connect(More->toggle, &QToolButton::toggled, this, [this](bool open) {
        if (open && !levelsOffered_) {
            levelsOffered_ = true;
            More->offerLevels(levels_.problem());
        }
        // The list's levels begun before the first search asks for them.
        listLevels_.levelsFor(lists_->inUse(open).list, open ? levels_.index() : nullptr);
    });
    Edit1->installEventFilter(this);
    for (QWidget* control : More->controls())
        control->installEventFilter(this);
    for (const FormMode& row : kFormModes) {
        QRadioButton* const button = this->*row.button;
        button->installEventFilter(this);
        connect(button, &QRadioButton::toggled, this, [this, mode = row.mode](bool checked) {
            if (checked)
                More->modeChosen(mode);
        });
    }
    for (QWidget* mnemonic :
         {static_cast<QWidget*>(Button1), static_cast<QWidget*>(Button2), static_cast<QWidget*>(More->toggle)})
        mnemonic->installEventFilter(this);
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Only the status line follows the window's edges.
    StatusBar1->setGeometry(0, height() - kStatusBarHeight, width(), kStatusBarHeight);
}

// ---------------------------------------------------------------------------
// Creation and close

void TForm1::FormCreate()
{
    vededa::LoadResult loaded;
    try {
        loaded = load_->take();
    } catch (const std::exception& error) {
        loaded.status = vededa::LoadResult::Status::Unreadable;
        loaded.message = error.what();
    }
    switch (loaded.status) {
    case vededa::LoadResult::Status::Loaded: wordList_ = std::move(loaded.list); break;
    case vededa::LoadResult::Status::Missing:
        vededa::window::showPlainMessage(load_->choice().missingMessage());
        endedAtCreation_ = true;
        break;
    case vededa::LoadResult::Status::Unreadable:
        // The window still opens, with an empty list, unless what the user
        // named is no file at all.
        vededa::window::showErrorMessage(QString::fromUtf8(loaded.message));
        endedAtCreation_ = load_->notAFile();
        break;
    }
}

void TForm1::FormClose()
{
    wordList_ = vededa::WordList();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (!search_->mayCloseNow()) {
        // The running search still reads the list: closed once it has returned.
        event->ignore();
        return;
    }
    // Accepted only once FormClose has run: when it fails, the window stays.
    event->ignore();
    FormClose();
    event->accept();
}

void TForm1::Button2Click()
{
    close();
}

// ---------------------------------------------------------------------------
// Commands and keys

void TForm1::Button1Click()
{
    if (!live_->findMayRun())
        return; // one search at a time; this press arrived while one was running
    const QString typed = Edit1->text();
    if (typed.isEmpty()) {
        Edit1->setFocus(Qt::OtherFocusReason);
        return;
    }
    live_->findRuns();
    // Tested in the table's order; the first checked button's routine runs
    // what is taken here.
    const FormMode& checked = checkedMode();
    taken_ = searchRequest(checked.mode);
    if (taken_->text != typed)
        Edit1->setText(taken_->text);
    (this->*checked.routine)();
}

const FormMode& TForm1::checkedMode() const
{
    for (const FormMode& row : kFormModes) {
        if ((this->*row.button)->isChecked())
            return row;
    }
    // The buttons are one group with one of them always checked.
    return kFormModes.front();
}

vededa::window::SearchRequest TForm1::searchRequest(vededa::SearchMode mode) const
{
    // Closed, the panel asks for no levels: the index is not waited for, and
    // the list's levels are let go.
    std::shared_ptr<const vededa::LevelIndex> index = More->isOpen() ? levels_.index() : nullptr;
    std::shared_ptr<const vededa::ListLevels> listLevels
        = listLevels_.levelsFor(lists_->inUse(More->isOpen()).list, index);
    return vededa::window::searchRequest(mode, Edit1->text(), *lists_, *More, std::move(index), std::move(listLevels));
}

void TForm1::Edit1KeyPress(QObject*, char& key)
{
    enterClicksFind(key);
}

void TForm1::UnscrambleKeyPress(QObject*, char& key)
{
    if (enterClicksFind(key))
        Edit1->setFocus(Qt::OtherFocusReason);
}

bool TForm1::enterClicksFind(char& key)
{
    if (key != '\r')
        return false;
    key = 0; // neither beeps nor types
    Button1->click();
    return true;
}

void TForm1::About1Click()
{
    vededa::window::showPlainMessage(vededa::window::aboutText());
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Shortcut && (watched == Button1 || watched == Button2 || watched == More->toggle)) {
        // Alt+F, Alt+X and Alt+M act at once, like a click, and leave the focus
        // where it was (Qt would move it to the button and click 100 ms later).
        static_cast<QAbstractButton*>(watched)->click();
        return true;
    }
    if (event->type() == QEvent::KeyPress)
        return keyPressHandled(watched, *static_cast<QKeyEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

// Routes a key to the key handler of the control it was typed in; the key
// is swallowed when the handler replaced it by 0.
bool TForm1::keyPressHandled(QObject* watched, const QKeyEvent& event)
{
    char key = vededa::window::typedCharacter(event);
    if (key == 0)
        return false;
    if (watched == Edit1) {
        Edit1KeyPress(watched, key);
    } else if (returnsToEntry(watched)) {
        UnscrambleKeyPress(watched, key);
    } else if (watched == Button1 || watched == Button2) {
        // Neither is a default button (Enter in the entry field must not
        // press one), so Qt would ignore Enter on them: it presses the one
        // that has the focus, as on any desktop.
        key = 0;
        static_cast<QPushButton*>(watched)->click();
    }
    return key == 0;
}

bool TForm1::returnsToEntry(const QObject* object) const
{
    const std::vector<QWidget*> more = More->controls();
    return std::find(modeButtons_.begin(), modeButtons_.end(), object) != modeButtons_.end()
        || std::find(more.begin(), more.end(), object) != more.end();
}

// ---------------------------------------------------------------------------
// The search run

void TForm1::runSearch(vededa::SearchMode mode)
{
    if (search_->running())
        return;
    // What Find has just taken for this mode; a routine called by itself
    // takes the entry's text for its own. Not kept past its search, so that
    // it holds no list that a later choice lets go.
    vededa::window::SearchRequest request = taken_ && taken_->mode == mode ? std::move(*taken_) : searchRequest(mode);
    taken_.reset();
    if (request.problem && request.problem->inErrorBox) {
        vededa::window::showErrorMessage(request.problem->text);
        request.problem->control->setFocus(Qt::OtherFocusReason);
        return;
    }
    search_->run(std::move(request));
}
