#pragma once

#include "search/Modes.h"
#include "search/WordList.h"
#include "window/EntryField.h"
#include "window/LevelLoad.h"
#include "window/ListChoice.h"
#include "window/ListText.h"
#include "window/LiveSearch.h"
#include "window/MorePanel.h"
#include "window/SearchRequest.h"
#include "window/WindowSearch.h"
#include "window/WordListLoad.h"

#include <QWidget>

#include <filesystem>
#include <optional>
#include <vector>

class QFrame;
class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QToolButton;

namespace vededa::window {
class EntryField;
struct FormMode;
} // namespace vededa::window

// The program's one window: the query, the mode buttons, Find and Exit, the
// About button, the result area and the status line, and below them the More
// panel (more modes, and the options). It owns the word list from its
// creation to its close and the view its searches report to, and turns what
// the user does with its controls into calls. Its modes, their buttons and
// Find's order are one table, kFormModes (window/FormModes.h).
class TForm1 : public QWidget {
    Q_OBJECT

public:
    static constexpr int kClientWidth = 268;
    static constexpr int kClientHeight = 409;
    static constexpr int kStatusBarHeight = 19;

    // Creates the window with the word list read from `wordListPath`,
    // reported missing as the default list is.
    explicit TForm1(std::filesystem::path wordListPath, QWidget* parent = nullptr);
    // The same with the level table read from `levelTablePath` instead of
    // the one beside the program.
    TForm1(std::filesystem::path wordListPath, std::filesystem::path levelTablePath);
    // The same with a load already under way (see WordListLoad), and the
    // level table's (LevelLoad: the one beside the program by default).
    explicit TForm1(vededa::window::WordListLoad load, QWidget* parent = nullptr);
    TForm1(vededa::window::WordListLoad load, vededa::window::LevelLoad levels, QWidget* parent = nullptr);
    ~TForm1() override;

    // True when creation found no word list: the message has been shown and
    // the program must end without ever showing this window.
    bool endedAtCreation() const noexcept { return endedAtCreation_; }
    bool searchRunning() const noexcept { return search_->running(); }
    // A search as the user types is waiting for the typing to pause, or for
    // the running search to return.
    bool searchDue() const noexcept { return live_->waiting(); }
    const vededa::WordList& wordList() const noexcept { return wordList_; }
    // The More panel's List drop-down.
    vededa::window::ListChoice& listChoice() noexcept { return *lists_; }
    // The levels of the list in use, made while the panel is open.
    const vededa::window::ListLevelsLoad& listLevels() const noexcept { return listLevels_; }

    // The searches, one per mode: one whole pass over the list each, with
    // what Find has just taken out of the entry field for the routine's mode.
    void unscramblew() { runSearch(vededa::SearchMode::Unscramble); }
    void beginsw() { runSearch(vededa::SearchMode::BeginsWith); }
    void containsw() { runSearch(vededa::SearchMode::Contains); }
    void fillinw() { runSearch(vededa::SearchMode::FillIn); }
    void endsw() { runSearch(vededa::SearchMode::EndsWith); }
    // The More panel's own: words made of some of the query's letters,
    // words the query matches whole as a pattern, and sets of words that
    // together use exactly the query's letters.
    void wordsw() { runSearch(vededa::SearchMode::Words); }
    void patternw() { runSearch(vededa::SearchMode::Pattern); }
    void phrasesw() { runSearch(vededa::SearchMode::Phrases); }

    // Event handlers.
    void FormCreate();
    void FormClose();
    void Button1Click();
    void Button2Click();
    void Edit1KeyPress(QObject* sender, char& key);
    void UnscrambleKeyPress(QObject* sender, char& key);
    void About1Click();

    // The controls, named as on the form.
    QFrame* Panel1 = nullptr;
    vededa::window::EntryField* Edit1 = nullptr;
    QRadioButton* Unscramble = nullptr;
    QRadioButton* BeginsWith = nullptr;
    QRadioButton* Contains = nullptr;
    QRadioButton* FillIn = nullptr;
    QRadioButton* EndsWith = nullptr;
    QRadioButton* Words = nullptr; // shown with the More panel
    QRadioButton* Pattern = nullptr; // shown with the More panel
    QRadioButton* Phrases = nullptr; // shown with the More panel
    QToolButton* SpeedButton1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QLabel* Label1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QFrame* Panel2 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    // The More button and the options it shows; closed at every start.
    std::optional<vededa::window::MorePanel> More;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUpWindow();
    void createControls();
    void createModeButtons();
    void createButtons();
    void createResultArea();
    void setUpStatusBar();
    void arrangeTabOrder();
    void connectHandlers();
    bool keyPressHandled(QObject* watched, const QKeyEvent& event);
    // Mode buttons and the More panel's controls: Enter there runs Find and
    // goes back to the entry field.
    bool returnsToEntry(const QObject* object) const;
    // Enter (a carriage return) is swallowed and clicks Find; true when it was.
    bool enterClicksFind(char& key);

    // The search of `mode` for what the entry holds now, over the list in
    // use and with the More panel's options (SearchRequest).
    vededa::window::SearchRequest searchRequest(vededa::SearchMode mode) const;
    // The row of the first checked mode button in Find's order.
    const vededa::window::FormMode& checkedMode() const;
    // Runs the search of `mode` that Find has just taken, unless the More
    // panel's options cannot apply: then the error box says why. A pattern
    // that cannot be read, or letters both had and lacked, are answered in
    // the status line, with nothing listed.
    void runSearch(vededa::SearchMode mode);

    // The mode buttons in the order Find tests them, the More panel's last.
    std::vector<QRadioButton*> modeButtons_;
    // What Find has just taken out of the entry field, for the mode whose
    // routine it calls: the search that routine runs.
    std::optional<vededa::window::SearchRequest> taken_;
    // Taken, once, by FormCreate.
    std::optional<vededa::window::WordListLoad> load_;
    // The level table's index, taken when the More panel first opens (only
    // its options use levels).
    vededa::window::LevelLoad levels_;
    bool levelsOffered_ = false;
    vededa::WordList wordList_;
    bool endedAtCreation_ = false;
    // The levels of the list in use, while the panel is open; after the
    // list, so that their thread has ended before the list goes.
    vededa::window::ListLevelsLoad listLevels_;

    // Created with the result area and the status line it writes to.
    std::optional<vededa::window::WindowSearch> search_;
    // The More panel's List: the list searched while the panel is open.
    std::optional<vededa::window::ListChoice> lists_;
    std::optional<vededa::window::LiveSearch> live_;
};
